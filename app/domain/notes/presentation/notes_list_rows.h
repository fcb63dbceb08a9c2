#pragma once

#include "core/models/row_list_model.h"
#include "domain/notes/models/note.h"

#include <QList>

namespace corvella {

// One row of a list of notes: the note and its day section's key (empty where the list has no sections).
struct NotesListRow
{
    Note note;
    QString section;
};

// The notes of a list as rows. A new list is applied as the smallest change (RowListModel), so that loading
// older notes adds rows at the end and the view keeps its place; a kept row is announced as changed only when
// its note is another record (an edit, a sync state), since notes never change in place.
class NotesListRows : public RowListModel<NotesListRow>
{
    Q_OBJECT
public:
    enum Role { NoteRole = Qt::UserRole + 1, NoteIdRole, SectionRole };
    using Row = NotesListRow;

    explicit NotesListRows(QObject *parent = nullptr) : RowListModel(parent) {}

    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    void setRows(QList<Row> rows);
};

} // namespace corvella
