/*
 * Keeps the history as an async state that follows the repository. Each reload marks the state as
 * reloading, announces it, and starts a load with a new generation number; the load publishes its
 * result only if that number is still current. The load is a coroutine nobody waits for, so it
 * must cope with the notifier being destroyed while it is suspended.
 */
#include "domain/dictation/state/dictation_history_notifier.h"

#include "core/errors/error_helpers.h"
#include "domain/dictation/data/dictation_repository.h"
#include "logging/log.h"

namespace corvella {

DictationHistoryNotifier::DictationHistoryNotifier(DictationRepository *repository, QObject *parent)
    : QObject(parent)
    , m_repository(repository)
{
    connect(repository, &DictationRepository::historyChanged, this, &DictationHistoryNotifier::reload);
    reload();
}

void DictationHistoryNotifier::reload()
{
    m_state = m_state.reloading();
    emit changed();
    load(++m_generation);
}

QCoro::Task<> DictationHistoryNotifier::load(quint64 generation)
{
    // Members may be touched after the await only through this pointer, which turns null when the
    // notifier is destroyed.
    QPointer<DictationHistoryNotifier> self(this);
    if (!m_repository)
        co_return;
    State next;
    try {
        QCoro::Task<QList<DictationEntry>> reading = m_repository->history();
        QList<DictationEntry> entries = co_await std::move(reading);
        next = State::data(std::move(entries));
    } catch (...) {
        logLine(QStringLiteral("Dictation"), QStringLiteral("history failed: ") + safeErrorText(std::current_exception()));
        // The failure is derived from the current state, not from a blank one, which is why the
        // notifier must still exist.
        if (self)
            next = self->m_state.failed(std::current_exception());
    }
    // With loads 1 and 2 running, a late result of load 1 finds the generation at 2 and is
    // dropped, whether it is data or an error.
    if (!self || self->m_generation != generation)
        co_return;
    self->m_state = next;
    emit self->changed();
}

const Provider<DictationHistoryNotifier> dictationHistoryProvider{
    "dictationHistoryProvider",
    [](ProviderScope &scope) { return std::make_unique<DictationHistoryNotifier>(&scope.read(dictationRepositoryProvider)); }};

} // namespace corvella
