#pragma once

#include "providers/provider_scope.h"

#include <QObject>

#include <qcoro/qcorotask.h>

#include <functional>

namespace corvella {

// The folders side of the note sync, in a file of its own: the folder headers and the notes list's header both
// define the unfiled folder key, so no file can include both.

// Puts the hook in the folders repository and gives the repository, to clear the hook later.
QObject *installFoldersOutboxHook(ProviderScope &scope, std::function<void()> hook);
// Clears the hook of a repository that installFoldersOutboxHook gave.
void clearFoldersOutboxHook(QObject *repository);
// Reloads the folder list; never fails.
QCoro::Task<> refreshFolders(ProviderScope &scope);

} // namespace corvella
