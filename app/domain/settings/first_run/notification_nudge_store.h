#pragma once

#include "providers/provider_scope.h"

#include <QCoroTask>
#include <QDateTime>
#include <QString>

#include <functional>
#include <optional>

namespace corvella {

class Box;
class BoxStore;

// How often the app may ask the user to turn notifications on, kept per machine in the box "notif_nudge":
// the first time the nudge is due only starts a clock; the first sheet may come 2 days later, the second and
// third each 7 days after the one before, and never a fourth. Turning notifications on resets it.
class NotificationNudgeStore
{
public:
    static constexpr const char *boxName = "notif_nudge";
    static constexpr const char *countKey = "prompt_count";
    static constexpr const char *lastPromptedKey = "last_prompted_at";

    using Clock = std::function<QDateTime()>;

    // Without a clock the system's UTC time is used.
    explicit NotificationNudgeStore(BoxStore &boxes, Clock now = {});

    // Failures are logged and answered false.
    QCoro::Task<bool> shouldPrompt();
    QCoro::Task<void> markPrompted();
    QCoro::Task<void> reset();

private:
    QCoro::Task<Box *> open();
    QDateTime now() const;

    BoxStore &m_boxes;
    Clock m_now;
};

// The app's nudge cadence over its box store; the push permission's controller resets it when it finds
// notifications on.
extern const Provider<NotificationNudgeStore> notificationNudgeStoreProvider;

// A UTC time as the box keeps it: "2025-03-07T09:15:02.381Z" (six fractional digits when the time has them).
QString nudgeTimestampText(const QDateTime &time);
// The stored text as a time; none when it is not a UTC ISO-8601 time with a fraction.
std::optional<QDateTime> parseNudgeTimestamp(const QString &text);

} // namespace corvella
