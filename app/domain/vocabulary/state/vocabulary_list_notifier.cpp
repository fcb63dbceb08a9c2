/*
 * Holds the load state of the vocabulary list and keeps it fresh. A change of user, a listChanged
 * signal or a direct call leads to reload(), which publishes a reloading state where needed and
 * starts load() under a new generation number. When an answer arrives, it is stored and announced
 * only if that number is still the current one.
 */
#include "domain/vocabulary/state/vocabulary_list_notifier.h"

#include "core/session/session_providers.h"
#include "core/state/signed_in_user_tracker.h"
#include "domain/vocabulary/data/vocabulary_repository.h"

#include <QPointer>

namespace corvella {

VocabularyListNotifier::VocabularyListNotifier(VocabularyRepository *repository, CurrentUserNotifier &user,
                                               QObject *parent)
    : QObject(parent)
    , m_repository(repository)
    , m_tracker(new SignedInUserTracker(
          user,
          [this](const std::optional<QString> &) {
              // Another user's list is never shown, not even while the new one loads.
              setState(State{});
              reload();
          },
          this))
{
    connect(m_repository, &VocabularyRepository::listChanged, this, &VocabularyListNotifier::reload);
    reload();
}

VocabularyListNotifier::~VocabularyListNotifier() = default;

void VocabularyListNotifier::reload()
{
    // A state that is already loading without a value stays as it is, so no stateChanged goes out
    // for it.
    if (m_state.status != LoadStatus::loading || m_state.hasValue())
        setState(m_state.reloading());
    // The returned task is dropped on purpose: a QCoro task starts at once and runs on without its
    // handle.
    load(++m_generation);
}

QCoro::Task<> VocabularyListNotifier::load(int generation)
{
    // The notifier may be destroyed while list() is awaited, so after the wait members are reached
    // only through this guard.
    QPointer<VocabularyListNotifier> self(this);
    State next;
    try {
        next = State::data(co_await m_repository->list());
    } catch (...) {
        if (self)
            next = self->m_state.failed(std::current_exception());
    }
    // After two reloads in a row, load(1) finds m_generation at 2 and drops its answer, whichever
    // of the two finishes first.
    if (!self || generation != self->m_generation)
        co_return;
    self->setState(std::move(next));
}

void VocabularyListNotifier::setState(State state)
{
    m_state = std::move(state);
    emit stateChanged();
}

const Provider<VocabularyListNotifier> vocabularyListProvider{"vocabularyListProvider", [](ProviderScope &scope) {
    return std::make_unique<VocabularyListNotifier>(&scope.read(vocabularyRepositoryProvider),
                                                    scope.read(currentUserProvider));
}};

} // namespace corvella
