/*
 * Converts weekly reminders to and from JSON and compares and copies them. fromJson and copyWith
 * pass their day lists through uniqueWeekdays, which keeps the rule that days holds each weekday
 * once; sameSlotAs relies on that rule.
 */
#include "domain/reminders/recording_reminder.h"

#include <QJsonArray>

#include <algorithm>
#include <cmath>

namespace corvella {

namespace {

// An integer JSON number (3 or 3.0, not 3.5 nor "3").
std::optional<int> reminderIntegerField(const QJsonObject &json, const char *key)
{
    const QJsonValue value = json.value(QLatin1String(key));
    if (!value.isDouble())
        return std::nullopt;
    const double number = value.toDouble();
    // The limit keeps the cast within a 32-bit int, whose largest value is 2147483647.
    if (std::trunc(number) != number || std::abs(number) > 2.0e9)
        return std::nullopt;
    return static_cast<int>(number);
}

} // namespace

QList<int> uniqueWeekdays(const QList<int> &days)
{
    QList<int> unique;
    for (int day : days) {
        if (day >= 1 && day <= 7 && !unique.contains(day))
            unique.append(day);
    }
    return unique;
}

bool RecordingReminder::sameSlotAs(const RecordingReminder &other) const
{
    if (hour != other.hour || minute != other.minute || days.size() != other.days.size())
        return false;
    // With equal sizes and no repeats, finding each day in the other list proves the sets equal.
    // Repeats would break this: [1, 1] would match [1, 2].
    return std::all_of(days.begin(), days.end(), [&other](int day) { return other.days.contains(day); });
}

RecordingReminder RecordingReminder::copyWith(std::optional<int> newHour, std::optional<int> newMinute,
                                              std::optional<QList<int>> newDays) const
{
    RecordingReminder copy = *this;
    if (newHour)
        copy.hour = *newHour;
    if (newMinute)
        copy.minute = *newMinute;
    if (newDays)
        copy.days = uniqueWeekdays(*newDays);
    return copy;
}

QJsonObject RecordingReminder::toJson() const
{
    // Sorts a copy, because days keeps the order in which they were added.
    QList<int> sorted = days;
    std::sort(sorted.begin(), sorted.end());
    QJsonArray dayArray;
    for (int day : sorted)
        dayArray.append(day);
    return {{QStringLiteral("id"), id}, {QStringLiteral("hour"), hour}, {QStringLiteral("minute"), minute},
            {QStringLiteral("days"), dayArray}};
}

std::optional<RecordingReminder> RecordingReminder::fromJson(const QJsonObject &json)
{
    const std::optional<int> id = reminderIntegerField(json, "id");
    const std::optional<int> hour = reminderIntegerField(json, "hour");
    const std::optional<int> minute = reminderIntegerField(json, "minute");
    // A time outside the clock could never be scheduled; it counts as damaged like a missing field.
    if (!id || !hour || !minute || *hour < 0 || *hour > 23 || *minute < 0 || *minute > 59)
        return std::nullopt;
    QList<int> days;
    // A missing or non-list "days" gives an empty array, so the reminder is kept with no days.
    for (const QJsonValue &day : json.value(QStringLiteral("days")).toArray()) {
        const double number = day.toDouble(-1);
        // 3.0 passes and 2.5 is skipped; an 8 passes here but is dropped by uniqueWeekdays below.
        if (day.isDouble() && std::trunc(number) == number)
            days.append(static_cast<int>(number));
    }
    return RecordingReminder{*id, *hour, *minute, uniqueWeekdays(days)};
}

} // namespace corvella
