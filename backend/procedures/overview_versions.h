#pragma once

#include "core/backend_context.h"

#include <QJsonObject>
#include <QString>

namespace corvella::backend {

// restore_overview_version and the "overview" and "apply-speaker-rename" functions, registered with the
// overview versions table.
void registerOverviewVersionHandlers(BackendContext &context);
// "overview" (functions/overview_function.cpp).
void registerOverviewFunction(BackendContext &context);

// The note's current overview kept as a note_overview_versions row of the given origin ("edited", "ai",
// "restored"), written as the note's owner. Returns the stored row.
QJsonObject keepOverviewVersion(BackendContext &context, const QJsonObject &note, const QString &origin);

// The text with every whole-word, case-sensitive occurrence of from replaced by to: no letter or digit may
// touch either end of a match.
QString replaceWholeTerm(const QString &text, const QString &from, const QString &to);

} // namespace corvella::backend
