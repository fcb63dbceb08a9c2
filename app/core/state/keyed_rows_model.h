#pragma once

#include <QAbstractListModel>
#include <QList>
#include <QVariantMap>

namespace corvella {

// The rows of a list a view shows, each a map under one role, told to the view row by row. A new list is
// laid against the shown one by each row's key: rows that stay keep their delegates and are announced only
// when their values changed, and only the stretch between the first and the last row that differ is
// removed and inserted, so that a version added on top or a row dropped in the middle moves nothing else.
class KeyedRowsModel : public QAbstractListModel
{
    Q_OBJECT
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    // keyName: the map's key that tells rows apart; roleName: the role the delegates read a row's map from.
    KeyedRowsModel(QString keyName, QByteArray roleName, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    int count() const { return int(m_rows.size()); }
    const QList<QVariantMap> &rows() const { return m_rows; }
    // The map of a row, for a view that reads one outside a delegate; empty out of range.
    Q_INVOKABLE QVariantMap get(int row) const { return m_rows.value(row); }
    void setRows(QList<QVariantMap> rows);

signals:
    void countChanged();

private:
    QString keyOf(const QVariantMap &row) const;
    void announceChanged(const QList<QVariantMap> &before, qsizetype beforeFirst, qsizetype first, qsizetype count);

    QString m_keyName;
    QByteArray m_roleName;
    QList<QVariantMap> m_rows;
};

} // namespace corvella
