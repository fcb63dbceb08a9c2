/*
 * Produces the filter sheet's view map from plain values instead of providers. The list state,
 * folder maps and counts are turned into the types folderFilterContent takes, and its result goes
 * through folderFilterContentToVariant, the same path FolderFilterSheetModel uses. Nothing is
 * stored between calls.
 */
#include "features/notes/folder_sheets/qml/folder_filter_contents.h"

#include "features/notes/folder_sheets/qml/folder_filter_sheet_model.h"

#include <QJsonObject>

#include <stdexcept>

namespace corvella {

namespace {

// Undefined and null from QML both mean no filter, which selects "All Notes".
std::optional<QString> filterKeyOf(const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return std::nullopt;
    return value.toString();
}

} // namespace

QVariantMap FolderFilterContents::build(const QString &listState, const QVariantList &folders, const QVariantMap &counts,
                                        const QVariant &currentKey)
{
    AsyncValue<QList<Folder>> list;
    // The list has no value yet when it fails, so the content shows the load-failure row. For
    // "loading" the list stays as constructed, and any other word counts as ready.
    if (listState == QLatin1String("failed")) {
        list = list.failed(std::make_exception_ptr(std::runtime_error("folders did not load")));
    } else if (listState != QLatin1String("loading")) {
        QList<Folder> made;
        for (const QVariant &entry : folders) {
            const QVariantMap map = entry.toMap();
            if (map.value(QStringLiteral("id")).toString().isEmpty())
                continue;
            // The sort order is the number of folders made so far, so skipped entries leave no
            // gap: with the second of three lacking an id, the others get 0 and 1. The rows don't
            // use the creation date, so one fixed value serves them all.
            made.append(Folder::fromJson(QJsonObject{{QStringLiteral("id"), map.value(QStringLiteral("id")).toString()},
                                                     {QStringLiteral("name"), map.value(QStringLiteral("name")).toString()},
                                                     {QStringLiteral("color"), map.value(QStringLiteral("color")).toString()},
                                                     {QStringLiteral("icon"), map.value(QStringLiteral("icon")).toString()},
                                                     {QStringLiteral("sort_order"), int(made.size())},
                                                     {QStringLiteral("created_at"), QStringLiteral("2024-01-01T00:00:00Z")}}));
        }
        list = AsyncValue<QList<Folder>>::data(made);
    }
    std::optional<FolderCounts> made;
    // An empty map means no counts rather than zeros. Without a true "exact" the counts are still
    // built, but folderFilterContent leaves them out of the rows.
    if (!counts.isEmpty()) {
        QHash<QString, int> byFolder;
        const QVariantMap given = counts.value(QStringLiteral("byFolder")).toMap();
        for (auto it = given.begin(); it != given.end(); ++it)
            byFolder.insert(it.key(), it.value().toInt());
        made = FolderCounts(counts.value(QStringLiteral("total")).toInt(), counts.value(QStringLiteral("unfiled")).toInt(),
                            byFolder, counts.value(QStringLiteral("exact")).toBool());
    }
    return folderFilterContentToVariant(folderFilterContent(list, made, filterKeyOf(currentKey)));
}

} // namespace corvella
