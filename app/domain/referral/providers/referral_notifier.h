#pragma once

#include "core/state/async_value.h"
#include "domain/referral/models/referral_summary.h"
#include "providers/provider_scope.h"

#include <QCoroTask>
#include <QObject>

#include <memory>

namespace corvella {

class CurrentUserNotifier;
class ReferralCalls;
class SignedInUserTracker;

// The signed-in user's referral summary: the empty summary with no call while signed out, else
// get_my_referral_summary; loaded again from scratch for every change of user. Overlapping refreshes each
// store their result as they finish; the state ends with whichever finishes last.
class ReferralNotifier : public QObject
{
    Q_OBJECT
public:
    using State = AsyncValue<ReferralSummary>;

    // Neither is owned; both outlive the notifier.
    ReferralNotifier(ReferralCalls &calls, CurrentUserNotifier &user, QObject *parent = nullptr);
    ~ReferralNotifier() override;

    const State &state() const { return m_state; }
    // Loading, then the summary or the failure. Never throws.
    QCoro::Task<> refresh();

signals:
    void stateChanged();

private:
    void build();
    QCoro::Task<> load(bool resetFirst);
    void setState(State state);

    ReferralCalls &m_calls;
    std::unique_ptr<SignedInUserTracker> m_user;
    State m_state;
    // A change of user drops what an earlier user's call brings.
    quint64 m_userGeneration = 0;
};

extern const Provider<ReferralNotifier> referralProvider;

} // namespace corvella
