#pragma once

#include "core/models/timestamp.h"

#include <QDateTime>
#include <QJsonObject>
#include <QString>

#include <optional>

namespace corvella {

// One to-do: a row of the backend table "tasks", typed in by hand ("manual"), suggested ("ai") or made from
// one of a note's action items ("note", with the note and the item it came from).
struct Task
{
    QString id;
    QString userId;
    std::optional<QString> noteId;
    std::optional<QString> folderId;
    QString source = QStringLiteral("manual");
    std::optional<QString> sourceItemId;
    QString text;
    std::optional<QString> owner;
    std::optional<QString> priority;
    std::optional<Timestamp> dueAt;
    bool dueAllDay = false;
    std::optional<Timestamp> completedAt;
    Timestamp createdAt;
    // The title of the note the to-do came from, when the list read it along.
    std::optional<QString> noteTitle;

    bool isDone() const { return completedAt.has_value(); }
    // A due day without a time: flagged as all-day, or due at 23:59 local time (how older rows mark one).
    bool isAllDay() const;
    // Open and past its due time. An all-day to-do is overdue only once its local due day has ended: the
    // assistant stores such days at noon, which would otherwise turn them overdue halfway through the day.
    bool isOverdue(const QDateTime &now = QDateTime::currentDateTime()) const;
    // Due on today's local date, done or not.
    bool isDueToday(const QDateTime &now = QDateTime::currentDateTime()) const;
    // Overdue first, then due today (each earlier due time first), then the rest, which tie.
    static int compareUrgency(const Task &a, const Task &b, const QDateTime &now = QDateTime::currentDateTime());

    // The same to-do with another completion: cleared when asked, else replaced by a given time, else kept.
    Task copyWith(std::optional<Timestamp> completedAt = std::nullopt, bool clearCompletedAt = false) const;

    // Reads a row as leniently as it can: a missing text is "", a missing source "manual", unreadable times
    // none (the creation time then the time of reading). Throws JsonFormatException only when "id" or
    // "user_id" is not text, or "due_all_day" holds something other than a boolean.
    static Task fromJson(const QJsonObject &row);
};

} // namespace corvella
