#include "await_task.h"
#include "backend_client/backend_client.h"
#include "backend_fixture.h"
#include "core/db/local_cache_db.h"
#include "core/session/session_providers.h"
#include "core/sync/offline_writer.h"
#include "core/sync/outbox_drainer.h"
#include "domain/folders/data/folders_outbox.h"
#include "domain/folders/state/folders_notifier.h"
#include "domain/notes/data/notes_repository.h"
#include "folder_state_fixture.h"
#include "features/notes/folder_sheets/folder_edit_sheet_state.h"
#include "signed_in_client.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace corvella;

// The edit sheet over the real folder state and the stand-in backend: what a new folder stores, that an
// unchanged rename sends nothing, and that a folder made offline closes the sheet and arrives later.
class TestFolderEditSheetBackend : public QObject
{
    Q_OBJECT

private:
    using FolderState = test::FolderStateFixture;

    test::BackendFixture m_backend;
    std::unique_ptr<BackendClient> m_client;
    QString m_userId;
    std::unique_ptr<AuthStateNotifier> m_authState;
    std::unique_ptr<CurrentUserNotifier> m_currentUser;
    std::unique_ptr<FolderState> m_state;
    FoldersNotifier *m_folders = nullptr;
    int m_renames = 0;

    FolderEditActions actions()
    {
        FolderEditActions actions;
        actions.create = [this](QString name, QString color, QString icon) {
            return m_folders->createFolder(std::move(name), std::move(color), std::move(icon));
        };
        actions.rename = [this](QString id, QString name, QString color, QString icon) {
            ++m_renames;
            return m_folders->renameFolder(std::move(id), std::move(name), std::move(color), std::move(icon));
        };
        actions.networkStatus = [] { return NetworkStatus::online; };
        return actions;
    }

    // The folders as the backend holds them, read with the service key.
    QJsonArray storedFolders()
    {
        const auto reply = m_backend.request("GET", "/rest/v1/folders?select=*&order=sort_order", {}, m_backend.serviceKey());
        return reply.array();
    }

    std::optional<Folder> save(FolderEditSheetState &state)
    {
        QSignalSpy finished(&state, &FolderEditSheetState::finished);
        awaitTask(state.submit());
        if (finished.count() != 1)
            return std::nullopt;
        return finished.first().first().value<std::optional<Folder>>();
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_backend.start());
        m_client = test::signedInClient(m_backend, QStringLiteral("ada@example.com"), m_userId);
        QVERIFY(!m_userId.isEmpty());
        m_authState = std::make_unique<AuthStateNotifier>(m_client->auth());
        m_currentUser = std::make_unique<CurrentUserNotifier>(*m_authState);
    }

    void init()
    {
        QVERIFY(m_backend.clearFaults());
        test::clearTables(*m_client, {"folders"});
        m_state = std::make_unique<FolderState>(*m_client, *m_currentUser);
        m_folders = &m_state->folders;
        awaitTask(m_folders->built());
        m_renames = 0;
    }

    void cleanup()
    {
        m_folders = nullptr;
        m_state.reset();
    }

    void cleanupTestCase()
    {
        m_currentUser.reset();
        m_authState.reset();
        m_client.reset();
    }

    void createStoresTheChosenStyleThenAnUnchangedRenameSendsNothing()
    {
        // GIVEN a folder already there
        awaitTask(m_folders->createFolder(QStringLiteral("Home"), QStringLiteral("sky"), QStringLiteral("heart")));

        // WHEN "Work" is made in amber with the briefcase
        FolderEditSheetState create(std::nullopt, actions());
        create.setName(QStringLiteral("Work"));
        create.chooseColor(QStringLiteral("amber"));
        create.chooseIcon(QStringLiteral("briefcase"));
        const std::optional<Folder> work = save(create);

        // THEN the sheet returns it and the backend stores it after the first folder
        QVERIFY(work.has_value());
        QCOMPARE(work->name(), QStringLiteral("Work"));
        const QJsonArray rows = storedFolders();
        QCOMPARE(rows.size(), 2);
        const QJsonObject row = rows.at(1).toObject();
        QCOMPARE(row.value("id").toString(), work->id());
        QCOMPARE(row.value("name").toString(), QStringLiteral("Work"));
        QCOMPARE(row.value("color").toString(), QStringLiteral("amber"));
        QCOMPARE(row.value("icon").toString(), QStringLiteral("briefcase"));
        QCOMPARE(row.value("sort_order").toInt(), rows.at(0).toObject().value("sort_order").toInt() + 1);

        // AND renaming it to "Work " with the same style closes with nothing and writes nothing
        QVERIFY(m_backend.injectFault(QJsonObject{{"table", "folders"}, {"status", 500}, {"count", -1}}));
        FolderEditSheetState rename(*work, actions());
        rename.setName(QStringLiteral("Work "));
        QSignalSpy finished(&rename, &FolderEditSheetState::finished);
        awaitTask(rename.submit());
        QCOMPARE(finished.count(), 1);
        QVERIFY(!finished.first().first().value<std::optional<Folder>>().has_value());
        QCOMPARE(m_renames, 0);
    }

    void folderMadeOfflineArrivesAfterTheDrain()
    {
        // GIVEN a network that drops every folder request
        QVERIFY(m_backend.injectFault(QJsonObject{{"table", "folders"}, {"drop", "before"}, {"count", -1}}));

        // WHEN a folder is made
        FolderEditSheetState create(std::nullopt, actions());
        create.setName(QStringLiteral("Trip"));
        const std::optional<Folder> trip = save(create);

        // THEN the sheet closes with it as usual, and it reaches the backend once the queue drains
        QVERIFY(trip.has_value());
        QVERIFY(create.errorText().isEmpty());
        QCOMPARE(storedFolders().size(), 0);
        QVERIFY(m_backend.clearFaults());
        OutboxDrainer drainer(m_client.get(), &m_state->cache, OutboxReplayers{registerFoldersOutboxReplayers});
        QVERIFY(awaitTask(drainer.drain()));
        const QJsonArray rows = storedFolders();
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows.at(0).toObject().value("id").toString(), trip->id());
        QCOMPARE(rows.at(0).toObject().value("name").toString(), QStringLiteral("Trip"));
    }
};

QTEST_GUILESS_MAIN(TestFolderEditSheetBackend)
#include "tst_folder_edit_sheet_backend.moc"
