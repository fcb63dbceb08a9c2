/*
 * Carries out a single deletion through callbacks taken by value, so they stay in the coroutine's
 * frame while it waits. A declined question ends silently here, while a failed deletion is logged
 * and shown, and reaches the caller only as false.
 */
#include "features/notes/actions/note_delete_flow.h"

#include "core/errors/error_helpers.h"
#include "core/l10n/app_localizations.h"
#include "logging/log.h"

namespace corvella {

QCoro::Task<bool> deleteNoteAfterAsking(NoteDeletePrompt prompt, NoteDeleteServices services, QString noteId)
{
    if (!prompt.requireOnline())
        co_return false;
    auto asking = prompt.confirm();
    if (!co_await std::move(asking))
        co_return false;
    // The network may have gone while the question was up.
    if (!prompt.requireOnline())
        co_return false;
    try {
        auto deleting = services.deleteNote(noteId);
        co_await std::move(deleting);
    } catch (...) {
        logLine(QStringLiteral("notes"), QStringLiteral("deleting a note failed: ") + safeErrorText(std::current_exception()));
        prompt.showError(friendlyErrorMessage(std::current_exception()));
        co_return false;
    }
    // Placed after the try block, so an exception from the toast is not reported as a failed
    // deletion.
    prompt.showSuccess(l10nText(QStringLiteral("Note deleted"), QStringLiteral("မှတ်စု ဖျက်ပြီးပါပြီ")));
    // This is the one callback that may be left unset; the others are called without a test and
    // must be supplied.
    if (services.recountFolders)
        services.recountFolders();
    co_return true;
}

} // namespace corvella
