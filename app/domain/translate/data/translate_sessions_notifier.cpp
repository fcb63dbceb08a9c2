/*
 * Holds the outcome of the repository's list query as one AsyncValue and emits stateChanged each
 * time that value is set. A reload takes a new number from m_generation before it waits, and
 * publishes its outcome only if that number is still the newest after the wait.
 */
#include "domain/translate/data/translate_sessions_notifier.h"

#include "domain/translate/data/translate_repository.h"
#include "logging/log.h"

#include <QPointer>

namespace corvella {

TranslateSessionsNotifier::TranslateSessionsNotifier(TranslateRepository *repository, QObject *parent)
    : QObject(parent)
    , m_repository(repository)
{
}

void TranslateSessionsNotifier::setState(State state)
{
    m_state = std::move(state);
    emit stateChanged();
}

QCoro::Task<> TranslateSessionsNotifier::reload()
{
    const quint64 generation = ++m_generation;
    QPointer<TranslateSessionsNotifier> self(this);
    setState(m_state.reloading());
    std::optional<QList<TranslateSession>> loaded;
    std::exception_ptr failure;
    try {
        loaded = co_await m_repository->sessions();
    } catch (...) {
        failure = std::current_exception();
    }
    // The pointer is tested first because m_generation is read through this object, which may have
    // been destroyed during the wait.
    if (!self || generation != m_generation)
        co_return;
    if (loaded) {
        setState(State::data(*loaded));
        co_return;
    }
    logLine(QStringLiteral("Translate"), QStringLiteral("conversations failed to load"));
    setState(m_state.failed(failure));
}

const Provider<TranslateSessionsNotifier> translateSessionsProvider{
    "translateSessionsProvider", [](ProviderScope &scope) {
        return std::make_unique<TranslateSessionsNotifier>(&scope.read(translateRepositoryProvider));
    }};

} // namespace corvella
