/*
 * Lets folder changes reach the notes held in memory without starting anything. Two lookups find
 * the loaded notes list and the open note, and give null when there is none. The link's three
 * functions use them to read folder ids, move notes to another folder and clear a deleted folder.
 * List and open note are handled separately in each, since either can be present without the
 * other.
 */
#include "domain/folders/link/folder_notes_link.h"

#include "domain/notes/state/notes_providers.h"

#include <QPointer>
#include <QSet>

namespace corvella {

namespace {

// The notes list of the scope, when one has been built and holds a list.
NotesNotifier *loadedNotes(ProviderScope *scope)
{
    // Existence is checked before reading, because reading a provider builds it.
    if (!scope || !scope->exists(notesProvider))
        return nullptr;
    NotesNotifier &notes = scope->read(notesProvider);
    return notes.state().hasValue() ? &notes : nullptr;
}

CurrentNoteNotifier *openNote(ProviderScope *scope)
{
    if (!scope || !scope->exists(currentNoteProvider))
        return nullptr;
    CurrentNoteNotifier &current = scope->read(currentNoteProvider);
    return current.note() ? &current : nullptr;
}

// The folder id is passed as a function so that a result of none can clear the folder, as opposed
// to leaving the field out.
Note inFolder(const Note &note, const std::optional<QString> &folderId)
{
    return note.copyWith({.folderId = [folderId] { return folderId; }});
}

} // namespace

FolderNotesLink folderNotesLinkOf(ProviderScope &scopeRef)
{
    // The link may outlive the scope. The pointer then turns null and both lookups find nothing.
    QPointer<ProviderScope> scope(&scopeRef);
    FolderNotesLink link;

    // An id found in neither place is absent from the result, while a present id with no value is
    // a known unfiled note. The list is asked first and wins over the open note.
    link.knownFolders = [scope](const QStringList &noteIds) {
        QHash<QString, std::optional<QString>> known;
        const QSet<QString> wanted(noteIds.cbegin(), noteIds.cend());
        if (NotesNotifier *notes = loadedNotes(scope)) {
            for (const Note &note : *notes->state().value) {
                if (wanted.contains(note.id()) && !known.contains(note.id()))
                    known.insert(note.id(), note.folderId());
            }
        }
        if (CurrentNoteNotifier *current = openNote(scope)) {
            const Note &note = *current->note();
            if (wanted.contains(note.id()) && !known.contains(note.id()))
                known.insert(note.id(), note.folderId());
        }
        return known;
    };

    link.refile = [scope](const QStringList &noteIds, const std::optional<QString> &target) {
        const QSet<QString> moved(noteIds.cbegin(), noteIds.cend());
        if (NotesNotifier *notes = loadedNotes(scope)) {
            QList<Note> changed;
            QSet<QString> seen;
            for (const Note &note : *notes->state().value) {
                // Notes already in the target are left out, and an id that appears twice in the
                // list is changed once.
                if (moved.contains(note.id()) && note.folderId() != target && !seen.contains(note.id())) {
                    seen.insert(note.id());
                    changed.append(inFolder(note, target));
                }
            }
            // One change of the list, however many notes moved; the list moves the folder totals.
            notes->replaceManyLocal(changed);
        }
        if (CurrentNoteNotifier *current = openNote(scope)) {
            const Note &note = *current->note();
            if (moved.contains(note.id()) && note.folderId() != target)
                current->set(inFolder(note, target));
        }
    };

    link.unfile = [scope](const QString &folderId) {
        const std::optional<QString> deleted(folderId);
        if (NotesNotifier *notes = loadedNotes(scope)) {
            QList<Note> changed;
            QSet<QString> seen;
            for (const Note &note : *notes->state().value) {
                if (note.folderId() == deleted && !seen.contains(note.id())) {
                    seen.insert(note.id());
                    changed.append(inFolder(note, std::nullopt));
                }
            }
            notes->replaceManyLocal(changed);
        }
        if (CurrentNoteNotifier *current = openNote(scope)) {
            const Note &note = *current->note();
            // An unfiled note never matches, as an empty optional differs from one that holds an
            // id.
            if (note.folderId() == deleted)
                current->set(inFolder(note, std::nullopt));
        }
    };

    return link;
}

void installFolderNotesLink(ProviderScope &scope)
{
    scope.overrideWith(foldersProvider, [](ProviderScope &s) {
        // The provider's own factory still builds the notifier; the link is set before the
        // notifier is handed out, so no reader gets it without one.
        std::unique_ptr<FoldersNotifier> folders = foldersProvider.factory()(s);
        folders->setNotesLink(folderNotesLinkOf(s));
        return folders;
    });
}

} // namespace corvella
