#include "await_task.h"
#include "backend_client/backend_client.h"
#include "backend_client/session_storage.h"
#include "backend_fixture.h"
#include "core/db/local_cache_db.h"
#include "core/l10n/app_localizations.h"
#include "core/session/session_providers.h"
#include "core/sync/outbox_drainer.h"
#include "features/notes/dropped_edits/dropped_edit_notice_model.h"
#include "features/notes/dropped_edits/dropped_edit_texts.h"
#include "domain/notes/outbox/notes_outbox_replayers.h"
#include "domain/notes/sync/note_sync_controller.h"
#include "providers/provider_scope.h"
#include "signed_in_client.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace corvella;

// The notice of a note's offline edits that could not be applied, over the local cache and the outbox against
// the stand-in backend: what it counts, what the sheet copies and lets go, and whose edits it shows.
class TestDroppedEditNotice : public QObject
{
    Q_OBJECT

private:
    test::BackendFixture m_backend;
    std::shared_ptr<InMemorySessionStorage> m_session = std::make_shared<InMemorySessionStorage>();
    QString m_userId;
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<ProviderScope> m_scope;

    BackendClient &client() { return m_scope->read(supabaseClientProvider); }
    LocalCacheDb &cache() { return m_scope->read(localCacheDbProvider); }

    void makeScope(const QString &cacheFolder)
    {
        m_scope = std::make_unique<ProviderScope>();
        auto storage = m_session;
        m_scope->overrideWith(supabaseClientProvider, [this, storage](ProviderScope &) {
            BackendClientOptions options = test::standInClientOptions(m_backend);
            options.sessionStorage = storage;
            return std::make_unique<BackendClient>(std::move(options));
        });
        m_scope->overrideWith(localCacheDbProvider,
                              [cacheFolder](ProviderScope &) { return std::make_unique<LocalCacheDb>(cacheFolder); });
        awaitTask(client().initialize());
    }

    std::unique_ptr<DroppedEditNoticeModel> noticeFor(const QString &noteId)
    {
        auto model = std::make_unique<DroppedEditNoticeModel>();
        model->attach(m_scope.get());
        model->setNoteId(noteId);
        return model;
    }

    // The replay tells the notes with queued changes again, which makes the notices read their lists.
    void announceReplay() { m_scope->read(pendingSyncIdsProvider).set({}); }

private slots:
    void initTestCase()
    {
        QVERIFY(m_backend.start());
        m_dir = std::make_unique<QTemporaryDir>();
        makeScope(m_dir->path());
        m_userId = test::signInWithEmailCode(client(), m_backend, QStringLiteral("dropped@example.com"));
        QVERIFY(!m_userId.isEmpty());
    }

    void countText_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("english");
        QTest::addColumn<QString>("burmese");
        QTest::newRow("one") << 1 << "1 change couldn’t be applied" << "ပြင်ဆင်ချက် 1 ခု ထည့်လို့ မရခဲ့ပါ";
        QTest::newRow("three") << 3 << "3 changes couldn’t be applied" << "ပြင်ဆင်ချက် 3 ခု ထည့်လို့ မရခဲ့ပါ";
        QTest::newRow("eleven") << 11 << "11 changes couldn’t be applied" << "ပြင်ဆင်ချက် 11 ခု ထည့်လို့ မရခဲ့ပါ";
    }
    void countText()
    {
        QFETCH(int, count);
        QFETCH(QString, english);
        QFETCH(QString, burmese);
        QCOMPARE(droppedEditCountText(lookupAppLocalizations(QStringLiteral("en")), count), english);
        QCOMPARE(droppedEditCountText(lookupAppLocalizations(QStringLiteral("my")), count), burmese);
    }

    void countsTheNotesEditsAndGotItLetsGoOfTheOldestOnly_data()
    {
        QTest::addColumn<QStringList>("texts");
        QTest::newRow("none") << QStringList{};
        QTest::newRow("one") << QStringList{"Ship in July"};
        QTest::newRow("three") << QStringList{"first", "second", "third"};
    }
    void countsTheNotesEditsAndGotItLetsGoOfTheOldestOnly()
    {
        QFETCH(QStringList, texts);
        // GIVEN a note with dropped edits recorded in this order
        const QString note = test::newId();
        for (const QString &text : texts)
            awaitTask(cache().droppedEdits().record(note, QStringLiteral("summary"), text, m_userId));
        auto notice = noticeFor(note);
        QTRY_COMPARE(notice->count(), int(texts.size()));
        QCOMPARE(notice->shown(), !texts.isEmpty());
        if (texts.isEmpty())
            return;
        QCOMPARE(notice->countText(), droppedEditCountText(lookupAppLocalizations(QStringLiteral("en")), int(texts.size())));
        QCOMPARE(notice->oldestText(), texts.first());

        // WHEN "Got it" is pressed on the oldest
        QSignalSpy dismissed(notice.get(), &DroppedEditNoticeModel::dismissed);
        notice->dismiss(notice->oldestSeq());
        QTRY_COMPARE(dismissed.count(), 1);

        // THEN only that one is gone, and the next oldest is shown
        QCOMPARE(notice->count(), int(texts.size()) - 1);
        QCOMPARE(notice->shown(), texts.size() > 1);
        QCOMPARE(notice->oldestText(), texts.value(1));
    }

    void copyPutsTheTextOnTheClipboardEvenWhenEmpty()
    {
        const QString note = test::newId();
        awaitTask(cache().droppedEdits().record(note, QStringLiteral("summary"), QString(), m_userId));
        auto notice = noticeFor(note);
        QTRY_COMPARE(notice->count(), 1);
        QGuiApplication::clipboard()->setText(QStringLiteral("something else"));
        notice->copyText(notice->oldestSeq());
        QCOMPARE(QGuiApplication::clipboard()->text(), QString());
    }

    void failedReadShowsNothing()
    {
        // GIVEN a cache whose database cannot be opened: its folder is a file
        const QString blocked = m_dir->filePath(QStringLiteral("not-a-folder"));
        QFile file(blocked);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        makeScope(blocked);
        auto notice = noticeFor(test::newId());
        QTest::qWait(50);
        QVERIFY(!notice->shown());
        QCOMPARE(notice->count(), 0);
        makeScope(m_dir->path());
    }

    void regeneratedLineReachesTheNoticeAndAnotherUsersNeverShow()
    {
        // GIVEN a note whose summary this user corrected offline
        const QJsonObject stored = awaitTask(client()
                                                 .from("notes")
                                                 .insert(QJsonObject{{"title", "Weekly"},
                                                                     {"refined_text", "Budget is tight. Hiring waits."},
                                                                     {"summary", "Budget is tight."}})
                                                 .select()
                                                 .single()
                                                 .execute())
                                       .data.toObject();
        const QString note = stored.value("id").toString();
        awaitTask(cache().upsertNotes(QJsonArray{stored}));
        awaitTask(cache().outbox().enqueueOp(note, QStringLiteral("update"),
                                    QJsonObject{{"kind", "summary"}, {"section", "summary"}, {"base", "Budget is tight."},
                                                {"text", "Budget is very tight."}},
                                    m_userId, QStringLiteral("note_item")));
        // AND another user of this computer has a dropped edit of their own kept under the same note id
        awaitTask(cache().droppedEdits().record(note, QStringLiteral("summary"), QStringLiteral("not yours"), test::newId()));
        auto notice = noticeFor(note);
        QTRY_VERIFY(!notice->shown());

        // WHEN a second client rewrites the note's text and has its summary written again
        // (the stand-in sends one sign-in code a minute, so the second client starts from this one's session)
        BackendClientOptions options = test::standInClientOptions(m_backend);
        options.sessionStorage = m_session;
        const auto second = std::make_unique<BackendClient>(std::move(options));
        awaitTask(second->initialize());
        awaitTask(second->from("notes").update(QJsonObject{{"refined_text", "Sales grew fast. Costs fell."}}).eq("id", note).execute());
        FunctionInvokeOptions regenerate;
        regenerate.body = QJsonObject{{"noteId", note}};
        awaitTask(second->functions().invoke(QStringLiteral("overview"), regenerate));
        // AND this computer reconnects and replays its queue
        OutboxDrainer drainer(&client(), &cache(), OutboxReplayers{registerNotesOutboxReplayers});
        QVERIFY(awaitTask(drainer.drain()));
        announceReplay();

        // THEN the notice counts this user's one change, and its text is kept
        QTRY_COMPARE(notice->count(), 1);
        QCOMPARE(notice->countText(), QStringLiteral("1 change couldn’t be applied"));
        QCOMPARE(notice->oldestText(), QStringLiteral("Budget is very tight."));
        notice->copyText(notice->oldestSeq());
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("Budget is very tight."));

        // AND "Got it" takes the notice away
        QSignalSpy dismissed(notice.get(), &DroppedEditNoticeModel::dismissed);
        notice->dismiss(notice->oldestSeq());
        QTRY_COMPARE(dismissed.count(), 1);
        QVERIFY(!notice->shown());
    }

    void cleanupTestCase()
    {
        m_scope.reset();
    }
};

QTEST_MAIN(TestDroppedEditNotice)
#include "tst_dropped_edit_notice.moc"
