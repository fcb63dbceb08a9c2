#pragma once

#include "domain/tasks/models/task.h"

#include <QDateTime>
#include <QString>
#include <QVariantMap>

#include <optional>

namespace corvella {

// What the add and edit sheet holds: the trimmed text, an optional due date (an all-day one at 23:59 of its
// day), an optional assignee and priority, and whether a due date the sheet opened with was removed.
struct TodoDraft
{
    bool clearDue = false;
    bool dueAllDay = false;
    std::optional<QDateTime> dueAt;
    std::optional<QString> owner;
    std::optional<QString> priority;
    QString text;

    // Nothing entered: no text, due date, assignee or priority.
    bool isBlank() const;
    // {text, dueAt (absent without one), dueAllDay, clearDue, owner, priority (empty when none)}: what the
    // sheet closes with.
    QVariantMap toMap() const;
    static TodoDraft fromMap(const QVariantMap &map);
};

// Whether saving the draft would change the to-do: its text, due time (one present and the other absent
// differs), assignee (absent counts as empty) or priority. The all-day flag alone is no change.
bool todoDraftDiffers(const Task &task, const TodoDraft &draft);

} // namespace corvella
