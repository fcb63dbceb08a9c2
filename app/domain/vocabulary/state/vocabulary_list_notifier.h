#pragma once

#include "core/state/async_value.h"
#include "domain/vocabulary/models/vocabulary_snapshot.h"
#include "providers/provider_scope.h"

#include <QObject>

#include <qcoro/qcorotask.h>

namespace corvella {

class CurrentUserNotifier;
class SignedInUserTracker;
class VocabularyRepository;

// The signed-in user's saved terms as the vocabulary screens show them. It loads when first read, again
// whenever the repository says the list changed (and when asked), keeping the last list on screen while it
// reloads or after a reload failed, and starts over for another user.
class VocabularyListNotifier : public QObject
{
    Q_OBJECT
public:
    using State = AsyncValue<VocabularySnapshot>;

    VocabularyListNotifier(VocabularyRepository *repository, CurrentUserNotifier &user, QObject *parent = nullptr);
    ~VocabularyListNotifier() override;

    const State &state() const { return m_state; }

    // Loads again; a load already running is overtaken (its answer is dropped).
    void reload();

signals:
    void stateChanged();

private:
    QCoro::Task<> load(int generation);
    void setState(State state);

    VocabularyRepository *m_repository;
    SignedInUserTracker *m_tracker;
    State m_state;
    int m_generation = 0;
};

extern const Provider<VocabularyListNotifier> vocabularyListProvider;

} // namespace corvella
