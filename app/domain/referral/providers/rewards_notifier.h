#pragma once

#include "core/state/async_value.h"
#include "domain/referral/models/cashout_result.h"
#include "domain/referral/models/rewards.h"
#include "providers/provider_scope.h"

#include <QCoroTask>
#include <QObject>

#include <memory>

namespace corvella {

class CurrentUserNotifier;
class ReferralCalls;
class SignedInUserTracker;

// The signed-in user's rewards record from get_my_rewards: the error "Signed out" while nobody is signed in,
// loaded again from scratch for every change of user. A refresh keeps the value on screen while it runs and
// beside its failure; of two overlapping refreshes the later one started wins.
class RewardsNotifier : public QObject
{
    Q_OBJECT
public:
    using State = AsyncValue<Rewards>;

    // Neither is owned; both outlive the notifier.
    RewardsNotifier(ReferralCalls &calls, CurrentUserNotifier &user, QObject *parent = nullptr);
    ~RewardsNotifier() override;

    const State &state() const { return m_state; }
    // Never throws.
    QCoro::Task<> refresh();
    // Files one cash-out through request_reward_cashout with the texts exactly as typed. A filed request is
    // followed by a refresh that finishes before the result is given, so the caller never shows stale data.
    // A reply that is not an object counts as filed only when the refreshed record shows a new open request.
    // Never throws: a failed call, or a malformed refusal, is the reason "network".
    QCoro::Task<CashoutResult> requestCashout(QString accountName, QString accountNumber, qint64 amountMmk, QString methodId);

signals:
    void stateChanged();

private:
    void build();
    QCoro::Task<> load();
    void setState(State state);
    std::optional<QString> openCashoutId() const;

    ReferralCalls &m_calls;
    std::unique_ptr<SignedInUserTracker> m_user;
    State m_state;
    quint64 m_generation = 0;
};

extern const Provider<RewardsNotifier> rewardsProvider;

} // namespace corvella
