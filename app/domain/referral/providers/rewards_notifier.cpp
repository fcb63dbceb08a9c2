/*
 * Holds the signed-in user's rewards record and files cash-out requests. build and refresh both go
 * through load, which turns the reply into a Rewards value or a failure and stores it only if no
 * newer load or change of user has begun. requestCashout sends its own call, then awaits refresh
 * before it reports success, so the record is requested again first. Every coroutine that waits
 * checks through a QPointer that the notifier still exists before it touches members again.
 */
#include "domain/referral/providers/rewards_notifier.h"

#include "core/errors/log_safe_text.h"
#include "core/session/session_providers.h"
#include "core/state/signed_in_user_tracker.h"
#include "domain/referral/providers/referral_calls.h"

#include <QJsonObject>
#include <QPointer>

#include "logging/log.h"

namespace corvella {

namespace {

// An object counts as a record only when its "error" is missing or null. The isObject test is
// needed because toObject turns a text or list into an empty object, which shows no error either.
// The message carries just the error of an object, but the whole of any other reply.
Rewards rewardsFromReply(const QJsonValue &reply)
{
    const QJsonValue error = reply.toObject().value(QStringLiteral("error"));
    if (reply.isObject() && (error.isUndefined() || error.isNull()))
        return Rewards::fromJson(reply.toObject());
    const QString detail = reply.isObject() ? referralReplyText(error) : referralReplyText(reply);
    throw ReferralError(("Rewards unavailable: " + detail).toStdString());
}

const CashoutResult kCashoutNetworkFailure{false, QStringLiteral("network"), std::nullopt};

void logCashoutFailure(const QString &error)
{
    // The error may carry what the backend echoed; the name and number are never part of the message.
    logLine(QStringLiteral("Rewards"), QStringLiteral("cash-out request failed: ") + logSafeText(error));
}

// A refusal's reason and minimum; throws on a reason that is not text or a minimum that is not a number.
CashoutResult cashoutRefusal(const QJsonObject &reply)
{
    const QJsonValue reason = reply.value(QStringLiteral("reason"));
    const QJsonValue minimum = reply.value(QStringLiteral("minMmk"));
    if (!(reason.isUndefined() || reason.isNull() || reason.isString()))
        throw ReferralError("the refusal's reason is not text");
    if (!(minimum.isUndefined() || minimum.isNull() || minimum.isDouble()))
        throw ReferralError("the refusal's minimum is not a number");
    CashoutResult result;
    if (reason.isString())
        result.reason = reason.toString();
    if (minimum.isDouble())
        result.minMmk = qint64(minimum.toDouble());
    return result;
}

} // namespace

RewardsNotifier::RewardsNotifier(ReferralCalls &calls, CurrentUserNotifier &user, QObject *parent)
    : QObject(parent)
    , m_calls(calls)
    , m_user(std::make_unique<SignedInUserTracker>(user, [this](const std::optional<QString> &) { build(); }))
{
    build();
}

RewardsNotifier::~RewardsNotifier() = default;

void RewardsNotifier::setState(State state)
{
    m_state = std::move(state);
    emit stateChanged();
}

void RewardsNotifier::build()
{
    // Another user's record never shows: the value goes with the user.
    ++m_generation;
    if (!m_user->signedInUser()) {
        // Failing an empty state, not m_state, leaves no record of the earlier user beside the
        // error.
        setState(State{}.failed(std::make_exception_ptr(ReferralError("Signed out"))));
        return;
    }
    setState(State{});
    [[maybe_unused]] QCoro::Task<> loading = load();
}

QCoro::Task<> RewardsNotifier::refresh()
{
    if (!m_user->signedInUser()) {
        // With nobody signed in there is nothing to load; build puts the "Signed out" error in
        // place.
        build();
        co_return;
    }
    QCoro::Task<> loading = load();
    co_await std::move(loading);
}

QCoro::Task<> RewardsNotifier::load()
{
    QPointer<RewardsNotifier> self(this);
    // Each load takes a number of its own. With loads 4 and 5 running, the reply to 4 is dropped
    // even if it arrives last.
    const quint64 generation = ++m_generation;
    std::optional<Rewards> rewards;
    std::exception_ptr failure;
    try {
        const QString procedure = QStringLiteral("get_my_rewards");
        QCoro::Task<QJsonValue> calling = m_calls.call(procedure);
        const QJsonValue reply = co_await std::move(calling);
        rewards = rewardsFromReply(reply);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self || generation != m_generation)
        co_return;
    // Failing the present state keeps the record already held beside the error.
    setState(rewards ? State::data(*rewards) : m_state.failed(failure));
}

// None means either that no record is held or that the record has no open cash-out.
std::optional<QString> RewardsNotifier::openCashoutId() const
{
    if (!m_state.value)
        return std::nullopt;
    const std::optional<RewardCashout> open = m_state.value->openCashout();
    return open ? std::optional<QString>(open->id) : std::nullopt;
}

QCoro::Task<CashoutResult> RewardsNotifier::requestCashout(QString accountName, QString accountNumber, qint64 amountMmk,
                                                           QString methodId)
{
    QPointer<RewardsNotifier> self(this);
    // Taken before the call, since the refresh below replaces the record this id is compared with.
    const std::optional<QString> openBefore = openCashoutId();
    QJsonValue reply;
    try {
        const QString procedure = QStringLiteral("request_reward_cashout");
        const QJsonObject params{{QStringLiteral("p_amount_mmk"), amountMmk},
                                 {QStringLiteral("p_method"), methodId},
                                 {QStringLiteral("p_account_name"), accountName},
                                 {QStringLiteral("p_account_number"), accountNumber}};
        QCoro::Task<QJsonValue> calling = m_calls.callWith(procedure, params);
        reply = co_await std::move(calling);
    } catch (const std::exception &error) {
        logCashoutFailure(QString::fromUtf8(error.what()));
        co_return kCashoutNetworkFailure;
    }
    // No member may be used once the notifier is gone, so the outcome cannot be checked against
    // the record and "network" is given.
    if (!self)
        co_return kCashoutNetworkFailure;
    const QJsonObject object = reply.toObject();
    const QJsonValue error = object.value(QStringLiteral("error"));
    if (reply.isObject() && !error.isUndefined() && !error.isNull()) {
        // A refusal returns without a refresh. The inner try turns a malformed one into "network",
        // which keeps the exception from the caller.
        try {
            co_return cashoutRefusal(object);
        } catch (const std::exception &malformed) {
            logCashoutFailure(QString::fromUtf8(malformed.what()));
            co_return kCashoutNetworkFailure;
        }
    }
    QCoro::Task<> refreshing = refresh();
    co_await std::move(refreshing);
    if (!self)
        co_return kCashoutNetworkFailure;
    if (reply.isObject())
        co_return CashoutResult{true, std::nullopt, std::nullopt};
    // A reply of another shape says nothing; only the record can tell whether the request was filed.
    const std::optional<QString> openAfter = openCashoutId();
    // Comparing ids tells a new request from an old one: none before and "a1" after counts as
    // filed, "a1" both times does not. If the refresh failed, the kept record shows the same id
    // and the result is "network".
    if (openAfter && openAfter != openBefore)
        co_return CashoutResult{true, std::nullopt, std::nullopt};
    logCashoutFailure(QStringLiteral("the reply was not an object and no new request is open"));
    co_return kCashoutNetworkFailure;
}

const Provider<RewardsNotifier> rewardsProvider{"rewardsProvider", [](ProviderScope &scope) {
    return std::make_unique<RewardsNotifier>(scope.read(referralCallsProvider), scope.read(currentUserProvider));
}};

} // namespace corvella
