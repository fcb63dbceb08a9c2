#pragma once

#include "domain/tasks/presentation/todo_sections.h"

#include <QDateTime>
#include <QList>
#include <QVariantMap>

namespace corvella {

// The to-do view's list as rows for a KeyedRowsModel (key "key", role "row"), top to bottom: the overdue
// header and rows, each group's header and rows, then the Completed header and, when expanded, its rows.
// A header row: {"key", "kind": "header", "label", "count", "section": "overdue", "group" or "completed",
// "expanded" (completed only)}. A to-do row: {"key", "kind": "task", "leaving", "task": todoRowData}. Empty
// sections have no header.
QList<QVariantMap> todoSectionRows(const TodoSections &sections, bool completedExpanded,
                                   const QDateTime &now = QDateTime::currentDateTime());

} // namespace corvella
