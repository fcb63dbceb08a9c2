/*
 * Turns folders into the plain maps and state words the QML views read, and plain preview data
 * back into a folder list. The manager and the move sheet share these functions, so a preview list
 * takes the same path as a live one once it is made.
 */
#include "folder_list_variants.h"

#include "core/utils/folder_options.h"
#include "features/notes/folder_sheets/qml/folder_edit_sheet_model.h"

#include <QColor>

#include <stdexcept>

namespace corvella {

QString folderListState(const AsyncValue<QList<Folder>> &folders)
{
    // A held list wins over the status, so a reload that fails still counts as ready.
    if (folders.value)
        return QStringLiteral("ready");
    return folders.status == LoadStatus::error ? QStringLiteral("failed") : QStringLiteral("loading");
}

QVariantMap folderRowVariant(const Folder &folder)
{
    return {
        {QStringLiteral("id"), folder.id()},
        {QStringLiteral("name"), folder.name()},
        {QStringLiteral("glyph"), QStringLiteral("folder-") + folderIcon(folder.icon()).key},
        {QStringLiteral("color"), QColor::fromRgba(folderColor(folder.color()))},
    };
}

AsyncValue<QList<Folder>> foldersFromPlainData(const QString &listState, const QVariantList &folders)
{
    AsyncValue<QList<Folder>> list;
    if (listState == QLatin1String("failed"))
        return list.failed(std::make_exception_ptr(std::runtime_error("folders did not load")));
    if (listState == QLatin1String("loading"))
        return list;
    QList<Folder> made;
    for (const QVariant &entry : folders) {
        QVariantMap map = entry.toMap();
        // The position counts the entries kept so far, so a rejected entry leaves no gap: with the
        // second of three rejected, the others get 0 and 1.
        map.insert(QStringLiteral("sortOrder"), int(made.size()));
        map.insert(QStringLiteral("createdAt"), QStringLiteral("2024-01-01T00:00:00Z"));
        if (const std::optional<Folder> folder = folderFromVariant(map))
            made.append(*folder);
    }
    return AsyncValue<QList<Folder>>::data(made);
}

} // namespace corvella
