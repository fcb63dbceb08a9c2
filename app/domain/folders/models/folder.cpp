/*
 * Turns backend rows into Folder values and back, and works out new note counts from old ones
 * without asking the backend. Folder::fromJson throws on a row it cannot read, so no half-read
 * folder reaches the caller. The count functions copy the hash, change the copy and return a new
 * FolderCounts, leaving the old one as it was. Places lose and gain notes through addClamped and
 * addToFolder, which keep a place from going below 0.
 */
#include "domain/folders/models/folder.h"

#include "core/models/json_read.h"
#include "core/models/json_format_exception.h"

#include <algorithm>
#include <limits>

namespace corvella {

namespace {

constexpr const char *kWhere = "folder";

QString requiredText(const QJsonObject &row, const QString &key)
{
    const QJsonValue value = row.value(key);
    if (!value.isString())
        throw JsonFormatException(QStringLiteral("folder: \"%1\" is missing or not text").arg(key));
    return value.toString();
}

// An unset colour or icon becomes an explicit JSON null, so toJson writes the key in either case.
QJsonValue optionalValue(const std::optional<QString> &text)
{
    return text ? QJsonValue(*text) : QJsonValue(QJsonValue::Null);
}

// Adds delta to the unfiled place, kept within 0 and the largest int.
int addClamped(int value, int delta)
{
    // Added in 64 bits, so a value near the int limit cannot overflow before it is clamped. 3 and
    // -1 give 2; 0 and -1 stay 0.
    const qint64 sum = qint64(value) + delta;
    return int(std::clamp<qint64>(sum, 0, std::numeric_limits<int>::max()));
}

// A count that falls to 0 loses its entry. Equality compares the hashes, so a left-over 0 would
// make the counts differ from a recount that never met the folder.
void addToFolder(QHash<QString, int> &byFolder, const QString &id, int delta)
{
    const int next = byFolder.value(id, 0) + delta;
    if (next > 0)
        byFolder.insert(id, next);
    else
        byFolder.remove(id);
}

} // namespace

Folder Folder::fromJson(const QJsonObject &row)
{
    Folder folder;
    folder.m_id = requiredText(row, QStringLiteral("id"));
    folder.m_name = jsonread::optionalText(row, QStringLiteral("name"), kWhere).value_or(QString());
    folder.m_color = jsonread::optionalText(row, QStringLiteral("color"), kWhere);
    folder.m_icon = jsonread::optionalText(row, QStringLiteral("icon"), kWhere);
    const QJsonValue sortOrder = row.value(QStringLiteral("sort_order"));
    // A number beyond the int range is clamped: 3000000000 becomes 2147483647. Null or a missing
    // key leaves the default 0, while text such as "3" throws.
    if (sortOrder.isDouble()) {
        folder.m_sortOrder = int(std::clamp<qint64>(jsonread::truncatedInteger(sortOrder), std::numeric_limits<int>::min(),
                                                    std::numeric_limits<int>::max()));
    } else if (!sortOrder.isNull() && !sortOrder.isUndefined()) {
        throw JsonFormatException(QStringLiteral("folder: \"sort_order\" is not a number"));
    }
    const std::optional<Timestamp> createdAt = Timestamp::tryParse(requiredText(row, QStringLiteral("created_at")));
    if (!createdAt)
        throw JsonFormatException(QStringLiteral("folder: \"created_at\" is not a time"));
    folder.m_createdAt = *createdAt;
    return folder;
}

QJsonObject Folder::toJson() const
{
    return QJsonObject{
        {QStringLiteral("name"), m_name},
        {QStringLiteral("color"), optionalValue(m_color)},
        {QStringLiteral("icon"), optionalValue(m_icon)},
        {QStringLiteral("sort_order"), m_sortOrder},
    };
}

// For colour and icon, no function means unchanged, and a function returning none clears the
// value.
Folder Folder::copyWith(const FolderChanges &changes) const
{
    Folder copy = *this;
    if (changes.name)
        copy.m_name = *changes.name;
    if (changes.sortOrder)
        copy.m_sortOrder = *changes.sortOrder;
    if (changes.color)
        copy.m_color = (*changes.color)();
    if (changes.icon)
        copy.m_icon = (*changes.icon)();
    return copy;
}

FolderCounts::FolderCounts(int total, int unfiled, QHash<QString, int> byFolder, bool exact)
    : m_total(total)
    , m_unfiled(unfiled)
    , m_byFolder(std::move(byFolder))
    , m_exact(exact)
{
}

// For the entries a, a, none the result is total 3, a 2, unfiled 1.
FolderCounts FolderCounts::fromFolderIds(const QList<std::optional<QString>> &folderIds, bool exact)
{
    int unfiled = 0;
    QHash<QString, int> byFolder;
    for (const std::optional<QString> &id : folderIds) {
        if (id)
            ++byFolder[*id];
        else
            ++unfiled;
    }
    return FolderCounts(int(folderIds.size()), unfiled, std::move(byFolder), exact);
}

// The total stays. With a 2 and unfiled 1, moving notes from a and unfiled to b gives a 1, unfiled
// 0, b 2.
FolderCounts FolderCounts::afterMove(const QList<std::optional<QString>> &previousFolderIds, const std::optional<QString> &target) const
{
    QHash<QString, int> byFolder = m_byFolder;
    int unfiled = m_unfiled;
    const auto add = [&](const std::optional<QString> &place, int delta) {
        if (place)
            addToFolder(byFolder, *place, delta);
        else
            unfiled = addClamped(unfiled, delta);
    };
    for (const std::optional<QString> &previous : previousFolderIds) {
        // Skipped rather than taken out and put back: a place held at 0 would stay 0 on the way
        // out and end at 1.
        if (previous == target)
            continue;
        add(previous, -1);
        add(target, 1);
    }
    return FolderCounts(m_total, unfiled, std::move(byFolder), m_exact);
}

FolderCounts FolderCounts::afterNoteCounted(const std::optional<QString> &folderId, int delta) const
{
    QHash<QString, int> byFolder = m_byFolder;
    int unfiled = m_unfiled;
    if (folderId)
        addToFolder(byFolder, *folderId, delta);
    else
        unfiled = addClamped(unfiled, delta);
    return FolderCounts(addClamped(m_total, delta), unfiled, std::move(byFolder), m_exact);
}

FolderCounts FolderCounts::afterFolderDeleted(const QString &folderId) const
{
    QHash<QString, int> byFolder = m_byFolder;
    // take gives 0 for a folder without an entry, so deleting an empty folder changes no count.
    const int moved = byFolder.take(folderId);
    return FolderCounts(m_total, addClamped(m_unfiled, moved), std::move(byFolder), m_exact);
}

} // namespace corvella
