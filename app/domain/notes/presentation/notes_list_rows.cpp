#include "domain/notes/presentation/notes_list_rows.h"

namespace corvella {

int NotesListRows::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant NotesListRows::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Row &row = m_rows.at(index.row());
    switch (role) {
    case NoteRole: return QVariant::fromValue(row.note);
    case NoteIdRole: return row.note.id();
    case SectionRole: return row.section;
    default: return {};
    }
}

QHash<int, QByteArray> NotesListRows::roleNames() const
{
    return {{NoteRole, "note"}, {NoteIdRole, "noteId"}, {SectionRole, "section"}};
}

void NotesListRows::setRows(QList<Row> rows)
{
    const auto sameRow = [](const Row &a, const Row &b) { return a.note.id() == b.note.id() && a.section == b.section; };
    const qsizetype oldCount = m_rows.size();
    const qsizetype newCount = rows.size();
    qsizetype head = 0;
    while (head < oldCount && head < newCount && sameRow(m_rows.at(head), rows.at(head)))
        ++head;
    qsizetype tail = 0;
    while (tail < oldCount - head && tail < newCount - head
           && sameRow(m_rows.at(oldCount - 1 - tail), rows.at(newCount - 1 - tail)))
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
    // The kept rows may carry a changed note (a new title, a sync state): refresh them in place.
    m_rows = std::move(rows);
    if (!m_rows.isEmpty())
        emit dataChanged(index(0), index(int(m_rows.size()) - 1), {NoteRole});
}

} // namespace corvella
