/*
 * Runs overview edits through SummaryEditService against a real client and a fixture backend, then
 * checks the result from two sides: the outcome the service returns and the row read back from the
 * server. The backend and the signed-in client live for the whole run, while the cache,
 * repositories, fakes and service are rebuilt around each test row. Notes therefore pile up on the
 * backend, and the checks look rows up by note id. The fakes record what the service asks of the
 * to-do list and the notes list. The data-driven tests pass the edit itself as a table column, so
 * one test body serves many edits.
 */
#include "await_task.h"
#include "backend_fixture.h"
#include "core/db/local_cache_db.h"
#include "core/sync/offline_writer.h"
#include "core/sync/outbox_drainer.h"
#include "domain/notes/data/notes_repository.h"
#include "domain/notes/outbox/notes_outbox_replayers.h"
#include "domain/notes/summary_edits/overview_versions_repository.h"
#include "domain/notes/summary_edits/summary_edit_service.h"
#include "signed_in_client.h"

#include <QJsonArray>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

using namespace corvella;

namespace {

// A to-do list of one to-do at most, made from the action item "a1"; it can also fail every lookup.
class FakeTodoMirror : public NoteTodoMirror
{
public:
    // Empty means that no item has a to-do. updateText leaves this value as it is, so a test that
    // wants the mirrored text has to look in updates.
    std::optional<NoteTodo> todo;
    bool failLookups = false;
    // Counted before the failure check, so a lookup that throws is included. Zero proves that the
    // service did not ask at all.
    int lookups = 0;
    QStringList updates;
    QStringList invalidated;

    // Matches on the item id alone and ignores the note id, so a test can set the to-do before its
    // note exists.
    QCoro::Task<std::optional<NoteTodo>> findForItem(QString, QString itemId) override
    {
        ++lookups;
        // The co_return statements below make this a coroutine, so the exception does not leave
        // the call itself. It is kept in the task and rethrown where the service awaits it, as a
        // failed request would be.
        if (failLookups)
            throw std::runtime_error("to-dos unreachable");
        if (todo && todo->sourceItemId == itemId)
            co_return todo;
        co_return std::nullopt;
    }
    // Nothing is awaited here; the co_return is what makes the function a coroutine and lets it
    // hand back a finished task.
    QCoro::Task<> updateText(NoteTodo, QString text) override
    {
        updates << text;
        co_return;
    }
    void invalidate(const QString &noteId) override { invalidated << noteId; }
};

// The notes list as the service publishes to it: replaced notes are written down, and a refresh reads the note
// back from the backend and writes down what it read.
class RecordedPublisher final : public SummaryEditPublisher
{
public:
    // The lists are taken by reference because the service owns the publisher, and the test needs
    // the records without reaching into the service. They must outlive the publisher.
    RecordedPublisher(NotesRepository *notes, QList<Note> &replaced, QList<Note> &refreshed)
        : m_notes(notes)
        , m_replaced(replaced)
        , m_refreshed(refreshed)
    {
    }

    void replaceLocal(const Note &note) override { m_replaced << note; }
    // The id is taken by value, so it lives in the coroutine frame across the co_await. A note
    // that cannot be found adds nothing to the list, so a recorded refresh also shows that the
    // read succeeded.
    QCoro::Task<> refreshOne(QString noteId) override
    {
        std::optional<Note> note = co_await m_notes->fetchOne(noteId);
        if (note)
            m_refreshed << *note;
    }

private:
    NotesRepository *m_notes;
    QList<Note> &m_replaced;
    QList<Note> &m_refreshed;
};

// Covers the item shapes the edits must tell apart: action items are objects worded by "text",
// decisions are plain strings known only by their index, and questions are objects worded by
// "question". The tests rely on the order, with "Ship v1" at index 0 and "Hire two" at index 1.
const QJsonObject kExtractions{
    {"actionItems", QJsonArray{QJsonObject{{"id", "a1"}, {"text", "Call Jon about budget"}}}},
    {"decisions", QJsonArray{"Ship v1", "Hire two"}},
    {"qa", QJsonArray{QJsonObject{{"id", "q1"}, {"question", "When?"}, {"answer", "Soon"}}}},
};

using Edit = std::function<QCoro::Task<SummaryEditOutcome>(SummaryEditService &, Note)>;

} // namespace

// Lets QTest store an Edit in a table column and QFETCH take it out again. The macro has to stand
// at global scope, hence its place after the unnamed namespace closes.
Q_DECLARE_METATYPE(Edit)

// Overview corrections against the stand-in backend: what each edit writes, the snapshot taken before the
// first one, what a queued edit carries, and what reaches the to-do made from an action item.
class TestSummaryEditService : public QObject
{
    Q_OBJECT

private:
    // Declared first, so it is destroyed last and outlives the client that talks to it.
    test::BackendFixture m_backend;
    std::unique_ptr<BackendClient> m_client;
    QString m_userId;
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<LocalCacheDb> m_cache;
    std::unique_ptr<OfflineWriter> m_writer;
    std::unique_ptr<NotesRepository> m_notes;
    std::unique_ptr<OverviewVersionsRepository> m_versions;
    std::unique_ptr<FakeTodoMirror> m_todos;
    std::unique_ptr<SummaryEditService> m_service;
    // Handed to the publisher by reference. They belong to the test object and so survive from one
    // row to the next until init() clears them.
    QList<Note> m_replaced;
    QList<Note> m_refreshed;

    // Inserts through the client instead of the repository, so the offline writer takes no part in
    // the setup. The insert sets no summary_edited_at, which leaves the note as one nobody has
    // corrected. Passing a default QJsonValue() as extractions stores null.
    Note storedNote(const QJsonValue &summary, const QJsonValue &extractions = kExtractions)
    {
        const PostgrestResponse stored = awaitTask(m_client->from("notes")
                                                       .insert(QJsonObject{{"title", "Weekly"},
                                                                           {"summary", summary},
                                                                           {"extractions", extractions},
                                                                           {"summary_length", "medium"}})
                                                       .select()
                                                       .single()
                                                       .execute());
        const Note note = Note::fromJson(*stored.row());
        // The app has seen it, as a note shown on screen has been.
        awaitTask(m_notes->fetchOne(note.id()));
        return note;
    }

    // Asks the server through the client and goes around m_notes, so a locally cached note cannot
    // pass for a stored one.
    QJsonObject serverRow(const QString &id)
    {
        return *awaitTask(m_client->from("notes").select().eq("id", id).single().execute()).row();
    }

    QList<OverviewVersion> versionsOf(const QString &id) { return awaitTask(m_versions->list(id)); }

    // The fault matches only PATCH requests on notes, and with a count of 1 it is used up by the
    // first. The replay that follows in the same test can then get through. Inserts are not
    // matched, but the tests still store their note first.
    void dropNextNoteWrite()
    {
        QVERIFY(m_backend.injectFault(QJsonObject{{"table", "notes"}, {"method", "PATCH"}, {"drop", "before"}, {"count", 1}}));
    }

private Q_SLOTS:
    // The backend must be running before the client can sign in. Signing in also fills m_userId,
    // which is later needed to find the user's operations in the outbox.
    void initTestCase()
    {
        QVERIFY(m_backend.start());
        m_client = test::signedInClient(m_backend, QStringLiteral("edits@example.com"), m_userId);
        QVERIFY(!m_userId.isEmpty());
    }

    // Runs before each data row as well as before each plain test. The order follows the raw
    // pointers: the cache needs the directory, the writer needs the cache, the repository needs
    // the writer, and the service needs the repositories and the to-do fake. A fresh directory
    // means an empty outbox, which the check for exactly one queued operation depends on.
    void init()
    {
        // The backend is shared, so a fault left unused by a test that stopped early would
        // otherwise hit the next one.
        QVERIFY(m_backend.clearFaults());
        m_dir = std::make_unique<QTemporaryDir>();
        m_cache = std::make_unique<LocalCacheDb>(m_dir->path());
        m_writer = std::make_unique<OfflineWriter>(m_client.get(), m_cache.get());
        m_notes = std::make_unique<NotesRepository>(m_client.get(), m_cache.get(), m_writer.get());
        m_versions = std::make_unique<OverviewVersionsRepository>(m_client.get());
        m_todos = std::make_unique<FakeTodoMirror>();
        m_replaced.clear();
        m_refreshed.clear();
        // The service takes ownership of the publisher but only borrows the other three, so those
        // have to stay alive until cleanup() has destroyed it.
        m_service = std::make_unique<SummaryEditService>(m_notes.get(), m_versions.get(), m_todos.get(),
                                                         std::make_unique<RecordedPublisher>(m_notes.get(), m_replaced, m_refreshed));
    }

    // QTest calls this after a failed test too. Objects go in the reverse order of their making,
    // so nothing is left holding a pointer to something already gone. The cache is closed before
    // its directory is removed, because open files can block the removal on some platforms.
    void cleanup()
    {
        m_service.reset();
        m_notes.reset();
        m_writer.reset();
        m_cache.reset();
        m_dir.reset();
    }

    // The client goes while m_backend still exists, since the fixture is a plain member and ends
    // with the test object.
    void cleanupTestCase() { m_client.reset(); }

    void twoEditsOfARefreshedNoteTakeOneSnapshot()
    {
        // GIVEN a note the backend summarised and nobody has edited
        const Note note = storedNote("Old summary");

        // WHEN one decision is corrected
        const SummaryEditOutcome first = awaitTask(
            m_service->editStringItem(*note.extractions(), 0, note, "Ship v1", "decisions", "  Ship v2 "));

        // THEN it is written with its stamp, the list and the refreshed note get it, and the backend's
        // overview is kept once as an "ai" version
        QVERIFY(first.applied);
        QJsonObject row = serverRow(note.id());
        // The new text was passed as "  Ship v2 " and is stored trimmed. The other decision keeps
        // its text and its place.
        QCOMPARE(row.value("extractions").toObject().value("decisions").toArray(), (QJsonArray{"Ship v2", "Hire two"}));
        QVERIFY(!row.value("summary_edited_at").isNull());
        QCOMPARE(m_replaced.size(), 1);
        QCOMPARE(m_refreshed.size(), 1);
        // The to-do cache of the note is dropped although the edit touched a decision and no
        // action item.
        QCOMPARE(m_todos->invalidated, QStringList{note.id()});
        QList<OverviewVersion> versions = versionsOf(note.id());
        QCOMPARE(versions.size(), 1);
        QCOMPARE(versions.at(0).origin, QStringLiteral("ai"));
        // The edit changed a decision, yet the version holds the summary as well: a snapshot keeps
        // the whole overview and not just the edited section.
        QCOMPARE(versions.at(0).summary, std::optional<QString>("Old summary"));

        // WHEN the summary of the refreshed note is rewritten too
        const Note refreshed = m_refreshed.last();
        // The note passed in is the one read back after the first write, so it already carries the
        // new decision and the edit stamp. The variable note still shows the state before both
        // edits.
        const SummaryEditOutcome second = awaitTask(m_service->editSummaryText(refreshed, "New summary"));

        // THEN it is written and no second snapshot is taken
        QVERIFY(second.applied);
        QCOMPARE(serverRow(note.id()).value("summary").toString(), QStringLiteral("New summary"));
        QCOMPARE(versionsOf(note.id()).size(), 1);
    }

    // QTest runs this function before init() has built a service for the row, so the lambdas
    // capture nothing and receive the service and the note when the test body calls them.
    void aStaleEditWritesNothing_data()
    {
        QTest::addColumn<Edit>("edit");
        // Index 0 holds "Ship v1" but the edit expects "Hire two" there. The text does exist at
        // index 1, and the edit must not go looking for it.
        QTest::newRow("replaced text moved") << Edit([](SummaryEditService &s, Note n) {
            return s.editStringItem(*n.extractions(), 0, n, "Hire two", "decisions", "Hire three");
        });
        QTest::newRow("unknown action item") << Edit([](SummaryEditService &s, Note n) {
            return s.editObjectItem(*n.extractions(), "gone", n, "Old", "actionItems", "New");
        });
        // The same mismatch for a removal: index 1 holds "Hire two" while the caller believes it
        // is removing "Ship v1". Going by the index alone would delete the wrong decision.
        QTest::newRow("removed text moved") << Edit([](SummaryEditService &s, Note n) {
            return s.removeItem(*n.extractions(), n, "decisions", 1, std::nullopt, QString("Ship v1"));
        });
        // Action items are objects with ids, so a bare string must not be put among them.
        QTest::newRow("add to a section of objects") << Edit([](SummaryEditService &s, Note n) {
            return s.addStringItem(*n.extractions(), n, "actionItems", "Later");
        });
    }

    void aStaleEditWritesNothing()
    {
        QFETCH(Edit, edit);
        const Note note = storedNote("Old summary");
        const QJsonObject before = serverRow(note.id());

        const SummaryEditOutcome outcome = awaitTask(edit(*m_service, note));

        QVERIFY(!outcome.applied);
        // Compares the whole row, so a changed edit stamp would fail the test just as a changed
        // text would.
        QCOMPARE(serverRow(note.id()), before);
        QVERIFY(m_replaced.isEmpty());
    }

    // These edits name the right item and the right old text, unlike the stale ones, so it is the
    // new text alone that stops the write.
    void blankOrUnchangedTextsWriteNothing_data()
    {
        QTest::addColumn<Edit>("edit");
        QTest::newRow("item to spaces") << Edit([](SummaryEditService &s, Note n) {
            return s.editStringItem(*n.extractions(), 0, n, "Ship v1", "decisions", "   ");
        });
        QTest::newRow("action item emptied") << Edit([](SummaryEditService &s, Note n) {
            return s.editObjectItem(*n.extractions(), "a1", n, "Call Jon about budget", "actionItems", "");
        });
        QTest::newRow("summary to spaces") << Edit([](SummaryEditService &s, Note n) { return s.editSummaryText(n, " "); });
        // Trimming leaves "Old summary", which equals the stored text, so the surrounding spaces
        // and the line break do not count as a change.
        QTest::newRow("summary to itself with spaces") << Edit([](SummaryEditService &s, Note n) {
            return s.editSummaryText(n, "  Old summary \n");
        });
    }

    void blankOrUnchangedTextsWriteNothing()
    {
        QFETCH(Edit, edit);
        const Note note = storedNote("Old summary");
        const QJsonObject before = serverRow(note.id());

        const SummaryEditOutcome outcome = awaitTask(edit(*m_service, note));

        // Having nothing to do counts as applied, whereas a stale edit reports false. A caller can
        // use that to tell a harmless edit from one that no longer fits the note.
        QVERIFY(outcome.applied);
        QCOMPARE(serverRow(note.id()), before);
        QVERIFY(versionsOf(note.id()).isEmpty());
        QVERIFY(m_replaced.isEmpty());
    }

    // A summary of spaces and null extractions leave no overview worth keeping, so the edit is
    // written without a version being made first.
    void aBlankSummaryWithoutExtractionsTakesNoSnapshot()
    {
        const Note note = storedNote("  ", QJsonValue());
        QVERIFY(awaitTask(m_service->editSummaryText(note, "Written by hand")).applied);
        QCOMPARE(serverRow(note.id()).value("summary").toString(), QStringLiteral("Written by hand"));
        QVERIFY(versionsOf(note.id()).isEmpty());
    }

    void aQueuedEditCarriesItsIntent_data()
    {
        QTest::addColumn<Edit>("edit");
        QTest::addColumn<QJsonObject>("intent"); // the queued keys, summary_edited_at aside
        QTest::addColumn<QString>("column");
        QTest::addColumn<QJsonValue>("replayed"); // the column at the server after the outbox drained

        // The original call names index 1 and the old text, and both go into the intent. That lets
        // the replay check that the item is still the one the user saw. A replacement carries no
        // "kind" key, unlike an addition, a removal or a summary edit.
        QTest::newRow("replace a string item")
            << Edit([](SummaryEditService &s, Note n) {
                   return s.editStringItem(*n.extractions(), 1, n, "Hire two", "decisions", "Hire three");
               })
            << QJsonObject{{"section", "decisions"}, {"index", 1}, {"expectedText", "Hire two"}, {"text", "Hire three"}}
            << "decisions" << QJsonValue(QJsonArray{"Ship v1", "Hire three"});
        // Objects are found by id, so neither an index nor the old text is queued. The replay
        // changes the question and leaves the answer alone.
        QTest::newRow("re-text an object item")
            << Edit([](SummaryEditService &s, Note n) {
                   return s.editObjectItem(*n.extractions(), "q1", n, "When?", "qa", "When exactly?");
               })
            << QJsonObject{{"section", "qa"}, {"itemId", "q1"}, {"text", "When exactly?"}} << "qa"
            << QJsonValue(QJsonArray{QJsonObject{{"id", "q1"}, {"question", "When exactly?"}, {"answer", "Soon"}}});
        // The text is trimmed before it is queued: "  First " becomes "First".
        QTest::newRow("add at an index")
            << Edit([](SummaryEditService &s, Note n) {
                   return s.addStringItem(*n.extractions(), n, "decisions", "  First ", 0);
               })
            << QJsonObject{{"kind", "add"}, {"section", "decisions"}, {"text", "First"}, {"index", 0}} << "decisions"
            << QJsonValue(QJsonArray{"First", "Ship v1", "Hire two"});
        // Without an index the key is left out entirely, and the replay appends to whatever the
        // server holds.
        QTest::newRow("add at the end")
            << Edit([](SummaryEditService &s, Note n) { return s.addStringItem(*n.extractions(), n, "decisions", "Last"); })
            << QJsonObject{{"kind", "add"}, {"section", "decisions"}, {"text", "Last"}} << "decisions"
            << QJsonValue(QJsonArray{"Ship v1", "Hire two", "Last"});
        QTest::newRow("remove a string item")
            << Edit([](SummaryEditService &s, Note n) {
                   return s.removeItem(*n.extractions(), n, "decisions", 0, std::nullopt, QString("Ship v1"));
               })
            << QJsonObject{{"kind", "remove"}, {"section", "decisions"}, {"index", 0}, {"expectedText", "Ship v1"},
                           {"text", "Ship v1"}}
            << "decisions" << QJsonValue(QJsonArray{"Hire two"});
        // The call gives no text, so the "text" in the intent is taken from the item itself.
        // Removing the only action item takes the whole key out of extractions, and reading a
        // missing key from a QJsonObject yields Undefined, which is the value expected here.
        QTest::newRow("remove an action item by id")
            << Edit([](SummaryEditService &s, Note n) {
                   return s.removeItem(*n.extractions(), n, "actionItems", std::nullopt, QString("a1"));
               })
            << QJsonObject{{"kind", "remove"}, {"section", "actionItems"}, {"itemId", "a1"}, {"text", "Call Jon about budget"}}
            << "actionItems" << QJsonValue(QJsonValue::Undefined);
        // A summary has no index or id, so the old text travels as "base".
        QTest::newRow("summary text")
            << Edit([](SummaryEditService &s, Note n) { return s.editSummaryText(n, "Offline summary"); })
            << QJsonObject{{"kind", "summary"}, {"section", "summary"}, {"base", "Old summary"}, {"text", "Offline summary"}}
            << "summary" << QJsonValue("Offline summary");
    }

    void aQueuedEditCarriesItsIntent()
    {
        QFETCH(Edit, edit);
        QFETCH(QJsonObject, intent);
        QFETCH(QString, column);
        QFETCH(QJsonValue, replayed);

        // GIVEN a note, and a connection that drops on the next note write
        const Note note = storedNote("Old summary");
        // Armed only after the note is stored, so that the edit under test is the write that meets
        // it.
        dropNextNoteWrite();

        // WHEN the edit is made
        QVERIFY(awaitTask(edit(*m_service, note)).applied);

        // THEN one intent is queued with its stamp
        const QList<OutboxOp> queued = awaitTask(m_cache->outbox().pendingOps(m_userId));
        // A dropped connection still gives applied as true, so the outbox is where the difference
        // shows.
        QCOMPARE(queued.size(), 1);
        QJsonObject payload = queued.at(0).payload;
        QVERIFY(payload.value("summary_edited_at").isString());
        // The stamp differs from run to run, so it is checked for its type and then removed. What
        // remains is compared in full, and a key too many fails as surely as one missing.
        payload.remove("summary_edited_at");
        QCOMPARE(payload, intent);

        // AND the replay applies it to what the server holds
        OutboxDrainer drainer(m_client.get(), m_cache.get(), OutboxReplayers{registerNotesOutboxReplayers});
        QVERIFY(awaitTask(drainer.drain()));
        const QJsonObject row = serverRow(note.id());
        // The summary is a column of its own, while the other names are keys inside the
        // extractions column.
        const QJsonValue stored = column == QLatin1String("summary") ? row.value("summary")
                                                                      : row.value("extractions").toObject().value(column);
        QCOMPARE(stored, replayed);
        QVERIFY(!row.value("summary_edited_at").isNull());
    }

    // The to-do follows the item only while it still says the same thing and is not ticked. The
    // last two rows give no reason, because there is no known to-do that has drifted away.
    void mirrorOutcomes_data()
    {
        QTest::addColumn<QString>("todoText"); // empty: no to-do made from the item
        QTest::addColumn<bool>("completed");
        QTest::addColumn<bool>("failLookups");
        QTest::addColumn<bool>("mirrored");
        QTest::addColumn<QString>("reason"); // empty: none

        // The spaces around the to-do's text are ignored when it is compared with the item's old
        // text.
        QTest::newRow("same text: mirrored") << " Call Jon about budget " << false << false << true << "";
        QTest::newRow("re-worded to-do") << "Phone Jon" << false << false << false << "edited";
        // The text matches, so being completed is by itself enough to leave the to-do alone.
        QTest::newRow("ticked to-do") << "Call Jon about budget" << true << false << false << "completed";
        QTest::newRow("no to-do") << "" << false << false << false << "";
        QTest::newRow("a failing lookup") << "Call Jon about budget" << false << true << false << "";
    }

    void mirrorOutcomes()
    {
        QFETCH(QString, todoText);
        QFETCH(bool, completed);
        QFETCH(bool, failLookups);
        QFETCH(bool, mirrored);
        QFETCH(QString, reason);

        // GIVEN the to-do made from action item a1, or none
        if (!todoText.isEmpty())
            m_todos->todo = NoteTodo{QStringLiteral("t1"), todoText, completed, QStringLiteral("a1")};
        m_todos->failLookups = failLookups;
        const Note note = storedNote("Old summary");

        // WHEN the item is corrected
        const SummaryEditOutcome outcome = awaitTask(m_service->editObjectItem(
            *note.extractions(), "a1", note, "Call Jon about budget", "actionItems", "Call John about budget"));

        // THEN the edit is written whatever became of the to-do
        QVERIFY(outcome.applied);
        QCOMPARE(serverRow(note.id()).value("extractions").toObject().value("actionItems").toArray().at(0).toObject().value("text"),
                 QJsonValue("Call John about budget"));
        // The replaced term is reported in each of the rows, even when the to-do was not touched
        // or could not be looked up.
        QCOMPARE(outcome.substitution, std::optional<TermPair>(TermPair{"Jon", "John"}));
        QCOMPARE(bool(outcome.mirroredTask), mirrored);
        QCOMPARE(m_todos->updates, mirrored ? QStringList{"Call John about budget"} : QStringList{});
        // True for the "edited" and "completed" rows. A missing to-do and a failed lookup both
        // have an empty reason, so no diverged task is expected from them.
        const bool diverged = !mirrored && !reason.isEmpty();
        QCOMPARE(bool(outcome.divergedTask), diverged);
        QCOMPARE(outcome.divergenceReason.value_or(QString()), reason);
    }

    void aQuestionEditNeverLooksForATodo()
    {
        // This to-do matches the question by id and by text, so a lookup would find it and mirror
        // the edit. The test can therefore only pass if the section rules the lookup out
        // beforehand.
        m_todos->todo = NoteTodo{QStringLiteral("t1"), QStringLiteral("When?"), false, QStringLiteral("q1")};
        const Note note = storedNote("Old summary");

        const SummaryEditOutcome outcome =
            awaitTask(m_service->editObjectItem(*note.extractions(), "q1", note, "When?", "qa", "When exactly?"));

        QVERIFY(outcome.applied);
        QCOMPARE(m_todos->lookups, 0);
        QVERIFY(!outcome.mirroredTask && !outcome.divergedTask);
    }

    void aSummaryCorrectionReportsItsTerm()
    {
        const Note note = storedNote("Meeting with Jon about budget");
        const SummaryEditOutcome outcome = awaitTask(m_service->editSummaryText(note, "Meeting with John about budget"));
        QCOMPARE(outcome.substitution, std::optional<TermPair>(TermPair{"Jon", "John"}));
    }
};

// Runs the tests under a QCoreApplication, which gives the awaited tasks an event loop without
// needing a display. The moc include after it is required because the Q_OBJECT class is defined in
// a source file.
QTEST_GUILESS_MAIN(TestSummaryEditService)
#include "tst_summary_edit_service.moc"
