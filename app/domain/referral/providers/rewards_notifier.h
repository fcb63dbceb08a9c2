#pragma once

#include "core/state/async_value.h"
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

signals:
    void stateChanged();

private:
    void build();
    QCoro::Task<> load();
    void setState(State state);

    ReferralCalls &m_calls;
    std::unique_ptr<SignedInUserTracker> m_user;
    State m_state;
    quint64 m_generation = 0;
};

extern const Provider<RewardsNotifier> rewardsProvider;

} // namespace corvella
