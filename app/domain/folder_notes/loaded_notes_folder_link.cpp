/*
 * Connects the folder side of the app with the notes that are in memory. LoadedNotesFolderLink
 * reads and changes the folder of notes in two places, the loaded list and the open note, and
 * writes a single note's folder to the repository; its local changes and that write are separate
 * calls. installFolderNotesLink overrides three providers of a scope, so that the folder list gets
 * this link, the counts follow listing events, and the note sync can reload the folders. The scope
 * is held weakly, and each use checks that it still exists.
 */
#include "domain/folder_notes/loaded_notes_folder_link.h"

#include "domain/folders/state/folders_notifier.h"
#include "domain/notes/data/notes_repository.h"
#include "domain/notes/state/note_listing_events.h"
#include "domain/notes/state/notes_providers.h"
#include "domain/notes/sync/folders_sync_access.h"
#include "providers/provider_scope.h"

#include <QJsonObject>
#include <QPointer>
#include <QSet>

#include <stdexcept>

namespace corvella {

namespace {

// The notes list of the scope, when one has been built and holds a list.
NotesNotifier *loadedNotes(ProviderScope *scope)
{
    // Asking exists first matters, because reading the provider would build the notes list merely
    // to look at it.
    if (!scope || !scope->exists(notesProvider))
        return nullptr;
    NotesNotifier &notes = scope->read(notesProvider);
    return notes.state().hasValue() ? &notes : nullptr;
}

// The open note's holder, when it has been built and holds a note; like loadedNotes, it does not
// build one just to ask.
CurrentNoteNotifier *openNote(ProviderScope *scope)
{
    if (!scope || !scope->exists(currentNoteProvider))
        return nullptr;
    CurrentNoteNotifier &current = scope->read(currentNoteProvider);
    return current.note() ? &current : nullptr;
}

// A copy of the note with another folder; none as the folder makes it unfiled. The original is
// left as it is.
Note inFolder(const Note &note, const std::optional<QString> &folderId)
{
    return note.copyWith({.folderId = [folderId] { return folderId; }});
}

// The note sync's reload of the folder list, through the folder state of the scope.
class FolderListReload : public FoldersSyncAccess
{
public:
    explicit FolderListReload(ProviderScope &scope)
        : m_scope(&scope)
    {
    }

    QCoro::Task<> refresh() override
    {
        // Once the scope is gone there is no folder list to reload, and the task simply ends
        // without an error.
        if (m_scope)
            co_await m_scope->read(foldersProvider).refresh();
    }

private:
    QPointer<ProviderScope> m_scope;
};

} // namespace

LoadedNotesFolderLink::LoadedNotesFolderLink(ProviderScope &scope)
    : m_scope(&scope)
{
}

QHash<QString, std::optional<QString>> LoadedNotesFolderLink::knownFolders(const QStringList &noteIds) const
{
    // An id missing from the result means the note is not in memory, whereas an id mapped to none
    // means the note is known to be unfiled. Callers need to keep these apart.
    QHash<QString, std::optional<QString>> known;
    const QSet<QString> wanted(noteIds.cbegin(), noteIds.cend());
    if (NotesNotifier *notes = loadedNotes(m_scope)) {
        for (const Note &note : *notes->state().value) {
            if (wanted.contains(note.id()) && !known.contains(note.id()))
                known.insert(note.id(), note.folderId());
        }
    }
    // The open note may be absent from the loaded list, so it is looked at too; where both hold
    // the note, the list's folder wins.
    if (CurrentNoteNotifier *current = openNote(m_scope)) {
        const Note &note = *current->note();
        if (wanted.contains(note.id()) && !known.contains(note.id()))
            known.insert(note.id(), note.folderId());
    }
    return known;
}

void LoadedNotesFolderLink::refile(const QStringList &noteIds, const std::optional<QString> &target)
{
    const QSet<QString> moved(noteIds.cbegin(), noteIds.cend());
    if (NotesNotifier *notes = loadedNotes(m_scope)) {
        QList<Note> changed;
        QSet<QString> seen;
        for (const Note &note : *notes->state().value) {
            // Notes already in the target folder are left out, so they cause no needless change,
            // and seen makes an id that is listed twice count once.
            if (moved.contains(note.id()) && note.folderId() != target && !seen.contains(note.id())) {
                seen.insert(note.id());
                changed.append(inFolder(note, target));
            }
        }
        // One change of the list, however many notes moved; the list moves the folder totals.
        notes->edits().replaceManyLocal(changed);
    }
    // The open note is a separate copy, which the change of the list above does not touch here; it
    // is checked against its own folder, since the two copies may differ.
    if (CurrentNoteNotifier *current = openNote(m_scope)) {
        const Note &note = *current->note();
        if (moved.contains(note.id()) && note.folderId() != target)
            current->set(inFolder(note, target));
    }
}

void LoadedNotesFolderLink::unfile(const QString &folderId)
{
    // Wrapped as an optional to compare with a note's folder directly; a note without a folder is
    // unequal to it and is skipped.
    const std::optional<QString> deleted(folderId);
    if (NotesNotifier *notes = loadedNotes(m_scope)) {
        QList<Note> changed;
        QSet<QString> seen;
        for (const Note &note : *notes->state().value) {
            if (note.folderId() == deleted && !seen.contains(note.id())) {
                seen.insert(note.id());
                changed.append(inFolder(note, std::nullopt));
            }
        }
        notes->edits().replaceManyLocal(changed);
    }
    // Same rule for the open note, even when no list is loaded: it must not go on pointing at the
    // deleted folder.
    if (CurrentNoteNotifier *current = openNote(m_scope)) {
        const Note &note = *current->note();
        if (note.folderId() == deleted)
            current->set(inFolder(note, std::nullopt));
    }
}

// Writes the folder column of one note through the repository and leaves the notes in memory
// alone; those are changed by refile. The arguments are taken by value, so they outlive the
// caller's own while the coroutine is suspended. A failed write reaches whoever awaits the task.
QCoro::Task<> LoadedNotesFolderLink::fileNote(QString noteId, std::optional<QString> folderId)
{
    if (!m_scope)
        throw std::runtime_error("the notes are gone");
    // Unfiling sends an explicit JSON null: the key has to be present for the column to be
    // cleared.
    const QJsonObject columns{{QStringLiteral("folder_id"), folderId ? QJsonValue(*folderId) : QJsonValue(QJsonValue::Null)}};
    co_await m_scope->read(notesRepositoryProvider).updateColumns(std::move(noteId), columns);
}

std::shared_ptr<FolderNotesLink> folderNotesLinkOf(ProviderScope &scope)
{
    return std::make_shared<LoadedNotesFolderLink>(scope);
}

void installFolderNotesLink(ProviderScope &scope)
{
    scope.overrideWith(foldersProvider, [](ProviderScope &s) {
        // The provider's own factory still makes the notifier; the override adds the link before
        // anyone receives the object.
        std::unique_ptr<FoldersNotifier> folders = foldersProvider.factory()(s);
        folders->setNotesLink(folderNotesLinkOf(s));
        return folders;
    });
    // The sidebar's and the folder sheets' counts follow the notes the app adds and removes, and count again
    // when a fetched page brings notes made elsewhere or drops notes deleted there.
    scope.overrideWith(folderCountsProvider, [](ProviderScope &s) {
        std::unique_ptr<FolderCountsNotifier> counts = folderCountsProvider.factory()(s);
        // The connections need a plain pointer, as ownership leaves with the return below. It is
        // also their receiver, so Qt drops them when the counts are destroyed and the lambdas
        // cannot run on a dead object.
        FolderCountsNotifier *raw = counts.get();
        NoteListingEvents &events = s.read(noteListingEventsProvider);
        // A listed note adds one to its folder's count and an unlisted one takes one away; a
        // folder of none is passed on as it is, for unfiled notes.
        QObject::connect(&events, &NoteListingEvents::listed, raw,
                         [raw](const std::optional<QString> &folderId) { raw->noteCounted(folderId, +1); });
        QObject::connect(&events, &NoteListingEvents::unlisted, raw,
                         [raw](const std::optional<QString> &folderId) { raw->noteCounted(folderId, -1); });
        // Changes found on the backend carry no single folder to adjust by one, so they ask for a
        // new count instead.
        QObject::connect(&events, &NoteListingEvents::changedOnBackend, raw, &FolderCountsNotifier::recountLater);
        return counts;
    });
    // Gives the note sync its way to the folder list; the object holds just the scope and looks up
    // the folders at each refresh.
    scope.overrideWith(foldersSyncAccessProvider, [](ProviderScope &s) -> std::unique_ptr<FoldersSyncAccess> {
        return std::make_unique<FolderListReload>(s);
    });
}

} // namespace corvella
