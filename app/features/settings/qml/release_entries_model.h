#pragma once

#include <QAbstractListModel>
#include <QList>
#include <QQmlEngine>
#include <QVariantMap>

namespace corvella {

// The entries of the updates page as rows: heading, title, versionLine, chips, status ("installed", "ready" or
// empty), statusLabel, notes, slug. A new list announces the rows that came after the old ones and those that
// changed; anything else resets.
class ReleaseEntriesModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the updates page")
    Q_PROPERTY(int count READ count NOTIFY countChanged)
public:
    enum Role { HeadingRole = Qt::UserRole + 1, TitleRole, VersionLineRole, ChipsRole, StatusRole, StatusLabelRole, NotesRole, SlugRole, KeyRole, HasHeadingRole };

    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;
    int count() const { return int(m_rows.size()); }
    const QList<QVariantMap> &rows() const { return m_rows; }

    // Each map holds the role names above; "key" names the entry.
    void setRows(QList<QVariantMap> rows);

signals:
    void countChanged();

private:
    QList<QVariantMap> m_rows;
};

} // namespace corvella
