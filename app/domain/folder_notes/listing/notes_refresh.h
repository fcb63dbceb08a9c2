#pragma once

#include "core/utils/cap_refresh.h"

#include <QString>

#include <qcoro/qcorotask.h>

#include <chrono>
#include <optional>

namespace corvella {

class NotesNotifier;
class ProviderScope;

// The notes list's pull to refresh: the newest notes (and up to ten pages back) and the shown folder window,
// at once with the folder list's refresh, which the caller has started. True only when the notes came back
// within the cap; a failure of any of them or running past the cap gives false. What is already shown stays
// in every case.
QCoro::Task<bool> refreshNotesList(NotesNotifier &notes, QCoro::Task<> foldersRefresh, std::optional<QString> folderKey,
                                   std::chrono::milliseconds cap = kRefreshCap);

// Counts the notes per folder again, without waiting; a failure is swallowed, since the counts only decorate.
void recountFolders(ProviderScope &scope);

} // namespace corvella
