/*
 * Connects the notes list to the session and derives small notifiers from it. The list's listing
 * signals go on to the shared events object, saved edits are copied into the current note, and a
 * change of the signed-in user restarts the list. The folder view and the monthly count each keep
 * a copy of one value, read at construction and refreshed by the list's signals.
 */
#include "domain/notes/state/notes_providers.h"

#include "core/session/session_providers.h"
#include "core/state/signed_in_user_tracker.h"
#include "domain/notes/state/note_listing_events.h"

#include <QPointer>

namespace corvella {

const Provider<NotesNotifier> notesProvider{"notesProvider", [](ProviderScope &scope) {
    auto notes = std::make_unique<NotesNotifier>(scope.read(notesRepositoryProvider));
    NotesNotifier *raw = notes.get();
    NoteListingEvents &events = scope.read(noteListingEventsProvider);
    QObject::connect(raw, &NotesNotifier::noteListed, &events, &NoteListingEvents::listed);
    QObject::connect(raw, &NotesNotifier::noteUnlisted, &events, &NoteListingEvents::unlisted);
    QObject::connect(raw, &NotesNotifier::listingChangedOnBackend, &events, &NoteListingEvents::changedOnBackend);
    // The callback is kept by the list's edits, so it checks that the scope still exists before
    // reading from it.
    QPointer<ProviderScope> scopeRef(&scope);
    raw->edits().setCurrentNoteSync([scopeRef](const Note &saved) {
        if (!scopeRef)
            return;
        CurrentNoteNotifier &current = scopeRef->read(currentNoteProvider);
        // An edit saved for a note other than the current one leaves the current one alone.
        if (!current.note() || current.note()->id() != saved.id())
            return;
        // Only these four fields are taken over. The optional ones are passed as functions, so an
        // empty value can clear a field, as when a note leaves its folder.
        current.set(current.note()->copyWith({
            .title = saved.title(),
            .folderId = [saved] { return saved.folderId(); },
            .minutesText = [saved] { return saved.minutesText(); },
            .minutesEditedAt = [saved] { return saved.minutesEditedAt(); },
        }));
    });
    auto startFor = [raw](const std::optional<QString> &userId) { QCoro::connect(raw->start(userId), raw, [] {}); };
    // Owned by the list, so user changes stop reaching it once the list is gone.
    auto *user = new SignedInUserTracker(scope.read(currentUserProvider), startFor, raw);
    startFor(user->signedInUser());
    return notes;
}};

// Does not compare with the old note: setting an equal one still signals.
void CurrentNoteNotifier::set(std::optional<Note> note)
{
    m_note = std::move(note);
    emit changed();
}

const Provider<CurrentNoteNotifier> currentNoteProvider{"currentNoteProvider", [](ProviderScope &) {
    return std::make_unique<CurrentNoteNotifier>();
}};

FolderViewNotifier::FolderViewNotifier(NotesNotifier &notes, QString key, QObject *parent)
    : QObject(parent)
    , m_state(notes.folderWindows().view(key))
{
    connect(&notes.folderWindows(), &FolderWindowLoader::viewChanged, this, [this, &notes, key](const QString &changedKey) {
        // The signal reports every folder's changes; only this window's key matters here.
        if (changedKey != key)
            return;
        m_state = notes.folderWindows().view(key);
        emit changed();
    });
}

const ProviderFamily<FolderViewNotifier, QString> folderViewProvider{
    "folderViewProvider", [](ProviderScope &scope, const QString &key) {
        return std::make_unique<FolderViewNotifier>(scope.read(notesProvider), key);
    }};

MonthlyNoteCountNotifier::MonthlyNoteCountNotifier(NotesNotifier &notes, QObject *parent)
    : QObject(parent)
    , m_value(notes.monthlyNoteCount())
{
    connect(&notes, &NotesNotifier::stateChanged, this, [this, &notes] {
        const int next = notes.monthlyNoteCount();
        // Most list changes need no signal: if a title edit leaves the count at 7, nothing is
        // emitted.
        if (next == m_value)
            return;
        m_value = next;
        emit changed();
    });
}

const Provider<MonthlyNoteCountNotifier> monthlyNoteCountProvider{"monthlyNoteCountProvider", [](ProviderScope &scope) {
    return std::make_unique<MonthlyNoteCountNotifier>(scope.read(notesProvider));
}};

} // namespace corvella
