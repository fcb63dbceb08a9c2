#pragma once

#include <QJsonObject>
#include <QList>
#include <QTime>

#include <optional>

namespace corvella {

// One weekly recording reminder of the signed-in user: a local time of day and the ISO weekdays (1 Monday to
// 7 Sunday) it fires on. An empty day set is allowed: the reminder stays in the list and never fires.
struct RecordingReminder
{
    int id = 0;
    int hour = 0;
    int minute = 0;
    // Each weekday once, in the order they were added.
    QList<int> days;

    QTime time() const { return QTime(hour, minute); }
    bool hasDay(int weekday) const { return days.contains(weekday); }
    // Same time of day and the same set of days, in any order; the id does not count.
    bool sameSlotAs(const RecordingReminder &other) const;
    RecordingReminder copyWith(std::optional<int> newHour, std::optional<int> newMinute,
                               std::optional<QList<int>> newDays) const;

    // {"id", "hour", "minute", "days" sorted ascending}.
    QJsonObject toJson() const;
    // None when "id", "hour" or "minute" is not an integer in range; of "days" only the integers 1 to 7 count.
    static std::optional<RecordingReminder> fromJson(const QJsonObject &json);

    friend bool operator==(const RecordingReminder &, const RecordingReminder &) = default;
};

using RecordingReminders = QList<RecordingReminder>;

// Each weekday once, in list order; values outside 1 to 7 are dropped.
QList<int> uniqueWeekdays(const QList<int> &days);

} // namespace corvella
