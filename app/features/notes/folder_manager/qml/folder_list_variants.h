#pragma once

#include "core/state/async_value.h"
#include "domain/folders/models/folder.h"

#include <QList>
#include <QString>
#include <QVariantList>
#include <QVariantMap>

namespace corvella {

// "loading" while the list loads for the first time, "failed" when it failed with nothing to show, else
// "ready".
QString folderListState(const AsyncValue<QList<Folder>> &folders);
// A folder row as the sheets' views read it: id, name, glyph and color.
QVariantMap folderRowVariant(const Folder &folder);
// A folder list as previews give it (listState and maps with id, name, color and icon), in the given order.
AsyncValue<QList<Folder>> foldersFromPlainData(const QString &listState, const QVariantList &folders);

} // namespace corvella
