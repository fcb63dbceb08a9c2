#pragma once

#include "core/models/timestamp.h"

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
    std::optional<QString> sourceItemId;
    QString source = QStringLiteral("manual");
    QString text;
    std::optional<QString> owner;
    std::optional<QString> priority;
    std::optional<Timestamp> dueAt;
    bool dueAllDay = false;
    std::optional<Timestamp> completedAt;

    bool isDone() const { return completedAt.has_value(); }
    // A due day without a time: flagged as all-day, or due at 23:59 local time (how older rows mark one).
    bool isAllDay() const;

    // Throws JsonFormatException when "id" or "text" is missing, or a column holds another type.
    static Task fromJson(const QJsonObject &row);
};

// The form two to-do texts are compared in: trimmed, each run of white space one space, lower case.
QString normalizedTaskText(const QString &text);

} // namespace corvella
