#include "await_task.h"
#include "backend_client/backend_client.h"
#include "backend_client/backend_errors.h"
#include "backend_fixture.h"
#include "core/db/local_cache_db.h"
#include "core/sync/offline_writer.h"
#include "core/sync/outbox_drainer.h"
#include "domain/folders/data/folders_outbox.h"
#include "domain/folders/data/folders_repository.h"
#include "signed_in_client.h"

#include <QJsonArray>
#include <QTemporaryDir>
#include <QTest>
#include <QUrlQuery>

#include <memory>

using namespace corvella;

namespace {

// Sends through the plain client and remembers every URL, so a test can tell which requests were made.
class RecordingHttpClient : public HttpClient
{
public:
    QNetworkReply *send(HttpRequest request) override
    {
        urls.append(request.request.url());
        return m_inner.send(std::move(request));
    }
    int count(const QString &table) const
    {
        int n = 0;
        for (const QUrl &url : urls)
            n += url.path().endsWith(QLatin1Char('/') + table) ? 1 : 0;
        return n;
    }
    QList<QUrl> urls;

private:
    NetworkHttpClient m_inner;
};

using test::newId;

} // namespace

// The folders repository against the stand-in backend: folder rows mirrored into the cache entry, offline
// changes queued and replayed by the outbox drainer, notes moved in slices and counted.
class TestFoldersRepository : public QObject
{
    Q_OBJECT

private:
    test::BackendFixture m_backend;
    std::shared_ptr<RecordingHttpClient> m_http = std::make_shared<RecordingHttpClient>();
    std::unique_ptr<BackendClient> m_client;
    QString m_userId;
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<LocalCacheDb> m_cache;
    std::unique_ptr<OfflineWriter> m_writer;
    std::unique_ptr<FoldersRepository> m_repo;
    int m_hookCalls = 0;

    QStringList storeNotes(int count, const QJsonValue &folderId = QJsonValue::Null)
    {
        QJsonArray rows;
        for (int i = 0; i < count; ++i)
            rows.append(QJsonObject{{"title", QStringLiteral("Note %1").arg(i)}, {"folder_id", folderId}});
        const QJsonArray stored = awaitTask(m_client->from("notes").insert(rows).select().execute()).rows();
        awaitTask(m_cache->upsertNotes(stored));
        QStringList ids;
        for (const QJsonValue &row : stored)
            ids.append(row.toObject().value("id").toString());
        return ids;
    }

    QJsonArray serverFolders()
    {
        return awaitTask(m_client->from("folders").select().order("sort_order", OrderOptions{true, std::nullopt, {}}).execute()).rows();
    }

    std::optional<QJsonArray> cachedFolders() { return awaitTask(m_repo->cachedRows()); }

    QList<OutboxOp> pending() { return awaitTask(m_cache->outbox().pendingOps(m_userId)); }

    void cutConnection(int requests)
    {
        QVERIFY(m_backend.injectFault(QJsonObject{{"table", "folders"}, {"drop", "before"}, {"count", requests}}));
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_backend.start());
        m_client = test::signedInClient(m_backend, QStringLiteral("ada@example.com"), m_userId, m_http);
        QVERIFY(!m_userId.isEmpty());
    }

    void init()
    {
        QVERIFY(m_backend.clearFaults());
        test::clearTables(*m_client, {"notes", "folders"});
        m_dir = std::make_unique<QTemporaryDir>();
        m_cache = std::make_unique<LocalCacheDb>(m_dir->path());
        m_writer = std::make_unique<OfflineWriter>(m_client.get(), m_cache.get());
        m_repo = std::make_unique<FoldersRepository>(m_client.get(), m_cache.get(), m_writer.get());
        m_hookCalls = 0;
        m_writer->setOnOutboxChanged([this] { ++m_hookCalls; });
        m_http->urls.clear();
    }

    void cleanup()
    {
        m_repo.reset();
        m_writer.reset();
        m_cache.reset();
        m_dir.reset();
    }

    void cleanupTestCase() { m_client.reset(); }

    void onlineChangesAreMirroredIntoTheCache()
    {
        // GIVEN a fetched (empty) folder list
        QVERIFY(awaitTask(m_repo->fetchAll()).isEmpty());
        QCOMPARE(cachedFolders(), std::optional<QJsonArray>(QJsonArray()));

        // WHEN two folders are created, one renamed and the order saved
        const Folder work = awaitTask(m_repo->create("  Work  ", QStringLiteral("slate"), QStringLiteral("folder"), 2, m_userId));
        const Folder home = awaitTask(m_repo->create("Home", std::nullopt, std::nullopt, 1, m_userId));
        QCOMPARE(work.name(), QStringLiteral("Work"));
        const Folder renamed = awaitTask(m_repo->update(work.id(), QJsonObject{{"name", "Job"}, {"color", QJsonValue::Null}, {"icon", "star"}}));
        QCOMPARE(renamed.name(), QStringLiteral("Job"));
        QVERIFY(!renamed.color());
        awaitTask(m_repo->reorder({renamed.copyWith({.sortOrder = 0}), home.copyWith({.sortOrder = 5})}));

        // THEN the server and the cache entry agree, in sort order, and nothing was queued
        const QJsonArray server = serverFolders();
        QCOMPARE(server.size(), 2);
        QCOMPARE(server.at(0).toObject().value("name").toString(), QStringLiteral("Job"));
        QCOMPARE(server.at(1).toObject().value("sort_order").toInt(), 5);
        const std::optional<QJsonArray> cached = cachedFolders();
        QVERIFY(cached);
        QCOMPARE(*cached, server);
        QVERIFY(pending().isEmpty());
        QCOMPARE(m_hookCalls, 0);
    }

    void updatingAFolderTheServerLacksFails()
    {
        const QString id = newId();
        try {
            awaitTask(m_repo->update(id, QJsonObject{{"name", "Gone"}}));
            QFAIL("the update should fail");
        } catch (const FoldersRepositoryError &error) {
            QCOMPARE(QString::fromStdString(error.what()), QStringLiteral("Folder %1 no longer exists").arg(id));
        }
        QVERIFY(pending().isEmpty());
    }

    void deletingAFolderUnfilesItsNotes()
    {
        // GIVEN a folder with two notes, and one other note, all cached
        const Folder work = awaitTask(m_repo->create("Work", std::nullopt, std::nullopt, 1, m_userId));
        awaitTask(m_repo->fetchAll());
        const QStringList filed = storeNotes(2, work.id());
        storeNotes(1);

        // WHEN the folder is deleted
        awaitTask(m_repo->remove(work.id()));

        // THEN it is gone from server and cache, and its notes read as unfiled in both
        QVERIFY(serverFolders().isEmpty());
        QCOMPARE(cachedFolders(), std::optional<QJsonArray>(QJsonArray()));
        const QList<std::optional<QString>> cachedIds = awaitTask(m_repo->cachedNoteFolderIds());
        QCOMPARE(cachedIds, (QList<std::optional<QString>>{std::nullopt, std::nullopt, std::nullopt}));
        QCOMPARE(awaitTask(m_repo->fetchNoteFolderIds()), cachedIds);
    }

    void offlineChangesQueueAndReplay()
    {
        // GIVEN a cached folder that the server holds, and no connection to the folders table
        const Folder old = awaitTask(m_repo->create("Old", std::nullopt, std::nullopt, 1, m_userId));
        awaitTask(m_repo->fetchAll());
        const QStringList filed = storeNotes(2, old.id());
        cutConnection(3);

        // WHEN a folder is created, the old one renamed, then deleted
        const Folder created = awaitTask(m_repo->create(" Trip ", QStringLiteral("teal"), std::nullopt, 2, m_userId));
        const Folder renamed = awaitTask(m_repo->update(old.id(), QJsonObject{{"name", "Older"}, {"color", "red"}, {"icon", "box"}}));
        QCOMPARE(renamed.name(), QStringLiteral("Older"));
        QCOMPARE(renamed.sortOrder(), 1);
        awaitTask(m_repo->remove(old.id()));

        // THEN each change is queued with its payload, the cache shows the result at once, and the server
        // has not seen any of it
        const QList<OutboxOp> ops = pending();
        QCOMPARE(ops.size(), 3);
        QCOMPARE(ops.at(0).entity, QStringLiteral("folder"));
        QCOMPARE(ops.at(0).op, QStringLiteral("upsert"));
        QCOMPARE(ops.at(0).noteId, created.id());
        QVERIFY(!ops.at(0).payload.contains("created_at"));
        QCOMPARE(ops.at(0).payload.value("name").toString(), QStringLiteral("Trip"));
        QCOMPARE(ops.at(1).op, QStringLiteral("update"));
        QCOMPARE(ops.at(1).payload, (QJsonObject{{"name", "Older"}, {"color", "red"}, {"icon", "box"}}));
        QCOMPARE(ops.at(2).op, QStringLiteral("delete"));
        QCOMPARE(ops.at(2).payload, QJsonObject());
        QCOMPARE(m_hookCalls, 3);
        const std::optional<QJsonArray> cached = cachedFolders();
        QVERIFY(cached);
        QCOMPARE(cached->size(), 1);
        QCOMPARE(cached->at(0).toObject().value("id").toString(), created.id());
        QCOMPARE(awaitTask(m_repo->cachedNoteFolderIds()), (QList<std::optional<QString>>{std::nullopt, std::nullopt}));
        QCOMPARE(serverFolders().size(), 1);

        // WHEN the outbox drains
        OutboxDrainer drainer(m_client.get(), m_cache.get(), OutboxReplayers{registerFoldersOutboxReplayers});
        QVERIFY(awaitTask(drainer.drain()));

        // THEN the server holds only the new folder, and the old folder's notes are unfiled there too
        const QJsonArray server = serverFolders();
        QCOMPARE(server.size(), 1);
        QCOMPARE(server.at(0).toObject().value("id").toString(), created.id());
        QCOMPARE(server.at(0).toObject().value("name").toString(), QStringLiteral("Trip"));
        QCOMPARE(awaitTask(m_repo->fetchNoteFolderIds()), (QList<std::optional<QString>>{std::nullopt, std::nullopt}));
    }

    void offlineCreateStartsTheCacheEntry()
    {
        cutConnection(1);
        const Folder created = awaitTask(m_repo->create("Trip", std::nullopt, std::nullopt, 1, m_userId));
        QVERIFY(qAbs(created.createdAt().usecsSinceEpoch() - Timestamp::now().usecsSinceEpoch()) < 60LL * 1000 * 1000);
        const std::optional<QJsonArray> cached = cachedFolders();
        QVERIFY(cached);
        QCOMPARE(cached->size(), 1);
        QVERIFY(cached->at(0).toObject().contains("created_at"));
    }

    void permanentFailuresAreRaisedAndNotQueued()
    {
        QVERIFY(m_backend.injectFault(QJsonObject{{"table", "folders"}, {"status", 400}, {"body", QJsonObject{{"message", "bad"}}}, {"count", 1}}));
        QVERIFY_THROWS_EXCEPTION(std::exception, awaitTask(m_repo->create("Trip", std::nullopt, std::nullopt, 1, m_userId)));
        QVERIFY(pending().isEmpty());
        QVERIFY(!cachedFolders());
    }

    void movesNotesInSlicesOfAHundred()
    {
        // GIVEN 250 unfiled notes and a folder
        const Folder target = awaitTask(m_repo->create("Target", std::nullopt, std::nullopt, 1, m_userId));
        const QStringList ids = storeNotes(250);
        m_http->urls.clear();

        // WHEN they are moved into the folder
        awaitTask(m_repo->moveNotes(ids, target.id()));

        // THEN three requests went out, and the server and the cache file them all there
        QCOMPARE(m_http->count("notes"), 3);
        const QList<std::optional<QString>> expected(250, target.id());
        QCOMPARE(awaitTask(m_repo->fetchNoteFolderIds()), expected);
        QCOMPARE(awaitTask(m_repo->cachedNoteFolderIds()), expected);
        QCOMPARE(awaitTask(m_repo->cachedFolderCounts()), FolderCounts::fromFolderIds(expected, false));

        // AND moving them back to unfiled works the same way
        awaitTask(m_repo->moveNotes(ids.mid(0, 10), std::nullopt));
        const FolderCounts counts = FolderCounts::fromFolderIds(awaitTask(m_repo->fetchNoteFolderIds()), true);
        QCOMPARE(counts.unfiled(), 10);
        QCOMPARE(counts.forFolder(target.id()), 240);
    }

    void moveRefusesIdsThatAreNotUuids()
    {
        const QStringList ids = storeNotes(1);
        m_http->urls.clear();
        QVERIFY_THROWS_EXCEPTION(InvalidRequestError, awaitTask(m_repo->moveNotes({ids.at(0), QStringLiteral("x),id.neq.(0")}, std::nullopt)));
        QCOMPARE(m_http->count("notes"), 0);
    }

    void countsAllNotesInPagesOfAThousand()
    {
        storeNotes(1000);
        m_http->urls.clear();
        QCOMPARE(awaitTask(m_repo->fetchNoteFolderIds()).size(), 1000);
        QCOMPARE(m_http->count("notes"), 2);
    }
};

QTEST_GUILESS_MAIN(TestFoldersRepository)
#include "tst_folders_repository.moc"
