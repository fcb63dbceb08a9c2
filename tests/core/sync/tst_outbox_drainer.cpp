#include "await_task.h"
#include "backend_client/backend_client.h"
#include "backend_fixture.h"
#include "core/db/local_cache_db.h"
#include "core/sync/outbox_drainer.h"
#include "domain/folders/data/folders_outbox.h"
#include "domain/notes/outbox/note_conflicts.h"
#include "domain/notes/outbox/notes_outbox_replayers.h"
#include "domain/tasks/data/tasks_outbox.h"
#include "features/vocabulary/outbox/vocabulary_outbox_replayer.h"
#include "signed_in_client.h"

#include <QEventLoop>
#include <QJsonArray>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <qcoro/qcorotask.h>

#include <memory>
#include <optional>
#include <type_traits>

using namespace corvella;

namespace {


using test::newId;

QString localNow()
{
    return QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs);
}

// The replayers of every feature that queues changes, as the app registers them.
OutboxReplayers appReplayers()
{
    return OutboxReplayers{registerNotesOutboxReplayers, registerFoldersOutboxReplayers, registerVocabularyOutboxReplayers,
                           registerTasksOutboxReplayers};
}

} // namespace

// The drainer against the stand-in backend: every entity and op replayed in queue order, conflicts settled
// against changes made elsewhere, and faults in the middle of a drain (server errors, an expired token, a
// reply lost after the write was committed) that must lose nothing and copy nothing.
class TestOutboxDrainer : public QObject
{
    Q_OBJECT

private:
    test::BackendFixture m_backend;
    std::unique_ptr<BackendClient> m_client;
    QString m_userId;
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<LocalCacheDb> m_cache;
    std::unique_ptr<OutboxDrainer> m_drainer;
    int m_hookCalls = 0;

    // A note stored on the server (and in the cache, as the app would hold it).
    QJsonObject serverNote(const QJsonObject &columns = {})
    {
        QJsonObject row{{"title", "Weekly"}, {"original_text", "heard"}, {"refined_text", "refined"}, {"language", "en"}};
        for (auto it = columns.begin(); it != columns.end(); ++it)
            row.insert(it.key(), it.value());
        const PostgrestResponse stored = awaitTask(m_client->from("notes").insert(row).select().single().execute());
        const QJsonObject note = stored.data.toObject();
        awaitTask(m_cache->upsertNotes(QJsonArray{note}));
        return note;
    }

    std::optional<QJsonObject> fetchNote(const QString &id)
    {
        const PostgrestResponse found = awaitTask(m_client->from("notes").select().eq("id", id).maybeSingle().execute());
        return found.data.isObject() ? std::optional<QJsonObject>(found.data.toObject()) : std::nullopt;
    }

    QJsonArray allNotes()
    {
        return awaitTask(m_client->from("notes").select().order("created_at").execute()).rows();
    }

    qint64 enqueue(const QString &target, const QString &op, const QJsonObject &payload, const QString &entity = "note")
    {
        return awaitTask(m_cache->outbox().enqueueOp(target, op, payload, m_userId, entity));
    }

    QList<OutboxOp> pending() { return awaitTask(m_cache->outbox().pendingOps(m_userId)); }

    static QJsonObject update(const QJsonObject &columns, const QJsonValue &base)
    {
        return QJsonObject{{"columns", columns}, {"base", base}};
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_backend.start());
        m_client = test::signedInClient(m_backend, QStringLiteral("ada@example.com"), m_userId);
        QVERIFY(!m_userId.isEmpty());
    }

    void init()
    {
        QVERIFY(m_backend.clearFaults());
        test::clearTables(*m_client, {"notes", "folders", "tasks", "vocabulary"});
        m_dir = std::make_unique<QTemporaryDir>();
        m_cache = std::make_unique<LocalCacheDb>(m_dir->path());
        m_drainer = std::make_unique<OutboxDrainer>(m_client.get(), m_cache.get(), appReplayers());
        m_hookCalls = 0;
        m_drainer->setChangeHook([this] { ++m_hookCalls; });
    }

    void cleanup()
    {
        m_drainer.reset();
        m_cache.reset();
        m_dir.reset();
    }

    void cleanupTestCase() { m_client.reset(); }

    void replaysEveryEntityInQueueOrder()
    {
        // GIVEN a note, a folder, a to-do and vocabulary changes made offline, in this order
        const QString noteId = newId();
        const QString folderId = newId();
        const QString goneFolderId = newId();
        const QString taskId = newId();
        const QJsonObject existing = serverNote({{"summary", "Old summary"}});
        awaitTask(m_client->from("folders").insert(QJsonObject{{"id", goneFolderId}, {"name", "Old"}}).execute());

        enqueue(noteId, "upsert",
                QJsonObject{{"id", noteId}, {"user_id", m_userId}, {"created_at", localNow()}, {"title", "Typed offline"}, {"refined_text", "t"}});
        enqueue(folderId, "upsert", QJsonObject{{"id", folderId}, {"user_id", m_userId}, {"name", "Work"}, {"sort_order", 1}}, "folder");
        enqueue(folderId, "update", QJsonObject{{"name", "Work stuff"}}, "folder");
        enqueue(goneFolderId, "delete", {}, "folder");
        enqueue(noteId, "update", update({{"folder_id", folderId}}, localNow()));
        enqueue(existing.value("id").toString(), "update",
                QJsonObject{{"kind", "summary"}, {"section", "summary"}, {"base", "Old summary"}, {"text", "New summary"}}, "note_item");
        enqueue(taskId, "upsert", QJsonObject{{"id", taskId}, {"user_id", m_userId}, {"text", "Call Ada"}, {"note_id", noteId}}, "task");
        enqueue(taskId, "update", QJsonObject{{"completed_at", "2026-01-02T03:04:05Z"}}, "task");
        enqueue(noteId, "capture", QJsonObject{{"term", " Corvella "}, {"variant", "carvella"}}, "vocabulary");
        enqueue(QString(), "merge", QJsonObject{{"id", "x"}}, "vocabulary");

        // WHEN the drain runs
        QVERIFY(awaitTask(m_drainer->drain()));

        // THEN every change landed and every row is gone, with the hook told each time
        QVERIFY(pending().isEmpty());
        QCOMPARE(m_hookCalls, 10);
        const std::optional<QJsonObject> created = fetchNote(noteId);
        QVERIFY(created);
        QCOMPARE(created->value("title").toString(), QStringLiteral("Typed offline"));
        // The update was queued on top of the offline create: applied, not turned into a copy.
        QCOMPARE(created->value("folder_id").toString(), folderId);
        QCOMPARE(allNotes().size(), 2);
        QCOMPARE(fetchNote(existing.value("id").toString())->value("summary").toString(), QStringLiteral("New summary"));
        const QJsonArray folders = awaitTask(m_client->from("folders").select().execute()).rows();
        QCOMPARE(folders.size(), 1);
        QCOMPARE(folders.at(0).toObject().value("name").toString(), QStringLiteral("Work stuff"));
        const QJsonArray tasks = awaitTask(m_client->from("tasks").select().eq("id", taskId).execute()).rows();
        QCOMPARE(tasks.size(), 1);
        QVERIFY(!tasks.at(0).toObject().value("completed_at").isNull());
        const QJsonArray terms = awaitTask(m_client->from("vocabulary").select().eq("term", "Corvella").execute()).rows();
        QCOMPARE(terms.size(), 1);
        QCOMPARE(terms.at(0).toObject().value("note_id").toString(), noteId);
        QCOMPARE(terms.at(0).toObject().value("variants").toArray(), QJsonArray{"carvella"});
        // The cache holds the stored rows.
        const std::optional<QJsonObject> cached = awaitTask(m_cache->getNoteRaw(noteId));
        QVERIFY(cached);
        QCOMPARE(cached->value("updated_at"), created->value("updated_at"));
    }

    void nobodySignedInTouchesNothing()
    {
        BackendClientOptions options;
        options.url = m_backend.url();
        options.publicKey = m_backend.anonKey();
        BackendClient signedOut(std::move(options));
        awaitTask(signedOut.initialize());
        enqueue(newId(), "delete", {});
        OutboxDrainer drainer(&signedOut, m_cache.get(), appReplayers());
        QVERIFY(awaitTask(drainer.drain()));
        QCOMPARE(pending().size(), 1);
    }

    void twoOfflineEditsOfOneNoteBothApply()
    {
        // GIVEN two offline edits of one note; the second was made on the locally changed copy
        const QJsonObject note = serverNote();
        const QString id = note.value("id").toString();
        enqueue(id, "update", update({{"title", "First"}}, note.value("updated_at")));
        enqueue(id, "update", update({{"title", "Second"}, {"refined_text", "edited"}}, localNow()));

        QVERIFY(awaitTask(m_drainer->drain()));

        // THEN both apply in order and no copy appears
        const QJsonArray notes = allNotes();
        QCOMPARE(notes.size(), 1);
        QCOMPARE(notes.at(0).toObject().value("title").toString(), QStringLiteral("Second"));
        QCOMPARE(notes.at(0).toObject().value("refined_text").toString(), QStringLiteral("edited"));
    }

    void editsOfSeveralNotesApplyInOrderPerNote()
    {
        // GIVEN offline edits of two notes, taking turns, each made on the note's locally changed copy
        const QJsonObject first = serverNote();
        const QJsonObject second = serverNote();
        const QString a = first.value("id").toString();
        const QString b = second.value("id").toString();
        enqueue(a, "update", update({{"title", "A1"}}, first.value("updated_at")));
        enqueue(b, "update", update({{"title", "B1"}}, second.value("updated_at")));
        enqueue(a, "update", update({{"title", "A2"}}, localNow()));
        enqueue(b, "update", update({{"title", "B2"}, {"refined_text", "edited"}}, localNow()));
        enqueue(a, "update", update({{"refined_text", "A3"}}, localNow()));

        QVERIFY(awaitTask(m_drainer->drain()));

        // THEN every edit applies on top of the one before it, with no copy, and every row is settled
        QVERIFY(pending().isEmpty());
        QCOMPARE(m_hookCalls, 5);
        QCOMPARE(allNotes().size(), 2);
        QCOMPARE(fetchNote(a)->value("title").toString(), QStringLiteral("A2"));
        QCOMPARE(fetchNote(a)->value("refined_text").toString(), QStringLiteral("A3"));
        QCOMPARE(fetchNote(b)->value("title").toString(), QStringLiteral("B2"));
        QCOMPARE(awaitTask(m_cache->getNoteRaw(a))->value("refined_text").toString(), QStringLiteral("A3"));
        QCOMPARE(awaitTask(m_cache->getNoteRaw(b))->value("updated_at"), fetchNote(b)->value("updated_at"));
    }

    void drainerGoneMidDrainKeepsOnlyWhatTheServerHasNotApplied()
    {
        // GIVEN edits of eight notes queued
        QStringList ids;
        for (int i = 0; i < 8; ++i) {
            const QJsonObject note = serverNote();
            ids.append(note.value("id").toString());
            enqueue(ids.last(), "update", update({{"title", QStringLiteral("Edited %1").arg(i)}}, note.value("updated_at")));
        }

        // WHEN, on a slow connection (each row's commit is then due after the next row's reply), the drainer goes
        // away once the first rows are settled
        QVERIFY(m_backend.injectFault(QJsonObject{{"table", "notes"}, {"method", "PATCH"}, {"delay_ms", 40}, {"count", -1}}));
        OutboxDrainer *drainer = m_drainer.get();
        drainer->setChangeHook([this] {
            if (++m_hookCalls == 1)
                QTimer::singleShot(0, this, [this] { m_drainer.reset(); });
        });
        QVERIFY(!awaitTask(drainer->drain()));

        // THEN the rows still queued are the last ones, in order, and every row that is gone had landed: what
        // the server acknowledged is settled even though nobody waits for the drain any more
        QList<qint64> queued;
        for (const OutboxOp &op : pending())
            queued.append(op.seq);
        QVERIFY(queued.size() < 8);
        const qsizetype settled = 8 - queued.size();
        for (qsizetype i = 0; i < settled; ++i)
            QCOMPARE(fetchNote(ids.at(i))->value("title").toString(), QStringLiteral("Edited %1").arg(i));
        for (qsizetype i = 1; i < queued.size(); ++i)
            QVERIFY(queued.at(i - 1) < queued.at(i));
        // At most the request that was out when it went has landed without being settled.
        for (qsizetype i = settled + 1; i < 8; ++i)
            QCOMPARE(fetchNote(ids.at(i))->value("title").toString(), QStringLiteral("Weekly"));
    }

    void conflictsSettle_data()
    {
        QTest::addColumn<QJsonObject>("columns");
        QTest::addColumn<QJsonObject>("expectedNote");
        QTest::addColumn<int>("copies");

        const QString folderId = QStringLiteral("a3bb189e-8bf9-4888-9912-ace4e6543002");
        QTest::newRow("content keeps both") << QJsonObject{{"title", "Mine"}} << QJsonObject{{"title", "Theirs"}} << 1;
        QTest::newRow("filing is kept") << QJsonObject{{"folder_id", folderId}, {"language", "my"}}
                                        << QJsonObject{{"title", "Theirs"}, {"folder_id", folderId}, {"language", "en"}} << 0;
        QTest::newRow("server wins on metadata") << QJsonObject{{"language", "my"}} << QJsonObject{{"title", "Theirs"}, {"language", "en"}} << 0;
    }

    void conflictsSettle()
    {
        QFETCH(QJsonObject, columns);
        QFETCH(QJsonObject, expectedNote);
        QFETCH(int, copies);

        // GIVEN an offline change made against a version another device has since replaced
        const QJsonObject note = serverNote();
        const QString id = note.value("id").toString();
        awaitTask(m_client->from("notes").update(QJsonObject{{"title", "Theirs"}}).eq("id", id).execute());
        enqueue(id, "update", update(columns, note.value("updated_at")));

        QVERIFY(awaitTask(m_drainer->drain()));

        const std::optional<QJsonObject> stored = fetchNote(id);
        QVERIFY(stored);
        for (auto it = expectedNote.begin(); it != expectedNote.end(); ++it)
            QCOMPARE(stored->value(it.key()), it.value());
        QCOMPARE(allNotes().size(), 1 + copies);
        // The cache follows the server's note.
        QCOMPARE(awaitTask(m_cache->getNoteRaw(id))->value("title").toString(), QStringLiteral("Theirs"));
    }

    void conflictCopyIsMadeOnce()
    {
        // GIVEN a content change that conflicts, queued twice (a replay that ran again)
        const QJsonObject note = serverNote();
        const QString id = note.value("id").toString();
        awaitTask(m_client->from("notes").update(QJsonObject{{"refined_text", "theirs"}}).eq("id", id).execute());
        const QJsonObject change = update({{"title", "Mine"}, {"refined_text", "mine"}}, note.value("updated_at"));
        enqueue(id, "update", change);
        enqueue(id, "update", change);

        QVERIFY(awaitTask(m_drainer->drain()));

        // THEN one copy, with the deterministic id and the user's text
        const QString copyId = deterministicId(QStringLiteral("conflict|") + id + QLatin1Char('|') + note.value("updated_at").toString());
        QCOMPARE(allNotes().size(), 2);
        const std::optional<QJsonObject> copy = fetchNote(copyId);
        QVERIFY(copy);
        QCOMPARE(copy->value("title").toString(), QStringLiteral("Mine (offline copy)"));
        QCOMPARE(copy->value("refined_text").toString(), QStringLiteral("mine"));
        QCOMPARE(copy->value("language").toString(), QStringLiteral("en"));
        QVERIFY(awaitTask(m_cache->getNoteRaw(copyId)));
        QCOMPARE(fetchNote(id)->value("refined_text").toString(), QStringLiteral("theirs"));
    }

    void updateOfNoteGoneOnServerDropsTheCachedCopy()
    {
        const QJsonObject note = serverNote();
        const QString id = note.value("id").toString();
        awaitTask(m_client->from("notes").remove().eq("id", id).execute());
        enqueue(id, "update", update({{"title", "Mine"}}, note.value("updated_at")));

        QVERIFY(awaitTask(m_drainer->drain()));

        QVERIFY(!awaitTask(m_cache->getNoteRaw(id)));
        QVERIFY(allNotes().isEmpty());
    }

    void regeneratedItemEditIsKeptAsDroppedEdit()
    {
        const QJsonObject note = serverNote({{"extractions", QJsonObject{{"decisions", QJsonArray{"Ship in June"}}}}});
        const QString id = note.value("id").toString();
        enqueue(id, "update", QJsonObject{{"section", "decisions"}, {"index", 0}, {"expectedText", "Ship in May"}, {"text", "Ship in July"}},
                "note_item");

        QVERIFY(awaitTask(m_drainer->drain()));

        const QList<DroppedEdit> dropped = awaitTask(m_cache->droppedEdits().forNote(id, m_userId));
        QCOMPARE(dropped.size(), 1);
        QCOMPARE(dropped.at(0).section, QStringLiteral("decisions"));
        QCOMPARE(dropped.at(0).text, QStringLiteral("Ship in July"));
        QCOMPARE(dropped.at(0).reason, QStringLiteral("regenerated"));
        QCOMPARE(fetchNote(id)->value("extractions"), note.value("extractions"));
    }

    void transientFailureMidDrainKeepsTheRest_data()
    {
        QTest::addColumn<QJsonObject>("fault");
        QTest::newRow("503") << QJsonObject{{"table", "notes"}, {"status", 503}, {"body", QJsonObject{{"message", "Service unavailable"}}}};
        QTest::newRow("401 expired token")
            << QJsonObject{{"table", "notes"}, {"status", 401}, {"body", QJsonObject{{"code", "PGRST303"}, {"message", "JWT expired"}}}};
        QTest::newRow("429") << QJsonObject{{"table", "notes"}, {"status", 429}, {"body", QJsonObject{{"message", "Too many requests"}}}};
    }

    void transientFailureMidDrainKeepsTheRest()
    {
        QFETCH(QJsonObject, fault);
        // GIVEN a folder change, then a note change that will meet the fault, then a to-do change
        const QJsonObject note = serverNote();
        const QString id = note.value("id").toString();
        const QString folderId = newId();
        const QString taskId = newId();
        enqueue(folderId, "upsert", QJsonObject{{"id", folderId}, {"name", "Work"}}, "folder");
        const qint64 noteSeq = enqueue(id, "update", update({{"title", "Mine"}}, note.value("updated_at")));
        const qint64 taskSeq = enqueue(taskId, "upsert", QJsonObject{{"id", taskId}, {"text", "Call Ada"}}, "task");
        fault.insert("count", 2);
        QVERIFY(m_backend.injectFault(fault));

        // WHEN it drains twice while the fault lasts
        QVERIFY(!awaitTask(m_drainer->drain()));
        QVERIFY(!awaitTask(m_drainer->drain()));

        // THEN the rows from the failing one on stay in place, and only that one counts attempts
        QList<OutboxOp> left = pending();
        QCOMPARE(left.size(), 2);
        QCOMPARE(left.at(0).seq, noteSeq);
        QCOMPARE(left.at(0).attempts, 2);
        QCOMPARE(left.at(1).seq, taskSeq);
        QCOMPARE(left.at(1).attempts, 0);
        QCOMPARE(m_hookCalls, 1);

        // WHEN the backend is back
        QVERIFY(awaitTask(m_drainer->drain()));

        // THEN everything landed, without a copy
        QVERIFY(pending().isEmpty());
        QCOMPARE(allNotes().size(), 1);
        QCOMPARE(fetchNote(id)->value("title").toString(), QStringLiteral("Mine"));
        QCOMPARE(awaitTask(m_client->from("tasks").select().eq("id", taskId).execute()).rows().size(), 1);
    }

    void pauseKeepsWhatTheEarlierRowsSettled()
    {
        // GIVEN two offline edits of a note, the second made on top of the first, and a to-do change behind
        // them; the backend takes the first edit and then fails
        const QJsonObject note = serverNote();
        const QString id = note.value("id").toString();
        const QString taskId = newId();
        enqueue(id, "update", update({{"title", "Mine"}}, note.value("updated_at")));
        const qint64 secondSeq = enqueue(id, "update", update({{"refined_text", "edited"}}, localNow()));
        const qint64 taskSeq = enqueue(taskId, "upsert", QJsonObject{{"id", taskId}, {"text", "Call Ada"}}, "task");
        QVERIFY(m_backend.injectFault(QJsonObject{{"table", "notes"}, {"method", "PATCH"}}));
        QVERIFY(m_backend.injectFault(QJsonObject{{"table", "notes"}, {"method", "PATCH"}, {"status", 503}}));

        // WHEN it drains
        QVERIFY(!awaitTask(m_drainer->drain()));

        // THEN the first edit is gone, cached as the server holds it, and the second waits in its place with its
        // base moved to that row
        const std::optional<QJsonObject> stored = fetchNote(id);
        QCOMPARE(stored->value("title").toString(), QStringLiteral("Mine"));
        const std::optional<QJsonObject> cached = awaitTask(m_cache->getNoteRaw(id));
        QVERIFY(cached);
        QCOMPARE(cached->value("title").toString(), QStringLiteral("Mine"));
        QCOMPARE(cached->value("updated_at"), stored->value("updated_at"));
        const QList<OutboxOp> left = pending();
        QCOMPARE(left.size(), 2);
        QCOMPARE(left.at(0).seq, secondSeq);
        QCOMPARE(left.at(0).attempts, 1);
        QCOMPARE(left.at(0).payload.value("base"), stored->value("updated_at"));
        QCOMPARE(left.at(1).seq, taskSeq);
        QCOMPARE(left.at(1).attempts, 0);
        QCOMPARE(m_hookCalls, 1);

        // WHEN the backend is back
        QVERIFY(awaitTask(m_drainer->drain()));

        // THEN the second edit lands on the first, without a copy
        const QJsonArray notes = allNotes();
        QCOMPARE(notes.size(), 1);
        QCOMPARE(notes.at(0).toObject().value("title").toString(), QStringLiteral("Mine"));
        QCOMPARE(notes.at(0).toObject().value("refined_text").toString(), QStringLiteral("edited"));
        QCOMPARE(awaitTask(m_cache->getNoteRaw(id))->value("refined_text").toString(), QStringLiteral("edited"));
    }

    void pausedConflictStillCachesTheServerRow()
    {
        // GIVEN a content change made against a version another device has since replaced, and a backend that
        // fails to store the copy
        const QJsonObject note = serverNote();
        const QString id = note.value("id").toString();
        awaitTask(m_client->from("notes").update(QJsonObject{{"title", "Theirs"}}).eq("id", id).execute());
        const qint64 seq = enqueue(id, "update", update({{"title", "Mine"}}, note.value("updated_at")));
        QVERIFY(m_backend.injectFault(QJsonObject{{"table", "notes"}, {"method", "POST"}, {"status", 503}}));

        QVERIFY(!awaitTask(m_drainer->drain()));

        // THEN the row waits, and the cache already follows the server's note it read
        const QList<OutboxOp> left = pending();
        QCOMPARE(left.size(), 1);
        QCOMPARE(left.at(0).seq, seq);
        QCOMPARE(left.at(0).attempts, 1);
        QCOMPARE(awaitTask(m_cache->getNoteRaw(id))->value("title").toString(), QStringLiteral("Theirs"));
        QCOMPARE(allNotes().size(), 1);
        QCOMPARE(m_hookCalls, 0);
    }

    void replyLostAfterCommitMakesNoCopy()
    {
        // GIVEN two offline edits of a note, and a connection that drops after the first one is committed
        const QJsonObject note = serverNote();
        const QString id = note.value("id").toString();
        enqueue(id, "update", update({{"title", "Mine"}, {"summary_edited_at", "2026-01-01T10:00:00Z"}}, note.value("updated_at")));
        enqueue(id, "update", update({{"refined_text", "edited"}}, localNow()));
        QVERIFY(m_backend.injectFault(QJsonObject{{"table", "notes"}, {"method", "PATCH"}, {"drop", "after"}}));

        QVERIFY(!awaitTask(m_drainer->drain()));
        QCOMPARE(pending().size(), 2);
        QCOMPARE(fetchNote(id)->value("title").toString(), QStringLiteral("Mine"));

        // WHEN the next drain replays the same row
        QVERIFY(awaitTask(m_drainer->drain()));

        // THEN it counts as applied: no copy, and the later edit lands too
        const QJsonArray notes = allNotes();
        QCOMPARE(notes.size(), 1);
        QCOMPARE(notes.at(0).toObject().value("title").toString(), QStringLiteral("Mine"));
        QCOMPARE(notes.at(0).toObject().value("refined_text").toString(), QStringLiteral("edited"));
    }

    void poisonRowsAreDroppedAndTheRestReplayed()
    {
        // GIVEN a row with a malformed payload, a row the backend rejects for good, and a sound row
        const QJsonObject note = serverNote();
        const QString id = note.value("id").toString();
        const QString folderId = newId();
        enqueue(id, "update", QJsonObject{{"columns", "not an object"}, {"base", note.value("updated_at")}});
        enqueue(folderId, "upsert", QJsonObject{{"id", folderId}, {"sort_order", "first"}}, "folder");
        enqueue(QString(), "capture", QJsonObject{{"term", "Ada"}, {"variant", 5}}, "vocabulary");
        enqueue(id, "update", update({{"title", "Mine"}}, note.value("updated_at")));

        QVERIFY(awaitTask(m_drainer->drain()));

        QVERIFY(pending().isEmpty());
        QCOMPARE(m_hookCalls, 4);
        QCOMPARE(fetchNote(id)->value("title").toString(), QStringLiteral("Mine"));
        QVERIFY(awaitTask(m_client->from("folders").select().eq("id", folderId).execute()).rows().isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestOutboxDrainer)
#include "tst_outbox_drainer.moc"
