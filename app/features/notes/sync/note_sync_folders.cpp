/*
 * Lets the note sync reach the folders through a scope and a plain QObject pointer, without seeing
 * a folder type.
 */
#include "features/notes/sync/note_sync_folders.h"

#include "features/folders/data/folders_repository.h"
#include "features/folders/state/folders_notifier.h"

namespace corvella {

QObject *installFoldersOutboxHook(ProviderScope &scope, std::function<void()> hook)
{
    FoldersRepository &repository = scope.read(foldersRepositoryProvider);
    repository.setOnOutboxChanged(std::move(hook));
    return &repository;
}

void clearFoldersOutboxHook(QObject *repository)
{
    // The cast gives null for a null pointer or another type, and then nothing is cleared.
    if (auto *folders = qobject_cast<FoldersRepository *>(repository))
        folders->setOnOutboxChanged({});
}

QCoro::Task<> refreshFolders(ProviderScope &scope)
{
    auto refreshing = scope.read(foldersProvider).refresh();
    co_await refreshing;
}

} // namespace corvella
