#pragma once

#include "core/state/async_value.h"
#include "domain/chat/models/chat_session.h"
#include "providers/provider_scope.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <qcoro/qcorotask.h>

#include <memory>

namespace corvella {

class BackendClient;
class CurrentUserNotifier;
class SignedInUserTracker;

// The assistant conversations linked to one note, newest message first; with documentsOnly, only the
// generated documents among them. Empty when signed out, without asking the backend. Loads again when another
// user signs in.
class NoteConversationsNotifier : public QObject
{
    Q_OBJECT
public:
    NoteConversationsNotifier(QString noteId, bool documentsOnly, BackendClient *client, CurrentUserNotifier &user,
                              QObject *parent = nullptr);
    ~NoteConversationsNotifier() override;

    using State = AsyncValue<QList<ChatSession>>;
    const State &state() const { return m_state; }
    // Loads again, keeping the list shown meanwhile: a chat of the note was made or deleted.
    void reload() { load(); }

signals:
    void changed();

private:
    QCoro::Task<> load();
    void setState(State state);

    QString m_noteId;
    bool m_documentsOnly;
    QPointer<BackendClient> m_client;
    std::unique_ptr<SignedInUserTracker> m_user;
    quint64 m_generation = 0;
    State m_state;
};

// A load that fails is an error here (and logged); in noteDocumentsProvider it gives the empty list.
extern const ProviderFamily<NoteConversationsNotifier, QString> noteSessionsProvider;
extern const ProviderFamily<NoteConversationsNotifier, QString> noteDocumentsProvider;

} // namespace corvella
