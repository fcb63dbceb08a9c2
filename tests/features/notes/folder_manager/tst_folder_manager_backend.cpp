#include "await_task.h"
#include "backend_client/backend_client.h"
#include "backend_fixture.h"
#include "core/db/local_cache_db.h"
#include "core/l10n/current_app_locale.h"
#include "core/session/session_providers.h"
#include "core/sync/offline_writer.h"
#include "domain/folders/state/folders_notifier.h"
#include "domain/notes/data/notes_repository.h"
#include "folder_state_fixture.h"
#include "features/notes/folder_manager/folder_manage_sheet_state.h"
#include "features/notes/folder_manager/move_to_folder_sheet_state.h"
#include "signed_in_client.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace corvella;

// The folder manager and the move sheet over the real folder state and the stand-in backend: what a reorder
// stores or puts back, what deleting a folder does to its notes, and where a looked-up note is filed.
class TestFolderManagerBackend : public QObject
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

    FolderManageActions manageActions()
    {
        FoldersNotifier *folders = &m_state->folders;
        FolderManageActions actions;
        actions.folders = [folders] { return folders->folders().value_or(QList<Folder>()); };
        actions.reorder = [folders](int oldIndex, int newIndex) { return folders->reorderFolders(oldIndex, newIndex); };
        actions.remove = [folders](QString id) { return folders->deleteFolder(std::move(id)); };
        actions.networkStatus = [] { return NetworkStatus::online; };
        return actions;
    }

    MoveToFolderActions moveActions()
    {
        FoldersNotifier *folders = &m_state->folders;
        NotesRepository *notes = &m_state->notes;
        MoveToFolderActions actions;
        actions.move = [folders](QStringList ids, std::optional<QString> target) {
            return folders->moveNotes(std::move(ids), std::move(target));
        };
        actions.lookUp = [notes](QString id) -> QCoro::Task<std::optional<NoteFiling>> {
            QCoro::Task<std::optional<Note>> fetching = notes->fetchOneOrCached(std::move(id));
            const std::optional<Note> note = co_await std::move(fetching);
            if (!note)
                co_return std::nullopt;
            co_return NoteFiling{note->folderId()};
        };
        actions.networkStatus = [] { return NetworkStatus::online; };
        return actions;
    }

    QStringList makeFolders(const QStringList &names)
    {
        QStringList ids;
        for (const QString &name : names)
            ids.append(awaitTask(m_state->folders.createFolder(name, std::nullopt, std::nullopt)).id());
        return ids;
    }

    QString storeNote(const QJsonValue &folderId)
    {
        const QJsonArray stored = awaitTask(
            m_client->from("notes").insert(QJsonArray{QJsonObject{{"title", "A note"}, {"folder_id", folderId}}}).select().execute()).rows();
        return stored.first().toObject().value("id").toString();
    }

    // The folders as the backend holds them: name and sort order, in that order.
    QStringList storedOrder()
    {
        const auto reply = m_backend.request("GET", "/rest/v1/folders?select=*&order=sort_order", {}, m_backend.serviceKey());
        QStringList order;
        for (const QJsonValue &row : reply.array())
            order.append(row.toObject().value("name").toString() + QLatin1Char(':')
                         + QString::number(row.toObject().value("sort_order").toInt()));
        return order;
    }

    QJsonValue storedFolderOf(const QString &noteId)
    {
        const auto reply = m_backend.request("GET", "/rest/v1/notes?select=folder_id&id=eq." + noteId, {}, m_backend.serviceKey());
        return reply.array().first().toObject().value("folder_id");
    }

    QStringList shownOrder()
    {
        QStringList names;
        for (const Folder &folder : m_state->folders.folders().value_or(QList<Folder>()))
            names.append(folder.name());
        return names;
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
        setCurrentAppLocale(QStringLiteral("en"));
        QVERIFY(m_backend.clearFaults());
        test::clearTables(*m_client, {"notes", "folders"});
        m_state = std::make_unique<FolderState>(*m_client, *m_currentUser);
        awaitTask(m_state->folders.built());
    }

    void cleanup() { m_state.reset(); }

    void cleanupTestCase()
    {
        m_currentUser.reset();
        m_authState.reset();
        m_client.reset();
    }

    void draggingTheFirstFolderToTheEndStoresTheNewOrder()
    {
        // GIVEN three folders
        makeFolders({"Work", "Home", "Ideas"});
        FolderManageSheetState state(manageActions());

        // WHEN the first is dropped at the end
        awaitTask(state.reorder(0, 2));

        // THEN the backend numbers them from 0 in the new order, and the sheet says so
        QCOMPARE(storedOrder(), (QStringList{"Home:0", "Ideas:1", "Work:2"}));
        QCOMPARE(shownOrder(), (QStringList{"Home", "Ideas", "Work"}));
        QCOMPARE(state.messages()->successText(), QStringLiteral("Folder order saved"));
    }

    void refusedReorderPutsTheOldOrderBack()
    {
        // GIVEN three folders and a backend that refuses folder writes
        makeFolders({"Work", "Home", "Ideas"});
        QVERIFY(m_backend.injectFault(QJsonObject{{"table", "folders"}, {"status", 500}, {"count", -1}}));
        FolderManageSheetState state(manageActions());

        // WHEN the first is dropped at the end
        awaitTask(state.reorder(0, 2));

        // THEN the list is back as it was and the banner says the order was not saved, and why
        QCOMPARE(shownOrder(), (QStringList{"Work", "Home", "Ideas"}));
        const QString lead = QStringLiteral("The new order wasn't saved. ");
        QVERIFY2(state.messages()->errorText().startsWith(lead), qPrintable(state.messages()->errorText()));
        QVERIFY(state.messages()->errorText().size() > lead.size());
        QVERIFY(m_backend.clearFaults());
        // New folders are numbered from 1; nothing was renumbered.
        QCOMPARE(storedOrder(), (QStringList{"Work:1", "Home:2", "Ideas:3"}));
    }

    void deletingAFolderUnfilesItsNote()
    {
        // GIVEN a folder holding one note, counted on the server
        const QString work = makeFolders({"Work"}).first();
        const QString note = storeNote(work);
        awaitTask(m_state->counts.refresh());
        QVERIFY(m_state->counts.counts()->exact());
        const FolderDeleteConfirmation asked = folderDeleteConfirmation(QStringLiteral("Work"), m_state->counts.counts()->forFolder(work));
        QCOMPARE(asked.message, QStringLiteral("Only the folder is deleted. Its 1 note is kept and moves to Unfiled."));

        // WHEN it is deleted
        FolderManageSheetState state(manageActions());
        awaitTask(state.remove(work, QStringLiteral("Work")));

        // THEN the note is kept, unfiled, and the sheet says the folder went
        QVERIFY(storedFolderOf(note).isNull());
        QVERIFY(shownOrder().isEmpty());
        QCOMPARE(state.messages()->successText(), QStringLiteral("Deleted \"Work\""));
    }

    void noteNotLoadedIsMarkedThenMoved()
    {
        // GIVEN a note in Ideas that no list holds
        const QStringList ids = makeFolders({"Work", "Ideas"});
        const QString note = storeNote(ids.at(1));
        MoveToFolderSheetState state({note}, moveActions());
        QCOMPARE(state.markedKey(), QString());

        // WHEN its folder is looked up
        awaitTask(state.resolveCurrentFolder());

        // THEN Ideas is marked, and moving it to Work stores that
        QCOMPARE(state.markedKey(), ids.at(1));
        QList<std::optional<MoveToFolderResult>> results;
        connect(&state, &MoveToFolderSheetState::finished, this, [&results](const auto &result) { results.append(result); });
        awaitTask(state.move(ids.at(0), ids.at(0), QStringLiteral("Work")));
        QCOMPARE(storedFolderOf(note).toString(), ids.at(0));
        QCOMPARE(results.size(), 1);
        QCOMPARE(state.toastText(*results.first()), QStringLiteral("Moved to Work"));
    }
};

QTEST_GUILESS_MAIN(TestFolderManagerBackend)
#include "tst_folder_manager_backend.moc"
