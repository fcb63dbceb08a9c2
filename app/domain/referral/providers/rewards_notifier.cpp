#include "domain/referral/providers/rewards_notifier.h"

#include "core/session/session_providers.h"
#include "core/state/signed_in_user_tracker.h"
#include "domain/referral/providers/referral_calls.h"

#include <QJsonObject>
#include <QPointer>

namespace corvella {

namespace {

Rewards rewardsFromReply(const QJsonValue &reply)
{
    const QJsonValue error = reply.toObject().value(QStringLiteral("error"));
    if (reply.isObject() && (error.isUndefined() || error.isNull()))
        return Rewards::fromJson(reply.toObject());
    const QString detail = reply.isObject() ? referralReplyText(error) : referralReplyText(reply);
    throw ReferralError(("Rewards unavailable: " + detail).toStdString());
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
        setState(State{}.failed(std::make_exception_ptr(ReferralError("Signed out"))));
        return;
    }
    setState(State{});
    [[maybe_unused]] QCoro::Task<> loading = load();
}

QCoro::Task<> RewardsNotifier::refresh()
{
    if (!m_user->signedInUser()) {
        build();
        co_return;
    }
    QCoro::Task<> loading = load();
    co_await std::move(loading);
}

QCoro::Task<> RewardsNotifier::load()
{
    QPointer<RewardsNotifier> self(this);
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
    setState(rewards ? State::data(*rewards) : m_state.failed(failure));
}

const Provider<RewardsNotifier> rewardsProvider{"rewardsProvider", [](ProviderScope &scope) {
    return std::make_unique<RewardsNotifier>(scope.read(referralCallsProvider), scope.read(currentUserProvider));
}};

} // namespace corvella
