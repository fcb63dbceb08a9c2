#pragma once

#include "core/errors/error_helpers.h"
#include "core/errors/error_kinds.h"
#include "core/errors/network_verdict.h"
#include "core/network/connectivity_providers.h"

#include <QCoroSignal>
#include <QCoroTask>
#include <QObject>
#include <QPointer>

#include <chrono>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>

namespace corvella {

inline constexpr std::chrono::milliseconds routeRetryLimit{25000};

// Signals that the first attempt of a route retry has settled.
class RouteRetryAttempt : public QObject
{
    Q_OBJECT
signals:
    void settled();
};

namespace routeretry {

template<class T>
struct Outcome
{
    RouteRetryAttempt signal;
    bool done = false;
    std::conditional_t<std::is_void_v<T>, bool, std::optional<T>> value{};
    std::exception_ptr error;
};

template<class T>
QCoro::Task<void> runAttempt(std::shared_ptr<Outcome<T>> outcome, std::function<QCoro::Task<T>()> call)
{
    try {
        if constexpr (std::is_void_v<T>) {
            co_await call();
            outcome->value = true;
        } else {
            outcome->value = co_await call();
        }
    } catch (...) {
        outcome->error = std::current_exception();
    }
    outcome->done = true;
    emit outcome->signal.settled();
}

} // namespace routeretry

// Runs a call for at most `limit`: its value, its failure, or a TimeoutError once the limit passes. A call that
// ran out of time is not cancelled and may still complete in the background; its result is then dropped.
template<class T>
QCoro::Task<T> withTimeLimit(std::function<QCoro::Task<T>()> call, std::chrono::milliseconds limit)
{
    auto outcome = std::make_shared<routeretry::Outcome<T>>();
    routeretry::runAttempt<T>(outcome, std::move(call));
    if (!outcome->done)
        co_await qCoro(&outcome->signal, &RouteRetryAttempt::settled, limit);
    if (!outcome->done)
        throw TimeoutError(QStringLiteral("no answer within %1 ms").arg(limit.count()));
    if (outcome->error)
        std::rethrow_exception(outcome->error);
    if constexpr (!std::is_void_v<T>) {
        T value = std::move(*outcome->value);
        co_return value;
    }
}

// Gives a call one more chance after network triage has had the chance to find a route: the first attempt
// may take at most `limit`; when it fails transiently (the time-out included), `recheck` runs, and only when
// it answers online is the call run once more, without a time-out. A first attempt that timed out is not
// cancelled and may still complete in the background.
template<class T>
QCoro::Task<T> retryThroughRoute(std::function<QCoro::Task<T>()> call, std::function<QCoro::Task<NetworkStatus>()> recheck,
                                 std::chrono::milliseconds limit = routeRetryLimit)
{
    std::exception_ptr failure;
    try {
        if constexpr (std::is_void_v<T>) {
            co_await withTimeLimit<T>(call, limit);
            co_return;
        } else {
            T value = co_await withTimeLimit<T>(call, limit);
            co_return value;
        }
    } catch (...) {
        failure = std::current_exception();
    }
    if (!isTransientError(failure))
        std::rethrow_exception(failure);
    const NetworkStatus verdict = co_await recheck();
    if (verdict != NetworkStatus::online)
        std::rethrow_exception(failure);
    if constexpr (std::is_void_v<T>) {
        co_await call();
    } else {
        T value = co_await call();
        co_return value;
    }
}

// The same, with a forced re-check of network triage as the recheck.
template<class T>
QCoro::Task<T> retryThroughRouteWith(ProviderScope &scope, std::function<QCoro::Task<T>()> call)
{
    QPointer<ProviderScope> guarded(&scope);
    std::function<QCoro::Task<NetworkStatus>()> recheck = [guarded]() -> QCoro::Task<NetworkStatus> {
        if (!guarded)
            return []() -> QCoro::Task<NetworkStatus> { co_return NetworkVerdict::current(); }();
        return guarded->read(networkTriageProvider).recheck(true);
    };
    return retryThroughRoute<T>(std::move(call), std::move(recheck));
}

} // namespace corvella
