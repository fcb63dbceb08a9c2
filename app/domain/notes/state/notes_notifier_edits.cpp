// NotesNotifier: changes made in the app. A write goes through the notes source and the list takes the note
// the source answered (a new transcription mode shows at once and is read back when the write fails); the
// local inserts and replacements come from parts of the app that already hold the note.
#include "domain/notes/state/notes_notifier.h"

#include "core/errors/error_helpers.h"
#include "logging/log.h"

#include <algorithm>

namespace corvella {

namespace {

const QString kTag = QStringLiteral("NotesList");

} // namespace

// Edits a copy, so the published list stays whole until publish() swaps it. A note that is not
// listed is ignored: nothing is inserted, counted or published.
void NotesNotifier::replaceLocal(const Note &note)
{
    if (!m_state.value)
        return;
    QList<Note> next = *m_state.value;
    bool found = false;
    for (Note &listed : next) {
        if (listed.id() != note.id())
            continue;
        // The folders are compared before the entry is overwritten, since the old folder is lost
        // afterwards. A move from folder A to B counts A down by one and B up by one, and only at
        // the first match, so an id listed twice does not count twice.
        if (!found && listed.folderId() != note.folderId()) {
            changeTotal(folderKeyOf(listed), -1);
            changeTotal(folderKeyOf(note), +1);
        }
        found = true;
        listed = note;
    }
    if (found)
        publish(std::move(next));
}

void NotesNotifier::replaceManyLocal(const QList<Note> &notes)
{
    if (!m_state.value || notes.isEmpty())
        return;
    // Maps each id to its place in `notes`, so one pass over the list serves them all. When an id
    // is given twice, the later note wins, as insert() overwrites.
    QHash<QString, qsizetype> given;
    for (qsizetype i = 0; i < notes.size(); ++i)
        given.insert(notes.at(i).id(), i);
    QList<Note> next = *m_state.value;
    QSet<QString> found;
    for (Note &listed : next) {
        const auto it = given.constFind(listed.id());
        if (it == given.constEnd())
            continue;
        const Note &note = notes.at(it.value());
        if (!found.contains(note.id()) && listed.folderId() != note.folderId()) {
            changeTotal(folderKeyOf(listed), -1);
            changeTotal(folderKeyOf(note), +1);
        }
        found.insert(note.id());
        listed = note;
    }
    if (!found.isEmpty())
        publish(std::move(next));
}

void NotesNotifier::removeLocal(const QString &id)
{
    if (!m_state.value)
        return;
    auto it = std::find_if(m_state.value->cbegin(), m_state.value->cend(), [&](const Note &n) { return n.id() == id; });
    if (it == m_state.value->cend())
        return;
    // Must come before publish(), which replaces the list that the iterator points into.
    changeTotal(folderKeyOf(*it), -1);
    QList<Note> next = *m_state.value;
    next.removeIf([&](const Note &n) { return n.id() == id; });
    publish(std::move(next));
}

// Puts the note at the front whatever its creation time and drops an earlier entry with the same
// id. A list without a value yet gets one, holding just this note.
void NotesNotifier::insertLocal(const Note &note)
{
    QList<Note> next{note};
    bool wasListed = false;
    for (const Note &listed : notes()) {
        if (listed.id() == note.id())
            wasListed = true;
        else
            next.append(listed);
    }
    if (!wasListed)
        changeTotal(folderKeyOf(note), +1);
    publish(std::move(next));
}

void NotesNotifier::insertRecovered(const Note &note)
{
    QList<Note> next = notes();
    next.removeIf([&](const Note &n) { return n.id() == note.id(); });
    // The first older note marks the place, which relies on newest-first order. In a list of
    // 12:00, 10:00 and 09:00, a note from 10:00 lands just before 09:00; with none older it goes
    // to the end.
    auto at = std::find_if(next.begin(), next.end(), [&](const Note &n) { return n.createdAt() < note.createdAt(); });
    next.insert(at, note);
    publish(std::move(next));
}

QCoro::Task<Note> NotesNotifier::createNote(Note note)
{
    QPointer<NotesNotifier> self(this);
    QJsonObject row = note.toJson();
    // The row goes out without an id, so callers must go by the id of the returned note.
    row.remove(QStringLiteral("id"));
    Note saved = co_await m_source.insert(row);
    // The insert has already succeeded here, so the saved note is returned even when the notifier
    // is gone; only the list step is skipped.
    if (self) {
        QList<Note> next{saved};
        for (const Note &listed : notes())
            if (listed.id() != saved.id())
                next.append(listed);
        changeTotal(folderKeyOf(saved), +1);
        publish(std::move(next));
    }
    co_return saved;
}

QCoro::Task<> NotesNotifier::updateNote(Note note)
{
    QPointer<NotesNotifier> self(this);
    const Note saved = co_await m_source.updateFull(note);
    if (!self || !m_state.value)
        co_return;
    // Copied after the wait, not before, so changes made to the list during the write are kept.
    QList<Note> next = *m_state.value;
    for (Note &listed : next)
        if (listed.id() == saved.id())
            listed = saved;
    publish(std::move(next));
}

QCoro::Task<> NotesNotifier::deleteNote(QString id)
{
    QPointer<NotesNotifier> self(this);
    // A failed delete throws here, which leaves the note listed.
    co_await m_source.deleteNote(id);
    if (self)
        removeLocal(id);
}

QCoro::Task<> NotesNotifier::deleteNotes(QStringList ids)
{
    if (ids.isEmpty())
        co_return;
    QPointer<NotesNotifier> self(this);
    co_await m_source.deleteMany(ids);
    if (!self || !m_state.value)
        co_return;
    const QSet<QString> gone(ids.cbegin(), ids.cend());
    QList<Note> next;
    for (const Note &listed : std::as_const(*m_state.value)) {
        if (gone.contains(listed.id()))
            changeTotal(folderKeyOf(listed), -1);
        else
            next.append(listed);
    }
    publish(std::move(next));
}

QCoro::Task<> NotesNotifier::saveColumns(QString id, QJsonObject columns)
{
    QPointer<NotesNotifier> self(this);
    const std::optional<Note> saved = co_await m_source.updateColumns(id, columns);
    if (!self)
        co_return;
    // No note in the answer means there is none to show, so the entry leaves the list.
    if (!saved) {
        removeLocal(id);
        co_return;
    }
    replaceLocal(*saved);
    // Runs even when the note is not listed, a case replaceLocal() passes over.
    if (m_currentNoteSync)
        m_currentNoteSync(*saved);
}

QCoro::Task<> NotesNotifier::renameNote(QString id, QString title)
{
    QJsonObject columns;
    columns.insert(QStringLiteral("title"), title);
    co_await saveColumns(id, columns);
}

QCoro::Task<> NotesNotifier::saveMinutes(QString id, std::optional<QString> text)
{
    QJsonObject columns;
    // Without a text both columns are written as null rather than left out, so the text and its
    // edit time are cleared together.
    columns.insert(QStringLiteral("minutes_text"), text ? QJsonValue(*text) : QJsonValue());
    columns.insert(QStringLiteral("minutes_edited_at"), text ? QJsonValue(Timestamp::now().toIsoString()) : QJsonValue());
    co_await saveColumns(id, columns);
}

QCoro::Task<> NotesNotifier::setTranscriptionMode(QString id, QString mode)
{
    // This copy keeps the iterator valid while replaceLocal() publishes another list.
    const QList<Note> listed = notes();
    auto it = std::find_if(listed.cbegin(), listed.cend(), [&](const Note &n) { return n.id() == id; });
    if (it == listed.cend() || it->transcriptionMode() == mode)
        co_return;
    replaceLocal(it->copyWith({.transcriptionMode = [mode] { return std::optional<QString>(mode); }}));
    QPointer<NotesNotifier> self(this);
    // co_await is not allowed inside a catch block, so the failure is kept and the note read again
    // after it.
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
            // read.
            logLine(kTag, QStringLiteral("Re-reading a note failed: ") + safeErrorText(std::current_exception()));
        }
    }
    std::rethrow_exception(failure);
}

QCoro::Task<> NotesNotifier::refreshOne(QString id)
{
    QPointer<NotesNotifier> self(this);
    const std::optional<Note> note = co_await m_source.fetchOne(id);
    // When the source has no such note, the listed entry stays as it is.
    if (self && note)
        replaceLocal(*note);
}

// A missing id starts at zero, so the first hold returns 1.
int NotesNotifier::retain(const QString &id) { return ++m_holders[id]; }

void NotesNotifier::release(const QString &id)
{
    auto it = m_holders.find(id);
    if (it == m_holders.end())
        return;
    // The entry must go with the last hold, because fetchAndMerge() asks only whether the id is
    // present, not for its count. Held twice and released once, the count is 1 and the note is
    // still held.
    if (--*it <= 0)
        m_holders.erase(it);
}

} // namespace corvella
