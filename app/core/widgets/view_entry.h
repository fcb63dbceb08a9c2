#pragma once

// Opening a view from C++: a part that answers a seam with a sheet or a dialog calls the function of its
// module's QML singleton (`MoveToFolderSheet.show(item, noteId)`), in the engine and context of the item
// that asked, so that the module is imported where the sheet will show.

#include <QJSValue>
#include <QJSValueList>
#include <QQuickItem>
#include <QString>

namespace corvella {

// Calls `singleton.function(context, args...)` of the module (a URI such as "Corvella.FolderManager") and
// gives what it answers (often a promise). Undefined when the item has no engine or the singleton cannot be
// reached; the failure is logged under tag. module, singleton and function are names of this program, never
// outside text.
QJSValue callViewEntry(QQuickItem *context, const QString &module, const QString &singleton, const QString &function,
                       const QJSValueList &args = {}, const QString &tag = QStringLiteral("views"));

} // namespace corvella
