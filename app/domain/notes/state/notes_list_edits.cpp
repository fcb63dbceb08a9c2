/*
 * Carries edits into the list: usually a write to the source is awaited, the answered note is put
 * in the list, and the notifier announces the change. Signals for notes entering or leaving come
 * after that announcement, so listeners find the list already changed. The notifier owns this
 * object and may be destroyed during a wait, so a QPointer to it is taken beforehand and checked
 * before members are touched again. When a write fails, the exception reaches the caller.
 */
#include "domain/notes/state/notes_list_edits.h"

#include "core/errors/error_helpers.h"
#include "domain/notes/state/folder_window_loader.h"
#include "domain/notes/state/notes_notifier.h"
#include "logging/log.h"

#include <QHash>
#include <QPointer>
#include <QSet>

#include <algorithm>

namespace corvella {

namespace {

const QString kNotesListEditsTag = QStringLiteral("NotesList");

} // namespace

NotesListEdits::NotesListEdits(NotesNotifier &notes, NotesListSource &source, FolderWindowLoader &folderWindows)
    : m_notes(notes)
    , m_source(source)
    , m_folderWindows(folderWindows)
{ }

void NotesListEdits::moveTotals(const Note &before, const Note &after)
{
    // Two unfiled copies also end here, since empty optionals compare equal.
    if (before.folderId() == after.folderId())
        return;
    m_folderWindows.changeTotal(folderKeyOf(before), -1);
    m_folderWindows.changeTotal(folderKeyOf(after), +1);
}

void NotesListEdits::replaceLocal(const Note &note)
{
    if (!m_notes.state().value)
        return;
    if (const std::optional<Note> before = m_notes.listing().replace(note)) {
        moveTotals(*before, note);
        m_notes.announce();
    }
}

void NotesListEdits::replaceManyLocal(const QList<Note> &notes)
{
    if (!m_notes.state().value || notes.isEmpty())
        return;
    bool found = false;
    for (const Note &note : notes) {
        if (const std::optional<Note> before = m_notes.listing().replace(note)) {
            moveTotals(*before, note);
            found = true;
        }
    }
    // One announcement covers the whole batch, and there is none when no note of it was listed.
    if (found)
        m_notes.announce();
}

void NotesListEdits::removeLocal(const QString &id)
{
    if (!m_notes.state().value)
        return;
    // The removed copy tells which folder loses a note. An id already gone ends here, so a second
    // removal does not lower the total twice.
    const std::optional<Note> removed = m_notes.listing().remove(id);
    if (!removed)
        return;
    m_folderWindows.changeTotal(folderKeyOf(*removed), -1);
    m_notes.announce();
    emit m_notes.noteUnlisted(removed->folderId());
}

void NotesListEdits::insertLocal(const Note &note)
{
    // A note listed already only moves to the front; the total and the signal are for one that was
    // not listed.
    const bool wasListed = m_notes.listing().putFirst(note);
    if (!wasListed)
        m_folderWindows.changeTotal(folderKeyOf(note), +1);
    m_notes.announce();
    if (!wasListed)
        emit m_notes.noteListed(note.folderId());
}

void NotesListEdits::insertRecovered(const Note &note)
{
    m_notes.listing().putByTime(note);
    m_notes.announce();
}

QCoro::Task<Note> NotesListEdits::createNote(Note note)
{
    QPointer<NotesNotifier> self(&m_notes);
    QJsonObject row = note.toJson();
    // The row goes out without an id; what gets listed is the saved copy, with the id it carries.
    row.remove(QStringLiteral("id"));
    Note saved = co_await m_source.insert(row);
    if (self) {
        m_notes.listing().putFirst(saved);
        m_folderWindows.changeTotal(folderKeyOf(saved), +1);
        m_notes.announce();
        emit m_notes.noteListed(saved.folderId());
    }
    co_return saved;
}

QCoro::Task<> NotesListEdits::updateNote(Note note)
{
    QPointer<NotesNotifier> self(&m_notes);
    const Note saved = co_await m_source.updateFull(note);
    if (!self || !m_notes.state().value)
        co_return;
    m_notes.listing().replace(saved);
    m_notes.announce();
}

QCoro::Task<> NotesListEdits::deleteNote(QString id)
{
    QPointer<NotesNotifier> self(&m_notes);
    co_await m_source.deleteNote(id);
    if (self)
        removeLocal(id);
}

QCoro::Task<> NotesListEdits::deleteNotes(QStringList ids)
{
    if (ids.isEmpty())
        co_return;
    QPointer<NotesNotifier> self(&m_notes);
    co_await m_source.deleteMany(ids);
    if (!self || !m_notes.state().value)
        co_return;
    // Announced in list order, newest first.
    const QSet<QString> gone(ids.cbegin(), ids.cend());
    // Positions are read before anything is removed, since a removal shifts the notes behind it;
    // for the same reason the removal below goes by id. Looping over the set keeps a repeated id
    // from lowering a total twice.
    QList<std::pair<qsizetype, QString>> listedAt;
    for (const QString &id : gone)
        if (const std::optional<qsizetype> at = m_notes.listing().find(id))
            listedAt.append({*at, id});
    std::sort(listedAt.begin(), listedAt.end());
    QList<std::optional<QString>> goneFrom;
    for (const auto &entry : std::as_const(listedAt)) {
        const Note listed = m_notes.listing().notes().at(entry.first);
        m_folderWindows.changeTotal(folderKeyOf(listed), -1);
        goneFrom.append(listed.folderId());
    }
    for (const auto &entry : std::as_const(listedAt))
        m_notes.listing().remove(entry.second);
    m_notes.announce();
    for (const std::optional<QString> &folderId : std::as_const(goneFrom))
        emit m_notes.noteUnlisted(folderId);
}

QCoro::Task<> NotesListEdits::saveColumns(QString id, QJsonObject columns)
{
    QPointer<NotesNotifier> self(&m_notes);
    const std::optional<Note> saved = co_await m_source.updateColumns(id, columns);
    if (!self)
        co_return;
    if (!saved) {
        removeLocal(id);
        co_return;
    }
    replaceLocal(*saved);
    // Runs whether or not the list held the note, and after the list has taken the saved copy.
    if (m_currentNoteSync)
        m_currentNoteSync(*saved);
}

QCoro::Task<> NotesListEdits::renameNote(QString id, QString title)
{
    QJsonObject columns;
    columns.insert(QStringLiteral("title"), title);
    co_await saveColumns(id, columns);
}

QCoro::Task<> NotesListEdits::saveMinutes(QString id, std::optional<QString> text)
{
    QJsonObject columns;
    // No text writes null to both columns. An empty text still counts as text and gets an edit
    // time.
    columns.insert(QStringLiteral("minutes_text"), text ? QJsonValue(*text) : QJsonValue());
    columns.insert(QStringLiteral("minutes_edited_at"), text ? QJsonValue(Timestamp::now().toIsoString()) : QJsonValue());
    co_await saveColumns(id, columns);
}

QCoro::Task<> NotesListEdits::setTranscriptionMode(QString id, QString mode)
{
    const std::optional<Note> listed = m_notes.listing().note(id);
    // Nothing is written for an unlisted note or an unchanged mode.
    if (!listed || listed->transcriptionMode() == mode)
        co_return;
    replaceLocal(listed->copyWith({.transcriptionMode = [mode] { return std::optional<QString>(mode); }}));
    QPointer<NotesNotifier> self(&m_notes);
    // C++ does not allow co_await inside a catch block, so the failure is kept here and the
    // re-read happens after the block.
    std::exception_ptr failure;
    try {
        QJsonObject columns;
        columns.insert(QStringLiteral("transcription_mode"), mode);
        co_await m_source.updateColumns(id, columns);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!failure)
        co_return;
    if (self) {
        try {
            co_await refreshOne(id);
        } catch (...) {
            // Only logged, so that the caller gets the failure of the write and not that of the
            // re-read.
            logLine(kNotesListEditsTag, QStringLiteral("Re-reading a note failed: ") + safeErrorText(std::current_exception()));
        }
    }
    std::rethrow_exception(failure);
}

QCoro::Task<> NotesListEdits::refreshOne(QString id)
{
    QPointer<NotesNotifier> self(&m_notes);
    const std::optional<Note> note = co_await m_source.fetchOne(id);
    // No answer leaves the listed copy as it is, unlike in saveColumns, where it takes the note
    // out.
    if (self && note)
        replaceLocal(*note);
}

} // namespace corvella
