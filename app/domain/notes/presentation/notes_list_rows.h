#pragma once

#include "domain/notes/models/note.h"

#include <QAbstractListModel>
#include <QList>

namespace corvella {

// The notes of the list as rows, each with its day section's key. A new list is applied as the smallest
// change that turns the old rows into the new ones around their shared start and end, so that loading
// older notes adds rows at the end and the view keeps its place.
class NotesListRows : public QAbstractListModel
{
    Q_OBJECT
public:
    enum Role { NoteRole = Qt::UserRole + 1, NoteIdRole, SectionRole };

    explicit NotesListRows(QObject *parent = nullptr) : QAbstractListModel(parent) {}

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    struct Row
    {
        Note note;
        QString section;
    };
    void setRows(QList<Row> rows);
    const QList<Row> &rows() const { return m_rows; }

private:
    QList<Row> m_rows;
};

} // namespace corvella
