#pragma once

#include "router/router.h"

#include <QJsonObject>
#include <QPointer>
#include <QString>

#include <optional>

namespace corvella {

class NotesNotifier;
class SnackBarMessenger;

// Puts a note a server function just made into the loaded list: from its row when there is one, else (or
// when the row does not parse or the list refuses it) by refreshing the list from the backend.
void takeImportedNoteIntoList(NotesNotifier *notes, const QJsonObject &row);

// Shows the new note the user waited for: into the list, then its page on top of the home tab, so the import
// screen leaves the stack.
void openImportedNote(Router &router, NotesNotifier *notes, const QString &noteId, const QJsonObject &row,
                      std::optional<int> importedPages = std::nullopt, std::optional<int> totalPages = std::nullopt);

// Tells the user about an import that finished after they stopped waiting, with an action that opens the
// note. Everything it uses was captured before the wait: the screen may be gone by now.
void announceLateImport(const QString &message, QPointer<SnackBarMessenger> messenger, const QString &noteId,
                        const QJsonObject &row, QPointer<NotesNotifier> notes, QPointer<Router> router,
                        const QString &actionLabel);
// Tells the user that an import they stopped waiting for failed.
void announceLateImportFailure(const QString &message, QPointer<SnackBarMessenger> messenger);

} // namespace corvella
