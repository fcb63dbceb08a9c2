#pragma once

#include <QAbstractListModel>
#include <QList>

#include <utility>

namespace corvella {

// A list model over a list of rows that takes each new list as the smallest change around the start and the
// end the two lists share: the rows between are removed and the new ones inserted, and of the kept rows only
// those whose content changed are announced, each run of neighbours as one range. Views keep their place and
// the delegates of unchanged rows keep their bindings, where a reset would build every delegate again.
template <typename Row>
class RowListModel : public QAbstractListModel
{
public:
    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : int(m_rows.size()); }
    const QList<Row> &rows() const { return m_rows; }

protected:
    // sameItem: the two rows stand for the same thing, so the row is kept; sameContent: a kept row shows the
    // same. changedRoles: the roles a changed kept row announces (none: all of them).
    template <typename SameItem, typename SameContent>
    void applyRows(QList<Row> rows, SameItem sameItem, SameContent sameContent, const QList<int> &changedRoles = {})
    {
        const qsizetype oldCount = m_rows.size();
        const qsizetype newCount = rows.size();
        qsizetype head = 0;
        while (head < oldCount && head < newCount && sameItem(m_rows.at(head), rows.at(head)))
            ++head;
        qsizetype tail = 0;
        while (tail < oldCount - head && tail < newCount - head
               && sameItem(m_rows.at(oldCount - 1 - tail), rows.at(newCount - 1 - tail)))
            ++tail;

        const qsizetype removed = oldCount - head - tail;
        if (removed > 0) {
            beginRemoveRows({}, int(head), int(head + removed - 1));
            m_rows.remove(head, removed);
            endRemoveRows();
        }
        const qsizetype inserted = newCount - head - tail;
        if (inserted > 0) {
            beginInsertRows({}, int(head), int(head + inserted - 1));
            m_rows.insert(head, inserted, Row{});
            for (qsizetype i = head; i < head + inserted; ++i)
                m_rows[i] = rows.at(i);
            endInsertRows();
        }
        // The edits above left the old rows at the new rows' places: the kept rows take their new content,
        // and those that differ are announced.
        std::swap(m_rows, rows);
        qsizetype first = -1;
        for (qsizetype i = 0; i <= m_rows.size(); ++i) {
            const bool kept = i < head || i >= head + inserted;
            const bool changed = i < m_rows.size() && kept && !sameContent(rows.at(i), m_rows.at(i));
            if (changed && first < 0)
                first = i;
            if (!changed && first >= 0) {
                emit dataChanged(index(int(first)), index(int(i - 1)), changedRoles);
                first = -1;
            }
        }
    }

private:
    QList<Row> m_rows;
};

} // namespace corvella
