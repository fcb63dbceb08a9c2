/*
 * Withdraws the call notice by its fixed id and keeps a failure inside the coroutine, so that
 * callers can start it without waiting.
 */
#include "domain/capture/recording_call_notice.h"

#include "core/errors/error_helpers.h"
#include "core/local_notifications/local_notifications.h"
#include "logging/log.h"

namespace corvella {

QCoro::Task<> RecordingCallNotice::clear(LocalNotifications *notifications)
{
    // Null is accepted and means there is nothing to cancel.
    if (!notifications) {
        co_return;
    }
    try {
        co_await notifications->cancel(kNotificationId);
    } catch (...) {
        logLine(QStringLiteral("RecordingCallNotice"), QStringLiteral("clear: ") + safeErrorText(std::current_exception()));
    }
}

} // namespace corvella
