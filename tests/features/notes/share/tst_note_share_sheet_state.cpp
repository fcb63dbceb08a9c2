/*
 * Drives the share sheet's state object without its QML and checks both ends of an action: the row
 * at the server, and the copied text and signals on the device. One signed-in client and one
 * provider scope, made in initTestCase, serve the whole run, while a test adds its own notes and
 * opens its own sheets. Between tests init puts the status back to online and empties the
 * clipboard record. The notes list and the keychain are not reset, so a hint dismissed in one test
 * stays dismissed for the tests after it.
 */
#include "await_task.h"
#include "backend_fixture.h"
#include "core/config/env.h"
#include "core/widgets/snack_bar_messenger.h"
#include "core/widgets/app_toast.h"
#include "features/notes/share/note_share_sheet_state.h"
#include "keychain/in_memory_keychain_store.h"
#include "notes_backend_scope.h"
#include "signed_in_client.h"

#include <QJsonArray>
#include <QQmlEngine>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QTest>

using namespace corvella;

// The share sheet against the stand-in backend: the link made once and copied, stopping the share, what an
// offline device may and may not do, the busy guard, the hint flag and the sheet closing when its note
// leaves the list.
class TestNoteShareSheetState : public QObject
{
    Q_OBJECT

private:
    test::BackendFixture m_backend;
    std::unique_ptr<BackendClient> m_client;
    QString m_userId;
    QTemporaryDir m_dir;
    QTemporaryFile m_env;
    // Holds a bare pointer to m_client's object, so it must be destroyed first. Being declared
    // after m_client ensures that even when setup stops half-way and cleanup has less to do.
    std::unique_ptr<test::NotesBackendScope> m_notes;
    // This pointer and the two after it are borrowed and must not be used once m_notes is reset.
    ProviderScope *m_scope = nullptr;
    FakeShareTarget *m_target = nullptr;
    InMemoryKeychainStore *m_keychain = nullptr;

    NotesNotifier &notes() { return m_scope->read(notesProvider); }

    // A note stored at the stand-in and put in the loaded list.
    Note listedNote(const QJsonObject &columns = {})
    {
        // Given columns are laid over these defaults: a share_token alone makes a shared note that
        // still has the title "Plan" and the text "Body".
        QJsonObject row{{"title", "Plan"}, {"refined_text", "Body"}, {"transcription_mode", "simple"}};
        for (auto it = columns.begin(); it != columns.end(); ++it)
            row.insert(it.key(), it.value());
        // The list gets the row as the server returned it, so it carries the id the server knows
        // the note by. The request must succeed, because the row is dereferenced unchecked.
        const Note note = Note::fromJson(*awaitTask(m_client->from("notes").insert(row).select().single().execute()).row());
        notes().edits().insertLocal(note);
        return note;
    }

    // Asks the server and not the app's list, so a change made on the device alone can't pass for
    // a stored one. A note without a token gives JSON null.
    QJsonValue serverToken(const QString &id)
    {
        return awaitTask(m_client->from("notes").select("share_token").eq("id", id).single().execute()).row()->value("share_token");
    }

    // The id is set before attach, so the state already knows which note to look for when it gets
    // the scope. A note missing from the list makes attach itself ask for closing.
    std::unique_ptr<NoteShareSheetState> sheet(const QString &noteId)
    {
        auto state = std::make_unique<NoteShareSheetState>();
        state->setNoteId(noteId);
        state->attach(m_scope);
        return state;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_env.open());
        // WEB_BASE_URL is the start the copied links are compared with. The requests in these
        // tests go through m_client, which is made from m_backend.
        m_env.write("SUPABASE_URL=http://127.0.0.1:1\nSUPABASE_ANON_KEY=anon\nWEB_BASE_URL=https://web.example\n");
        // Env opens the file by its name, so the lines must have left the write buffer first.
        m_env.flush();
        Env::loadFrom(m_env.fileName());
        QVERIFY(m_backend.start());
        m_client = test::signedInClient(m_backend, QStringLiteral("sheet@example.com"), m_userId);
        QVERIFY(!m_userId.isEmpty());
        m_notes = std::make_unique<test::NotesBackendScope>(m_client.get(), m_dir.path());
        m_scope = m_notes->scope.get();
        m_target = m_notes->target;
        m_scope->overrideWith(keychainStoreProvider, [this](ProviderScope &) {
            auto keychain = std::make_unique<InMemoryKeychainStore>();
            m_keychain = keychain.get();
            return keychain;
        });
        // Reading the provider runs the factory above, which sets m_keychain. Without this the
        // pointer would be null until something else asked for the keychain.
        m_scope->read(keychainStoreProvider);
    }

    // Qt Test runs this before each test function. Without it a test that ended offline would
    // leave the next one unable to make a link, and the copy counts would add up.
    void init()
    {
        AppToast::overrideStatusForTesting(QStringLiteral("online"));
        m_target->copied.clear();
    }

    // The scope goes before the client it was built on.
    void cleanupTestCase()
    {
        AppToast::overrideStatusForTesting(QString());
        m_notes.reset();
        m_client.reset();
        Env::unload();
    }

    void copyLinkMintsATokenAndCopiesTheLink()
    {
        // GIVEN a listed note without a token
        const Note note = listedNote();
        auto state = sheet(note.id());
        QSignalSpy closing(state.get(), &NoteShareSheetState::closeRequested);
        QSignalSpy messages(state.get(), &NoteShareSheetState::message);
        QVERIFY(state->present());
        QVERIFY(!state->shared());
        QCOMPARE(state->primarySubtitle(), QStringLiteral("Create a public link recipients can open anywhere"));

        // WHEN "Copy link" is tapped
        awaitTask(state->copyLinkTask(nullptr));

        // THEN 32 lower-case hex digits are stored, the link is copied, the sheet closes with its message
        const QString token = serverToken(note.id()).toString();
        QVERIFY2(QRegularExpression(QStringLiteral("^[0-9a-f]{32}$")).match(token).hasMatch(), qPrintable(token));
        QCOMPARE(m_target->copied, QStringList{QStringLiteral("https://web.example/shared/") + token});
        QCOMPARE(closing.size(), 1);
        // The signal carries the kind of message first, such as "error", and its text second.
        QCOMPARE(messages.last().at(1).toString(), QStringLiteral("Link copied to clipboard"));

        // AND a sheet opened again shows the note as public, and hands out the same link, offline too
        auto again = sheet(note.id());
        // The new state has nothing but the list to learn from, so this also shows that the first
        // copy put the token into the listed note.
        QVERIFY(again->shared());
        QCOMPARE(again->primarySubtitle(), QStringLiteral("Anyone with the link can read this note"));
        // A link that exists can be copied without the server, so being offline stops the making
        // of a token but not this.
        AppToast::overrideStatusForTesting(QStringLiteral("offline"));
        awaitTask(again->copyLinkTask(nullptr));
        QCOMPARE(m_target->copied.last(), m_target->copied.first());
        QCOMPARE(serverToken(note.id()).toString(), token);
    }

    void offlineNeitherMintsNorStops()
    {
        const Note fresh = listedNote();
        const Note shared = listedNote({{"share_token", "0123456789abcdef0123456789abcdef"}});
        AppToast::overrideStatusForTesting(QStringLiteral("offline"));

        auto freshSheet = sheet(fresh.id());
        awaitTask(freshSheet->copyLinkTask(nullptr));
        QVERIFY(serverToken(fresh.id()).isNull());
        QVERIFY(m_target->copied.isEmpty());
        // The refused path must free the sheet too, or it would ignore taps once the device is
        // online again.
        QVERIFY(!freshSheet->busy());

        auto sharedSheet = sheet(shared.id());
        awaitTask(sharedSheet->stopSharingTask(nullptr));
        QCOMPARE(serverToken(shared.id()).toString(), QStringLiteral("0123456789abcdef0123456789abcdef"));
        QVERIFY(sharedSheet->shared());
    }

    void stopSharingClearsTheTokenAtTheServer()
    {
        const Note note = listedNote({{"share_token", "fedcba9876543210fedcba9876543210"}});
        auto state = sheet(note.id());
        QSignalSpy messages(state.get(), &NoteShareSheetState::message);
        QVERIFY(state->shared());

        awaitTask(state->stopSharingTask(nullptr));

        QVERIFY(serverToken(note.id()).isNull());
        QCOMPARE(messages.last().at(1).toString(), QStringLiteral("Sharing stopped. The link no longer works."));
        // A second sheet reads the note afresh, which shows the token has left the list as well as
        // the first sheet's state.
        QVERIFY(!sheet(note.id())->shared());
    }

    void aNoteGoneAtTheServerIsReportedNotCopied()
    {
        // GIVEN a listed note the server no longer has
        const Note note = listedNote();
        // Deleted through the client directly, so the app's list still has the note: the sheet
        // stays open and the request for a link finds no row to change.
        awaitTask(m_client->from("notes").remove().eq("id", note.id()).execute());
        auto state = sheet(note.id());
        QSignalSpy messages(state.get(), &NoteShareSheetState::message);

        awaitTask(state->copyLinkTask(nullptr));

        QVERIFY(m_target->copied.isEmpty());
        QCOMPARE(messages.last().at(0).toString(), QStringLiteral("error"));
        QCOMPARE(messages.last().at(1).toString(), QStringLiteral("Could not create share link. Try again."));
        QVERIFY(!state->busy());
    }

    void aSecondTapWhileBusyDoesNothing()
    {
        const Note note = listedNote();
        auto state = sheet(note.id());
        // A QCoro task starts running when it is called and goes on to its first suspension, so
        // busy is already set on the next line, before the event loop has turned.
        QCoro::Task<> first = state->copyLinkTask(nullptr);
        QVERIFY(state->busy());
        // The guard covers the other action too. Had this gone through, "Body" would be the first
        // copied text and the count would be two.
        state->copyText();
        awaitTask(state->copyLinkTask(nullptr));
        // Tasks can be moved but not copied, and this one has to be finished before the state it
        // works on is destroyed.
        awaitTask(std::move(first));
        QCOMPARE(m_target->copied.size(), 1);
        QVERIFY(m_target->copied.first().startsWith(QStringLiteral("https://web.example/shared/")));
    }

    void copyTextCopiesTheShareableText()
    {
        const Note note = listedNote();
        auto state = sheet(note.id());
        QSignalSpy messages(state.get(), &NoteShareSheetState::message);
        state->copyText();
        // The title "Plan" is not part of what is copied.
        QCOMPARE(m_target->copied, QStringList{"Body"});
        QCOMPARE(messages.last().at(1).toString(), QStringLiteral("Text copied to clipboard"));
    }

    void theHintShowsUntilDismissed()
    {
        const Note note = listedNote();
        auto first = sheet(note.id());
        // The hint appears only after the keychain has answered, so the test waits for it.
        // Dismissing hides it at once, while the write is again waited for.
        QTRY_VERIFY(first->hintVisible());
        first->dismissHint();
        QVERIFY(!first->hintVisible());
        QTRY_COMPARE(awaitTask(m_keychain->read(NoteShareSheetState::kHintDismissedKey)), std::optional<QString>("1"));
        auto second = sheet(note.id());
        // There is no signal for a hint that stays hidden, so the wait gives the second sheet time
        // to read the flag and show the hint if it wrongly would.
        QTest::qWait(50);
        QVERIFY(!second->hintVisible());
    }

    void theSheetClosesWhenItsNoteLeavesTheList()
    {
        const Note note = listedNote();
        auto state = sheet(note.id());
        QSignalSpy closing(state.get(), &NoteShareSheetState::closeRequested);
        // The sheet reacts within this call, so the signal is counted without waiting.
        notes().edits().removeLocal(note.id());
        QCOMPARE(closing.size(), 1);
        QVERIFY(!state->present());

        // A note that is not in the list at all closes the sheet at once
        auto missing = std::make_unique<NoteShareSheetState>();
        // The signal comes during attach, so the spy must be connected before it. That is why
        // sheet(), which attaches before it returns, can't be used here.
        QSignalSpy missingClosing(missing.get(), &NoteShareSheetState::closeRequested);
        missing->setNoteId(QStringLiteral("00000000-0000-4000-8000-000000000000"));
        missing->attach(m_scope);
        QCOMPARE(missingClosing.size(), 1);
    }

    // "Share as minutes" hands the note on after the sheet and its state are gone.
    void theNoteHandedOnOutlivesTheSheet()
    {
        const Note note = listedNote({{"category", "meeting"}});
        QQmlEngine engine;
        // newQObject gives an object without a parent to the JavaScript engine, so the unique_ptr
        // must let go of it first. The delete further down then plays the end of the sheet.
        auto *state = sheet(note.id()).release();
        engine.globalObject().setProperty(QStringLiteral("share"), engine.newQObject(state));
        // The copy is held by a plain JavaScript object, as a caller would hold it. If it were
        // tied to the state, reading its id after the delete and the garbage collection would
        // fail.
        const QJSValue kept = engine.evaluate(QStringLiteral("({ minutesOf: share.noteCopy() })"));
        delete state;
        engine.collectGarbage();
        QCOMPARE(kept.property("minutesOf").property("id").toString(), note.id());
    }
};

QTEST_MAIN(TestNoteShareSheetState)
#include "tst_note_share_sheet_state.moc"
