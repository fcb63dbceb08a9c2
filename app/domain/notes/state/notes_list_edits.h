#pragma once

#include "domain/notes/data/notes_list_source.h"
#include "domain/notes/models/note.h"

#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

namespace corvella {

class FolderWindowLoader;
class NotesNotifier;

// The changes made in the app to the one notes list. A write goes through the notes source and the list takes
// the note the source answered (a new transcription mode shows at once and is read back when the write fails);
// the local inserts and replacements come from parts of the app that already hold the note. A note that enters
// or leaves a folder moves that folder window's total. Owned by the notifier it works on.
class NotesListEdits
{
public:
    // All three are the notifier's.
    NotesListEdits(NotesNotifier &notes, NotesListSource &source, FolderWindowLoader &folderWindows);
    NotesListEdits(const NotesListEdits &) = delete;
    NotesListEdits &operator=(const NotesListEdits &) = delete;

    QCoro::Task<> refreshOne(QString id);
    void replaceLocal(const Note &note);
    // replaceLocal for each of the notes (distinct ids), published as one change of the list.
    void replaceManyLocal(const QList<Note> &notes);
    void removeLocal(const QString &id);
    void insertLocal(const Note &note);
    void insertRecovered(const Note &note);
    QCoro::Task<Note> createNote(Note note);
    QCoro::Task<> updateNote(Note note);
    QCoro::Task<> deleteNote(QString id);
    QCoro::Task<> deleteNotes(QStringList ids);
    QCoro::Task<> renameNote(QString id, QString title);
    QCoro::Task<> saveMinutes(QString id, std::optional<QString> text);
    QCoro::Task<> setTranscriptionMode(QString id, QString mode);

    // Called with a note that a rename or a minutes save returned, so that the note shown in detail keeps
    // in step; the provider wires it to currentNoteProvider.
    void setCurrentNoteSync(std::function<void(const Note &)> sync) { m_currentNoteSync = std::move(sync); }

private:
    // Writes the columns; the list and the note shown in detail take the note saved, and a note the source
    // no longer has leaves the list.
    QCoro::Task<> saveColumns(QString id, QJsonObject columns);
    // Moves the folder windows' totals when a note's copy moves it to another folder.
    void moveTotals(const Note &before, const Note &after);

    NotesNotifier &m_notes;
    NotesListSource &m_source;
    FolderWindowLoader &m_folderWindows;
    std::function<void(const Note &)> m_currentNoteSync;
};

} // namespace corvella
