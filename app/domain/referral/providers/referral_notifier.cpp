/*
 * Keeps the referral summary in step with the signed-in user. build runs at construction and on
 * each report from the user tracker, and starts a load unless nobody is signed in; refresh starts
 * one on request and waits for it. Results go through setState, which stores the state before it
 * signals.
 */
#include "domain/referral/providers/referral_notifier.h"

#include "core/session/session_providers.h"
#include "core/state/signed_in_user_tracker.h"
#include "domain/referral/providers/referral_calls.h"

#include <QPointer>

namespace corvella {

ReferralNotifier::ReferralNotifier(ReferralCalls &calls, CurrentUserNotifier &user, QObject *parent)
    : QObject(parent)
    , m_calls(calls)
    , m_user(std::make_unique<SignedInUserTracker>(user, [this](const std::optional<QString> &) { build(); }))
{
    build();
}

// Defined here because the header only forward-declares SignedInUserTracker, and unique_ptr needs
// the full type to delete it.
ReferralNotifier::~ReferralNotifier() = default;

void ReferralNotifier::setState(State state)
{
    m_state = std::move(state);
    emit stateChanged();
}

void ReferralNotifier::build()
{
    // Raised before the sign-in check, so signing out also invalidates a call still under way.
    ++m_userGeneration;
    if (!m_user->signedInUser()) {
        setState(State::data(ReferralSummary()));
        return;
    }
    // A fresh state drops the earlier user's summary, so load need not reset it again.
    setState(State{});
    [[maybe_unused]] QCoro::Task<> loading = load(false);
}

QCoro::Task<> ReferralNotifier::refresh()
{
    if (!m_user->signedInUser()) {
        setState(State::data(ReferralSummary()));
        co_return;
    }
    QCoro::Task<> loading = load(true);
    co_await std::move(loading);
}

QCoro::Task<> ReferralNotifier::load(bool resetFirst)
{
    QPointer<ReferralNotifier> self(this);
    const quint64 generation = m_userGeneration;
    if (resetFirst)
        setState(m_state.reloading());
    std::optional<ReferralSummary> summary;
    std::exception_ptr failure;
    try {
        const QString procedure = QStringLiteral("get_my_referral_summary");
        QCoro::Task<QJsonValue> calling = m_calls.call(procedure);
        const QJsonValue reply = co_await std::move(calling);
        if (!reply.isObject())
            throw ReferralError(("Unexpected referral summary response: " + referralReplyText(reply)).toStdString());
        summary = ReferralSummary::fromJson(reply.toObject());
    } catch (...) {
        failure = std::current_exception();
    }
    // The object may be gone after the wait, so self is tested before any member is read. If the
    // user changed meanwhile, say from generation 1 to 2, the old reply is dropped.
    if (!self || generation != m_userGeneration)
        co_return;
    setState(summary ? State::data(*summary) : m_state.failed(failure));
}

const Provider<ReferralNotifier> referralProvider{"referralProvider", [](ProviderScope &scope) {
    return std::make_unique<ReferralNotifier>(scope.read(referralCallsProvider), scope.read(currentUserProvider));
}};

} // namespace corvella
