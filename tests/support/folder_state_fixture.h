#pragma once

#include "backend_client/backend_client.h"
#include "core/db/local_cache_db.h"
#include "core/session/session_providers.h"
#include "core/sync/offline_writer.h"
#include "domain/folders/state/folders_notifier.h"
#include "domain/notes/data/notes_repository.h"

#include <QJsonObject>
#include <QTemporaryDir>

#include <memory>

namespace corvella::test {

// A link that reaches no loaded notes and files each note through the notes store, as the app's link does.
class StoreOnlyFolderLink : public FolderNotesLink
{
public:
    explicit StoreOnlyFolderLink(NotesRepository &notes)
        : m_notes(notes)
    {
    }

    QHash<QString, std::optional<QString>> knownFolders(const QStringList &) const override { return {}; }
    void refile(const QStringList &, const std::optional<QString> &) override { }
    void unfile(const QString &) override { }
    QCoro::Task<> fileNote(QString noteId, std::optional<QString> folderId) override
    {
        const QJsonObject columns{{QStringLiteral("folder_id"), folderId ? QJsonValue(*folderId) : QJsonValue()}};
        co_await m_notes.updateColumns(std::move(noteId), columns);
    }

private:
    NotesRepository &m_notes;
};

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
        , folders(repository, user, counts, lastMove, nullptr)
    {
        folders.setNotesLink(std::make_shared<StoreOnlyFolderLink>(notes));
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
