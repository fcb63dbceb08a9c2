/*
 * Brings a freshly imported note to the user, either by opening its page or by a snack bar when
 * nobody waits any more. Both ways first pass through takeImportedNoteIntoList, which inserts the
 * row or else starts a refresh. Failures on the list's side are logged and do not stop the
 * navigation or the announcement.
 */
#include "features/imports/imported_note.h"

#include "core/errors/error_helpers.h"
#include "core/side_pages/side_pages.h"
#include "core/widgets/snack_bar_messenger.h"
#include "features/imports/import_entry.h"
#include "domain/notes/models/note.h"
#include "domain/notes/state/notes_notifier.h"
#include "logging/log.h"
#include "router/router.h"

#include <QQuickItem>

#include <limits>

namespace corvella {

namespace {

const QString kTag = QStringLiteral("capture");

// Runs without being awaited, so it holds a guarded pointer of its own and lets no exception out.
QCoro::Task<void> refreshList(QPointer<NotesNotifier> notes)
{
    if (!notes)
        co_return;
    try {
        auto refreshing = notes->refreshNotes();
        co_await std::move(refreshing);
    } catch (...) {
        logLine(kTag, QStringLiteral("notes refresh failed: ") + safeErrorText(std::current_exception()));
    }
}

} // namespace

void takeImportedNoteIntoList(NotesNotifier *notes, const QJsonObject &row)
{
    if (!notes)
        return;
    // Only a successful insertion returns here; an empty row or an exception falls through to the
    // refresh below.
    if (!row.isEmpty()) {
        try {
            notes->edits().insertLocal(Note::fromJson(row));
            return;
        } catch (...) {
            logLine(kTag, QStringLiteral("imported note not inserted: ") + safeErrorText(std::current_exception()));
        }
    }
    refreshList(QPointer<NotesNotifier>(notes));
}

void openImportedNote(Router &router, NotesNotifier *notes, const QString &noteId, const QJsonObject &row,
                      std::optional<int> importedPages, std::optional<int> totalPages)
{
    // With a row the note is in the list before its page opens. Without one the refresh has only
    // been started, and the page may open first.
    takeImportedNoteIntoList(notes, row);
    goToNote(router, importedNoteLocation(noteId, importedPages, totalPages));
}

void announceLateImport(const QString &message, QPointer<SnackBarMessenger> messenger, const QString &noteId,
                        const QJsonObject &row, QPointer<NotesNotifier> notes, QPointer<Router> router,
                        const QString &actionLabel)
{
    // Done before the messenger is checked, so the note reaches the list even where no bar can be
    // shown.
    takeImportedNoteIntoList(notes, row);
    if (!messenger)
        return;
    SnackBarEntry entry;
    entry.kind = SnackBarEntry::Kind::success;
    entry.message = message;
    entry.actionLabel = actionLabel;
    // The plain location, without "fresh=1". The action pushes it, so the page the user is on by
    // then stays beneath the note.
    const QString location = noteLocation(noteId);
    entry.action = [router, location] {
        if (router)
            router->push(location);
    };
    // Stays until the user acts on it or dismisses it.
    entry.durationMs = std::numeric_limits<int>::max();
    messenger->showUndo(std::move(entry));
}

void announceLateImportFailure(const QString &message, QPointer<SnackBarMessenger> messenger)
{
    if (!messenger)
        return;
    SnackBarEntry entry;
    entry.kind = SnackBarEntry::Kind::error;
    entry.message = message;
    entry.durationMs = SnackBarMessenger::kToastMs;
    messenger->showToast(std::move(entry));
}

} // namespace corvella
