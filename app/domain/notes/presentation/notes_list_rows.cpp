/*
 * Exposes each note, its id and its section key as model roles, and hands new lists to applyRows
 * with the two tests that tell rows apart.
 */
#include "domain/notes/presentation/notes_list_rows.h"

namespace corvella {

QVariant NotesListRows::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Row &row = rows().at(index.row());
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
    // The first test decides whether two rows are the same row, the second whether its content is
    // unchanged. The second compares addresses, not values, so a separately built record with
    // equal values still counts as changed.
    applyRows(
        std::move(rows), [](const Row &a, const Row &b) { return a.note.id() == b.note.id() && a.section == b.section; },
        [](const Row &a, const Row &b) { return &a.note.fields() == &b.note.fields(); }, {NoteRole});
}

} // namespace corvella
