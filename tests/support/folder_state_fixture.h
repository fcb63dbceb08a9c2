#pragma once

#include "backend_client/backend_client.h"
#include "core/db/local_cache_db.h"
#include "core/session/session_providers.h"
#include "core/sync/offline_writer.h"
#include "domain/folders/state/folders_notifier.h"
#include "domain/notes/data/notes_repository.h"

#include <QTemporaryDir>

namespace corvella::test {

// The folder state of one test over a real backend client and a fresh local cache, without a provider
// scope; members in the order they depend on each other.
struct FolderStateFixture
{
    FolderStateFixture(BackendClient &client, CurrentUserNotifier &user)
        : cache(dir.path())
        , writer(&client, &cache)
        , repository(&client, &cache, &writer)
        , notes(&client, &cache, &writer)
        , counts(repository, user)
        , folders(repository, notes, user, counts, lastMove, nullptr)
    {
    }

    QTemporaryDir dir;
    LocalCacheDb cache;
    OfflineWriter writer;
    FoldersRepository repository;
    NotesRepository notes;
    FolderCountsNotifier counts;
    LastFolderMoveNotifier lastMove;
    FoldersNotifier folders;
};

} // namespace corvella::test
