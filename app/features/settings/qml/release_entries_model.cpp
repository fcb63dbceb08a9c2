/*
 * Holds the release entries as a flat list of maps and reports changes as narrowly as it can, so
 * that views keep their delegates when a longer history arrives. A role's name is also the key of
 * its value in the map, which ties data to roleNames.
 */
#include "features/settings/qml/release_entries_model.h"

namespace corvella {

int ReleaseEntriesModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant ReleaseEntriesModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    // A role can be read only if roleNames lists it; its name must match the key used in the maps.
    const QByteArray name = roleNames().value(role);
    return m_rows.at(index.row()).value(QString::fromLatin1(name));
}

QHash<int, QByteArray> ReleaseEntriesModel::roleNames() const
{
    return {{HeadingRole, "heading"}, {TitleRole, "title"}, {VersionLineRole, "versionLine"}, {ChipsRole, "chips"},
            {StatusRole, "status"}, {StatusLabelRole, "statusLabel"}, {NotesRole, "notes"}, {SlugRole, "slug"},
            {KeyRole, "key"}, {HasHeadingRole, "hasHeading"}};
}

void ReleaseEntriesModel::setRows(QList<QVariantMap> rows)
{
    // With old keys a, b, c and new keys a, b, c, d, e, kept is 3, the keys match, and rows 3 to 4
    // are inserted. A shorter list or a different key among the first ones resets the model.
    const qsizetype kept = std::min(m_rows.size(), rows.size());
    bool prefix = m_rows.size() <= rows.size();
    for (qsizetype i = 0; prefix && i < kept; ++i)
        prefix = m_rows.at(i).value(QStringLiteral("key")) == rows.at(i).value(QStringLiteral("key"));
    if (!prefix) {
        beginResetModel();
        m_rows = std::move(rows);
        endResetModel();
        emit countChanged();
        return;
    }
    for (qsizetype i = 0; i < kept; ++i) {
        // Unchanged rows are skipped, so their delegates are not refreshed.
        if (m_rows.at(i) != rows.at(i)) {
            m_rows[i] = rows.at(i);
            emit dataChanged(index(int(i)), index(int(i)));
        }
    }
    if (rows.size() > kept) {
        // The last row is inclusive, hence size minus one.
        beginInsertRows({}, int(kept), int(rows.size() - 1));
        m_rows.append(rows.mid(kept));
        endInsertRows();
        emit countChanged();
    }
}

} // namespace corvella
