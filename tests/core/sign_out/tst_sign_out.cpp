/*
 * Follows a user's local data through sign-out and the next sign-in, in a SignOutWorld that holds
 * the database, boxes, keychain, folders and recorded hook calls. Sign-out either clears unsent
 * work or keeps it and writes the user's id to the keychain. At the next sign-in settleKeptWork
 * compares that id with the new user, resumes or deletes the work, and forgets the id. The tests
 * plant work first, run one of these steps, then check each store separately. The last test covers
 * the count that tells whether anything is unsent.
 */
#include "core/sign_out/kept_work.h"
#include "core/sign_out/sign_out.h"

#include "sign_out_fixture.h"

#include <QTest>

using namespace corvella;
using namespace corvella::test;

namespace {

// Stands for a provider of a feature that holds the user's notes.
class NotesState : public QObject
{
};
// Gives the tests a provider of their own, so they can check that sign-out drops a feature's state
// from the scope.
const Provider<NotesState> notesProvider{"notesProvider", [](ProviderScope &) { return std::make_unique<NotesState>(); }};

// Runs the sign-out and tells whether it reported that the server was not told.
bool signOutFailed(SignOutWorld &world, bool keepPendingWork)
{
    // Only BackendSignOutError is turned into a result. Another exception leaves this helper and
    // fails the test, so a broken local step cannot pass for an unreachable server.
    try {
        awaitTask(signOutAndClearAll(world.scope, keepPendingWork));
        return false;
    } catch (const BackendSignOutError &) {
        return true;
    }
}

} // namespace

class TestSignOut : public QObject
{
    Q_OBJECT

private slots:
    void signOutWithoutKeepingClearsTheUsersData()
    {
        // GIVEN a signed-in user with unsent work everywhere, and an unreachable server
        SignOutWorld world(userA);
        world.addUnsentWork(userA);
        // An id left from an earlier sign-out, for another user. A sign-out that keeps nothing
        // must remove it too, or the next sign-in would act on work that is gone.
        world.keychain->setItem("auth_kept_work_uid", userB);
        // Reading the provider puts an instance in the scope; without it the exists() check at the
        // end would prove nothing.
        world.scope.read(notesProvider);

        // WHEN signing out THEN the local data is gone even though the server could not be told
        QVERIFY(signOutFailed(world, false));
        // The list also fixes the order of the steps. "audio" appears only when work is not kept.
        QCOMPARE(world.hooks.calls, (QStringList{"push", "reminders", "audio"}));
        QCOMPARE(awaitTask(world.db().outbox().pendingOpCount(userA)), 0);
        QVERIFY(!awaitTask(world.db().getEntry("app_config_raw")));
        // The dropped edit for this note is expected to outlive the sign-out, unlike the outbox
        // row and the app_config_raw entry.
        QCOMPARE(awaitTask(world.db().droppedEdits().forNote("n1", userA)).size(), 1);
        QCOMPARE(QDir(world.documents() + "/voice_memos").entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList{});
        QCOMPARE(QDir(world.documents() + "/pending_text_notes").entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList{});
        QCOMPARE(QDir(world.temporary()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList{});
        QCOMPARE(world.boxCount(backgroundUploadsBoxName), 0);
        QCOMPARE(world.boxCount(recentSearchesBoxName), 0);
        QCOMPARE(world.keptUid(), std::nullopt);
        QVERIFY(!world.scope.exists(notesProvider));
        // The session must be gone both from the running client and from storage; a stored one
        // could be restored at the next start.
        QVERIFY(!world.client().auth().currentSession());
        QVERIFY(!world.sessionStorage->stored());
    }

    // Keeping work is selective: what was never sent stays, while data such as waveforms and
    // recent searches is cleared as in a full sign-out.
    void signOutKeepingPendingWorkKeepsItForTheSameUser()
    {
        SignOutWorld world(userA);
        world.addUnsentWork(userA);

        QVERIFY(signOutFailed(world, true));

        QCOMPARE(world.hooks.calls, (QStringList{"push", "reminders"}));
        // The missing "audio" call and the unchanged byte count together show that the audio store
        // was left alone.
        QCOMPARE(world.hooks.audioBytes, 1024);
        QCOMPARE(awaitTask(world.db().outbox().pendingOpCount(userA)), 1);
        QCOMPARE(awaitTask(world.scope.read(pendingTextNotesProvider).list(userA)).size(), 1);
        QVERIFY(QFileInfo::exists(world.documents() + "/voice_memos/memo.m4a"));
        QVERIFY(!QFileInfo::exists(world.documents() + "/note_waveforms/w.json"));
        // Of the temporary entries planted by the world, only the recording is spared.
        QCOMPARE(QDir(world.temporary()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList{"rec_1.m4a"});
        QCOMPARE(world.boxCount(backgroundUploadsBoxName), 1);
        QCOMPARE(world.boxCount(recentSearchesBoxName), 0);
        // The id ties the kept work to its owner; the next sign-in decides from it whether to
        // resume or delete.
        QCOMPARE(world.keptUid(), std::optional<QString>(userA));
        QVERIFY(!world.client().auth().currentSession());
    }

    void keepingWhileNobodyIsSignedInStoresNoKeptId()
    {
        // Keeping is asked for, but there is no user to keep work for. The old id of user B must
        // be removed, not left standing as if it described this sign-out.
        SignOutWorld world(std::nullopt);
        world.keychain->setItem("auth_kept_work_uid", userB);

        // No session: nothing to tell the server, so nothing fails.
        QVERIFY(!signOutFailed(world, true));
        QCOMPARE(world.keptUid(), std::nullopt);
    }

    void aFailingStepDoesNotStopTheOthers_data()
    {
        QTest::addColumn<QString>("failing");
        QTest::newRow("push") << "push";
        QTest::newRow("reminders") << "reminders";
        QTest::newRow("audio") << "audio";
    }

    void aFailingStepDoesNotStopTheOthers()
    {
        QFETCH(QString, failing);
        SignOutWorld world(userA);
        world.addUnsentWork(userA);
        // The named hook fails when called, yet its name is still expected in the call list,
        // followed by the later steps.
        world.hooks.failing.insert(failing);

        // The result must still be the server's error: a failing hook may neither end the sign-out
        // early nor replace that error with its own.
        QVERIFY(signOutFailed(world, false));

        QCOMPARE(world.hooks.calls, (QStringList{"push", "reminders", "audio"}));
        QCOMPARE(awaitTask(world.db().outbox().pendingOpCount(userA)), 0);
        QVERIFY(!QFileInfo::exists(world.temporary() + "/rec_1.m4a"));
        QVERIFY(!world.client().auth().currentSession());
    }

    void settlementAtTheNextSignIn_data()
    {
        QTest::addColumn<QString>("keptFor"); // empty: nothing kept
        QTest::addColumn<int>("action");
        QTest::addColumn<bool>("workRemains");
        QTest::addColumn<QStringList>("calls");

        // Without a kept id the work is left as it is and no hook runs. With user A's id the work
        // stays and "reconcile" is called. With user B's id the work is deleted, which includes
        // the "audio" step.
        QTest::newRow("none") << QString() << int(KeptWorkAction::none) << true << QStringList{};
        QTest::newRow("drain") << userA << int(KeptWorkAction::drain) << true
                               << QStringList{"reconcile"};
        QTest::newRow("wipe") << userB << int(KeptWorkAction::wipe) << false
                              << QStringList{"audio"};
    }

    void settlementAtTheNextSignIn()
    {
        QFETCH(QString, keptFor);
        const std::optional<QString> kept = keptFor.isEmpty() ? std::nullopt : std::optional<QString>(keptFor);
        QFETCH(int, action);
        QFETCH(bool, workRemains);
        QFETCH(QStringList, calls);

        // GIVEN work kept on the device, and the id it was kept for
        SignOutWorld world(std::nullopt);
        // With nothing kept, the work is planted for user A, so that row shows that work without a
        // kept id survives the sign-in.
        world.addUnsentWork(kept.value_or(userA));
        if (kept)
            world.keychain->setItem("auth_kept_work_uid", *kept);
        QObject listener;

        // WHEN user A signs in
        const KeptWorkAction taken = awaitTask(settleKeptWork(world.scope, userA, &listener));

        // THEN the same account resumes its work and another account's work is deleted
        QCOMPARE(int(taken), action);
        QCOMPARE(world.hooks.calls, calls);
        QCOMPARE(world.keptUid(), std::nullopt);
        // The outbox is counted for the user the work was planted for. In the wipe row that is
        // user B; counting for user A would give 0 even if nothing had been deleted.
        const QString owner = kept.value_or(userA);
        QCOMPARE(awaitTask(world.db().outbox().pendingOpCount(owner)) > 0, workRemains);
        QCOMPARE(world.boxCount(backgroundUploadsBoxName) > 0, workRemains);
        QCOMPARE(QFileInfo::exists(world.temporary() + "/rec_1.m4a"), workRemains);
        QCOMPARE(QFileInfo::exists(world.documents() + "/voice_memos/memo.m4a"), workRemains);
    }

    // Here the sign-out itself writes the id that the settlement reads, whereas the other tests
    // put it in the keychain by hand. This catches the two sides using different keys.
    void keptIdWrittenAtSignOutIsReadAtSignIn()
    {
        // GIVEN user A signed out keeping work
        SignOutWorld world(userA);
        world.addUnsentWork(userA);
        QVERIFY(signOutFailed(world, true));
        QCOMPARE(awaitTask(readKeptWorkUid(*world.keychain)), std::optional<QString>(userA));

        // WHEN A signs in again THEN the work stays and the kept id is forgotten
        QObject listener;
        QCOMPARE(awaitTask(settleKeptWork(world.scope, userA, &listener)), KeptWorkAction::drain);
        // The id is dropped once settled, so a later sign-in does not act on it again.
        QCOMPARE(awaitTask(readKeptWorkUid(*world.keychain)), std::nullopt);
        QCOMPARE(awaitTask(world.db().outbox().pendingOpCount(userA)), 1);
    }

    void unsentWorkCounts_data()
    {
        QTest::addColumn<QString>("setUp");
        QTest::addColumn<bool>("withUser");
        QTest::addColumn<bool>("any");

        QTest::newRow("nothing") << "" << true << false;
        QTest::newRow("outbox row") << "outbox" << true << true;
        // Outbox rows are counted per user, so without an id the row is not seen. Queued uploads
        // have no such condition and count even with nobody given.
        QTest::newRow("outbox row without user id") << "outbox" << false << false;
        QTest::newRow("queued upload") << "upload" << false << true;
        QTest::newRow("audio store bytes") << "audio" << true << true;
        // A store that cannot be read counts as holding nothing, instead of making the whole count
        // fail.
        QTest::newRow("unreadable audio store") << "audio unreadable" << true << false;
        QTest::newRow("recording entry on disk") << "chunks" << true << true;
        QTest::newRow("recording running") << "recording" << true << true;
    }

    void unsentWorkCounts()
    {
        QFETCH(QString, setUp);
        QFETCH(bool, withUser);
        QFETCH(bool, any);

        SignOutWorld world(userA);
        if (setUp == "outbox")
            awaitTask(world.db().outbox().enqueueOp("n1", "update", QJsonObject{}, userA));
        if (setUp == "upload")
            awaitTask(awaitTask(world.scope.read(boxStoreProvider).openBox(backgroundUploadsBoxName))->put("u", 1));
        // Matches both audio rows, so the unreadable store holds 10 bytes as well. Its expected
        // false then comes from the failed read, not from an empty store.
        if (setUp.startsWith("audio"))
            world.hooks.audioBytes = 10;
        if (setUp == "audio unreadable")
            world.hooks.failing.insert("audioBytes");
        if (setUp == "chunks")
            writeFile(world.temporary() + "/chunks_7/part0.m4a");
        // No file is written here: a recording still running must count before anything of it is
        // on disk.
        if (setUp == "recording")
            world.recording->setBusy(true);

        const UnsentWork work = awaitTask(countUnsentWork(world.scope, withUser ? std::optional(userA) : std::nullopt));
        QCOMPARE(work.any(), any);
    }
};

QTEST_GUILESS_MAIN(TestSignOut)
#include "tst_sign_out.moc"
