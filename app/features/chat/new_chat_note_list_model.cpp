/*
 * Turns the loaded notes into picker rows and serves them to a view as a flat list model.
 * newChatEligibleNotes does the filtering and shaping, and setRows puts its result in the model,
 * as an insertion where it can and a reset otherwise. Ticks are kept apart from the rows as a list
 * of ids, so they outlast a change of rows.
 */
#include "features/chat/new_chat_note_list_model.h"

#include "core/l10n/app_localizations.h"
#include "domain/notes/models/note.h"

namespace corvella {

QList<NewChatNoteListModel::Row> newChatEligibleNotes(const QList<Note> &notes, const QString &search)
{
    const QString untitled = l10nText(QStringLiteral("Untitled"), QStringLiteral("ခေါင်းစဉ်မဲ့"));
    const QString wanted = search.trimmed().toLower();
    QList<NewChatNoteListModel::Row> rows;
    for (const Note &note : notes) {
        // Only transcribed notes have text the assistant can read.
        if (note.refinedText().trimmed().isEmpty())
            continue;
        // The fallback title takes part in the search as well, so typing "unt" finds a note with a
        // blank title when the app is in English.
        const QString title = note.title().trimmed().isEmpty() ? untitled : note.title();
        if (!wanted.isEmpty() && !title.toLower().contains(wanted))
            continue;
        const QString text = note.refinedText().isEmpty() ? note.originalText() : note.refinedText();
        // Whitespace is collapsed before the cut, so the 200 characters are not spent on line
        // breaks and indents.
        rows.append({note.id(), title, text.simplified().left(200)});
    }
    return rows;
}

int NewChatNoteListModel::rowCount(const QModelIndex &parent) const
{
    // A flat list has no children, so a valid parent must report zero rows.
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant NewChatNoteListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    const Row &row = m_rows.at(index.row());
    switch (role) {
    case NoteIdRole: return row.id;
    case TitleRole: return row.title;
    case LineRole: return row.line;
    case TickedRole: return m_ticked.contains(row.id);
    }
    return {};
}

QHash<int, QByteArray> NewChatNoteListModel::roleNames() const
{
    return {{NoteIdRole, "noteId"}, {TitleRole, "title"}, {LineRole, "line"}, {TickedRole, "ticked"}};
}

void NewChatNoteListModel::setRows(const QList<Row> &rows)
{
    // A page of older notes adds rows at the end; a search or a changed list starts over.
    const bool appended = rows.size() > m_rows.size()
        && std::equal(m_rows.begin(), m_rows.end(), rows.begin(), [](const Row &a, const Row &b) {
               return a.id == b.id && a.title == b.title && a.line == b.line;
           });
    if (appended) {
        // Growing from 20 to 30 rows announces rows 20 to 29, and the view keeps its place. The
        // first 20 must match in all three fields; a list of equal length resets even when nothing
        // changed.
        beginInsertRows({}, int(m_rows.size()), int(rows.size()) - 1);
        m_rows = rows;
        endInsertRows();
        return;
    }
    beginResetModel();
    m_rows = rows;
    endResetModel();
}

void NewChatNoteListModel::setTicked(const QStringList &ticked)
{
    m_ticked = ticked;
    // An empty model has no first or last index to name, so no signal is sent for it.
    if (!m_rows.isEmpty())
        emit dataChanged(index(0), index(int(m_rows.size()) - 1), {TickedRole});
}

} // namespace corvella
