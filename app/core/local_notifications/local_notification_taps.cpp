/*
 * Runs the registration so that overlapping callers share one attempt, and sorts taps between the
 * recording-call handler and the general payload handler. A Round holds the outcome of one
 * attempt, and registrationSettled wakes the callers waiting for it.
 */
#include "core/local_notifications/local_notification_taps.h"

#include <QCoroSignal>
#include <QPointer>

namespace corvella {

LocalNotificationTaps::LocalNotificationTaps(Registration registration, QObject *parent)
    : QObject(parent)
    , m_registration(std::move(registration))
{
}

QCoro::Task<> LocalNotificationTaps::ensureRegistered()
{
    if (m_registered)
        co_return;
    QPointer<LocalNotificationTaps> self(this);
    if (m_round && !m_round->finished) {
        // The waiter keeps its own hold on the round, since m_round is already reset when the
        // signal arrives and may even belong to a new attempt.
        const std::shared_ptr<Round> round = m_round;
        co_await qCoro(this, &LocalNotificationTaps::registrationSettled);
        if (!self)
            co_return;
        if (round->error)
            std::rethrow_exception(round->error);
        co_return;
    }
    const auto round = std::make_shared<Round>();
    m_round = round;
    try {
        co_await m_registration();
    } catch (...) {
        round->error = std::current_exception();
    }
    // The object may have been destroyed during the wait, so no member is touched before this
    // check.
    if (!self)
        co_return;
    round->finished = true;
    m_registered = !round->error;
    // The next call starts over after a failure.
    m_round.reset();
    emit registrationSettled();
    if (round->error)
        std::rethrow_exception(round->error);
}

void LocalNotificationTaps::dispatch(const QString &payload)
{
    if (payload.isEmpty() || !m_payloadHandler)
        return;
    m_payloadHandler(payload);
}

void LocalNotificationTaps::tapped(const QString &payload, const QString &actionId)
{
    if (payload != kCallPayload) {
        dispatch(payload);
        return;
    }
    if (!m_callHandler)
        return;
    // An empty or unknown button id counts as a tap on the notice itself and gives "open".
    if (actionId == kResumeAction)
        m_callHandler(QStringLiteral("resume"));
    else if (actionId == kFinishAction)
        m_callHandler(QStringLiteral("finish"));
    else
        m_callHandler(QStringLiteral("open"));
}

} // namespace corvella
