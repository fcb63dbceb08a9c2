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

void NotesListEdits::replaceLocal(const Note &note)
{
    if (!m_notes.state().value)
        return;
    QList<Note> next = *m_notes.state().value;
    bool found = false;
    for (Note &listed : next) {
        if (listed.id() != note.id())
            continue;
        if (!found && listed.folderId() != note.folderId()) {
            m_folderWindows.changeTotal(folderKeyOf(listed), -1);
            m_folderWindows.changeTotal(folderKeyOf(note), +1);
        }
        found = true;
        listed = note;
    }
    if (found)
        m_notes.publish(std::move(next));
}

void NotesListEdits::replaceManyLocal(const QList<Note> &notes)
{
    if (!m_notes.state().value || notes.isEmpty())
        return;
    QHash<QString, qsizetype> given;
    for (qsizetype i = 0; i < notes.size(); ++i)
        given.insert(notes.at(i).id(), i);
    QList<Note> next = *m_notes.state().value;
    QSet<QString> found;
    for (Note &listed : next) {
        const auto it = given.constFind(listed.id());
        if (it == given.constEnd())
            continue;
        const Note &note = notes.at(it.value());
        if (!found.contains(note.id()) && listed.folderId() != note.folderId()) {
            m_folderWindows.changeTotal(folderKeyOf(listed), -1);
            m_folderWindows.changeTotal(folderKeyOf(note), +1);
        }
        found.insert(note.id());
        listed = note;
    }
    if (!found.isEmpty())
        m_notes.publish(std::move(next));
}

void NotesListEdits::removeLocal(const QString &id)
{
    if (!m_notes.state().value)
        return;
    const QList<Note> &listed = *m_notes.state().value;
    auto it = std::find_if(listed.cbegin(), listed.cend(), [&](const Note &n) { return n.id() == id; });
    if (it == listed.cend())
        return;
    m_folderWindows.changeTotal(folderKeyOf(*it), -1);
    const std::optional<QString> folderId = it->folderId();
    QList<Note> next = listed;
    next.removeIf([&](const Note &n) { return n.id() == id; });
    m_notes.publish(std::move(next));
    emit m_notes.noteUnlisted(folderId);
}

void NotesListEdits::insertLocal(const Note &note)
{
    QList<Note> next{note};
    bool wasListed = false;
    for (const Note &listed : m_notes.notes()) {
        if (listed.id() == note.id())
            wasListed = true;
        else
            next.append(listed);
    }
    if (!wasListed)
        m_folderWindows.changeTotal(folderKeyOf(note), +1);
    m_notes.publish(std::move(next));
    if (!wasListed)
        emit m_notes.noteListed(note.folderId());
}

void NotesListEdits::insertRecovered(const Note &note)
{
    QList<Note> next = m_notes.notes();
    next.removeIf([&](const Note &n) { return n.id() == note.id(); });
    auto at = std::find_if(next.begin(), next.end(), [&](const Note &n) { return n.createdAt() < note.createdAt(); });
    next.insert(at, note);
    m_notes.publish(std::move(next));
}

QCoro::Task<Note> NotesListEdits::createNote(Note note)
{
    QPointer<NotesNotifier> self(&m_notes);
    QJsonObject row = note.toJson();
    row.remove(QStringLiteral("id"));
    Note saved = co_await m_source.insert(row);
    if (self) {
        QList<Note> next{saved};
        for (const Note &listed : m_notes.notes())
            if (listed.id() != saved.id())
                next.append(listed);
        m_folderWindows.changeTotal(folderKeyOf(saved), +1);
        m_notes.publish(std::move(next));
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
    QList<Note> next = *m_notes.state().value;
    for (Note &listed : next)
        if (listed.id() == saved.id())
            listed = saved;
    m_notes.publish(std::move(next));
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
    const QSet<QString> gone(ids.cbegin(), ids.cend());
    QList<Note> next;
    QList<std::optional<QString>> goneFrom;
    for (const Note &listed : std::as_const(*m_notes.state().value)) {
        if (gone.contains(listed.id())) {
            m_folderWindows.changeTotal(folderKeyOf(listed), -1);
            goneFrom.append(listed.folderId());
        } else {
            next.append(listed);
        }
    }
    m_notes.publish(std::move(next));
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
    columns.insert(QStringLiteral("minutes_text"), text ? QJsonValue(*text) : QJsonValue());
    columns.insert(QStringLiteral("minutes_edited_at"), text ? QJsonValue(Timestamp::now().toIsoString()) : QJsonValue());
    co_await saveColumns(id, columns);
}

QCoro::Task<> NotesListEdits::setTranscriptionMode(QString id, QString mode)
{
    const QList<Note> listed = m_notes.notes();
    auto it = std::find_if(listed.cbegin(), listed.cend(), [&](const Note &n) { return n.id() == id; });
    if (it == listed.cend() || it->transcriptionMode() == mode)
        co_return;
    replaceLocal(it->copyWith({.transcriptionMode = [mode] { return std::optional<QString>(mode); }}));
    QPointer<NotesNotifier> self(&m_notes);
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
            logLine(kNotesListEditsTag, QStringLiteral("Re-reading a note failed: ") + safeErrorText(std::current_exception()));
        }
    }
    std::rethrow_exception(failure);
}

QCoro::Task<> NotesListEdits::refreshOne(QString id)
{
    QPointer<NotesNotifier> self(&m_notes);
    const std::optional<Note> note = co_await m_source.fetchOne(id);
    if (self && note)
        replaceLocal(*note);
}

} // namespace corvella
