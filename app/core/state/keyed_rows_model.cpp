/*
 * Turns a whole new list into the smallest single block of removals and insertions between a
 * matching head and tail. setRows() matches rows by key to find that block, changes the structure
 * first, then overwrites the kept rows and lets announceChanged() compare them with the old
 * values. Views therefore hear of structure and of content separately.
 */
#include "core/state/keyed_rows_model.h"

namespace corvella {

namespace {
constexpr int kRowRole = Qt::UserRole + 1;
} // namespace

KeyedRowsModel::KeyedRowsModel(QString keyName, QByteArray roleName, QObject *parent)
    : QAbstractListModel(parent)
    , m_keyName(std::move(keyName))
    , m_roleName(std::move(roleName))
{
}

int KeyedRowsModel::rowCount(const QModelIndex &parent) const
{
    // A flat list: a valid parent is a row, and rows have no children.
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant KeyedRowsModel::data(const QModelIndex &index, int role) const
{
    if (role != kRowRole || !checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    return m_rows.at(index.row());
}

QHash<int, QByteArray> KeyedRowsModel::roleNames() const
{
    return {{kRowRole, m_roleName}};
}

// A row without the key gives an empty string, so two such rows count as the same.
QString KeyedRowsModel::keyOf(const QVariantMap &row) const
{
    return row.value(m_keyName).toString();
}

void KeyedRowsModel::setRows(QList<QVariantMap> rows)
{
    const qsizetype oldSize = m_rows.size();
    const qsizetype newSize = rows.size();
    qsizetype head = 0;
    // Going from keys a b c d to a x c d gives head 1 and tail 2, so one row is removed and one
    // inserted at index 1.
    while (head < oldSize && head < newSize && keyOf(m_rows.at(head)) == keyOf(rows.at(head)))
        ++head;
    qsizetype tail = 0;
    // Bounded by what the head left over, so no row is matched twice: a a to a gives head 1, tail
    // 0 and one removal.
    while (tail < oldSize - head && tail < newSize - head
           && keyOf(m_rows.at(oldSize - 1 - tail)) == keyOf(rows.at(newSize - 1 - tail)))
        ++tail;

    // Keeps the old values for the comparison below; the list is implicitly shared, so its rows
    // are copied only once m_rows is modified.
    const QList<QVariantMap> before = m_rows;
    const qsizetype removed = oldSize - head - tail;
    const qsizetype inserted = newSize - head - tail;
    if (removed > 0) {
        beginRemoveRows({}, int(head), int(head + removed - 1));
        m_rows.remove(head, removed);
        endRemoveRows();
    }
    if (inserted > 0) {
        beginInsertRows({}, int(head), int(head + inserted - 1));
        // Empty maps make room, and are filled before endInsertRows(), when views may start
        // reading them.
        m_rows.insert(head, inserted, QVariantMap());
        for (qsizetype i = 0; i < inserted; ++i)
            m_rows[head + i] = rows.at(head + i);
        endInsertRows();
    }
    // The rows kept at either end take their new values; the view hears of those that differ.
    for (qsizetype i = 0; i < head; ++i)
        m_rows[i] = rows.at(i);
    for (qsizetype i = newSize - tail; i < newSize; ++i)
        m_rows[i] = rows.at(i);
    announceChanged(before, 0, 0, head);
    // The tail may have shifted, so its old and new start indexes differ.
    announceChanged(before, oldSize - tail, newSize - tail, tail);
    if (oldSize != newSize)
        emit countChanged();
}

// Rows kept from `before` (from beforeFirst on) that now sit from `first` on: one dataChanged per run of
// rows whose values differ.
void KeyedRowsModel::announceChanged(const QList<QVariantMap> &before, qsizetype beforeFirst, qsizetype first,
                                     qsizetype count)
{
    qsizetype runStart = -1;
    // Goes one step past the end to close a run that reaches the last row: with count 3 and rows 1
    // and 2 differing, i = 3 emits 1 to 2.
    for (qsizetype i = 0; i <= count; ++i) {
        const bool differs = i < count && before.at(beforeFirst + i) != m_rows.at(first + i);
        if (differs && runStart < 0)
            runStart = i;
        if (!differs && runStart >= 0) {
            emit dataChanged(index(int(first + runStart)), index(int(first + i - 1)), {kRowRole});
            runStart = -1;
        }
    }
}

} // namespace corvella
