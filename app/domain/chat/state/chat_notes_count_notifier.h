#pragma once

#include "core/state/async_value.h"
#include "providers/provider_scope.h"

#include <QObject>
#include <QPointer>

#include <QCoroTask>

#include <memory>
#include <optional>

namespace corvella {

class CurrentUserNotifier;
class NotesListSource;
class NotesNotifier;
class SignedInUserTracker;

// How many notes the signed-in user has, all of them, as the backend counts them; none when signed out or
// when counting failed. Counts again when the loaded list grows or shrinks, or another user signs in.
class ChatNotesCountNotifier : public QObject
{
    Q_OBJECT
public:
    ChatNotesCountNotifier(NotesListSource &source, NotesNotifier &notes, CurrentUserNotifier &user,
                           QObject *parent = nullptr);
    ~ChatNotesCountNotifier() override;

    using State = AsyncValue<std::optional<qint64>>;
    const State &state() const { return m_state; }

signals:
    void changed();

private:
    void followNotes();
    QCoro::Task<> count();
    void setState(State state);

    NotesListSource &m_source;
    QPointer<NotesNotifier> m_notes;
    std::unique_ptr<SignedInUserTracker> m_user;
    int m_loadedCount = -1;
    State m_state;
    quint64 m_generation = 0;
};

extern const Provider<ChatNotesCountNotifier> chatNotesTotalCountProvider;

} // namespace corvella
