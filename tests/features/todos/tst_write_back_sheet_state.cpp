/*
 * Runs the write-back sheet's state against a test backend and checks its outcome, what reaches
 * the stored note and the word list, and whether it asks to close. Tests that save build a
 * ProfileWorld over the shared backend, install a recording vocabulary, attach the sheet to the
 * world's scope and a request, then call save(). The result arrives through the event loop, so
 * they wait for closeRequested or failed() before reading anything else. The backend starts once
 * and is reset before every test, so no test may count on rows from another.
 */
#include "domain/notes/state/notes_notifier.h"
#include "domain/notes/state/notes_providers.h"
#include "domain/tasks/link/task_write_back_service.h"
#include "domain/vocabulary/data/vocabulary_capture.h"
#include "features/todos/write_back/write_back_outcome.h"
#include "features/todos/write_back/write_back_request.h"
#include "features/todos/write_back/write_back_sheet_state.h"

#include "profile_world.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QSignalSpy>

using namespace corvella;
using namespace corvella::test;

namespace {

const QString kSheetItemId = QStringLiteral("item-1");

QString storeSheetNote(BackendFixture &backend, const QString &userId)
{
    // The id is chosen here, so it can be returned without parsing the reply. It has no braces
    // because sheetItemText puts it straight into a query string.
    const QString id = QUuid::createUuid().toString(QUuid::WithoutBraces);
    const QJsonObject extractions{{"actionItems", QJsonArray{QJsonObject{{"id", kSheetItemId}, {"text", "Call Bo"}}}}};
    const auto reply = backend.requestJson("POST", "/rest/v1/notes",
        QJsonObject{{"id", id}, {"user_id", userId}, {"title", "Plans"}, {"original_text", "Call Bo."}, {"extractions", extractions}},
        backend.serviceKey());
    // Any 2xx status counts as stored; any other gives an empty id.
    return reply.status >= 200 && reply.status < 300 ? id : QString();
}

QString sheetItemText(BackendFixture &backend, const QString &noteId)
{
    // Asks the backend itself, not the notes notifier, so the check sees what was really written
    // and not a local copy.
    const QJsonArray rows = backend.request("GET", "/rest/v1/notes?select=extractions&id=eq." + noteId, {}, backend.serviceKey()).array();
    const QJsonValue extractions = rows.isEmpty() ? QJsonValue() : rows.first().toObject().value("extractions");
    // The column may arrive as a JSON object or as a string holding JSON text; both end up as the
    // same object. A missing row or key falls through to an empty text, so the caller's comparison
    // fails without a crash.
    const QJsonObject object = extractions.isString() ? QJsonDocument::fromJson(extractions.toString().toUtf8()).object() : extractions.toObject();
    return object.value("actionItems").toArray().first().toObject().value("text").toString();
}

Task sheetTask(const QString &noteId)
{
    // The task points at the stored action item through noteId and sourceItemId, and its text
    // still has the old wording. The requests carry the new wording, "Call Bob".
    Task task;
    task.id = QStringLiteral("task-1");
    task.noteId = noteId;
    task.source = QStringLiteral("note");
    task.sourceItemId = kSheetItemId;
    task.text = QStringLiteral("Call Bo");
    return task;
}

// A vocabulary that records what it was asked, or fails.
class SheetVocabulary : public VocabularyCapture
{
public:
    bool fail = false;
    QStringList captured;
    QCoro::Task<std::optional<QString>> capture(QString term, QString variant, QString) override
    {
        // The throw happens inside a coroutine, so it is kept in the task and reaches the code
        // that awaits it, not the plain call.
        if (fail)
            throw std::runtime_error("vocabulary down");
        // Recorded as variant, arrow, term: the pair Bo and Bob becomes "Bo→Bob".
        captured << variant + QStringLiteral("→") + term;
        co_return QStringLiteral("capture-1");
    }
};

} // namespace

// "Update the note too?" over the stand-in: what it writes, what it stores, and when it closes.
class TestWriteBackSheetState : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(m_backend.start()); }
    void init() { QVERIFY(m_backend.reset()); }

    void outcomesAndTheirMessages_data()
    {
        QTest::addColumn<bool>("fixNote");
        QTest::addColumn<bool>("noteOk");
        QTest::addColumn<bool>("wordOk");
        QTest::addColumn<int>("outcome");
        QTest::addColumn<QString>("message");
        // A failed note outranks a saved word: with the fix wanted and the note not saved, the
        // outcome is noteFailed and the message empty, even though the word was stored.
        QTest::newRow("note failed") << true << false << true << int(WriteBackOutcome::noteFailed) << "";
        QTest::newRow("note only") << true << true << false << int(WriteBackOutcome::noteUpdated) << "Note updated too";
        QTest::newRow("note and word") << true << true << true << int(WriteBackOutcome::noteAndWord)
                                       << "Note updated, and “Bob” added to Vocabulary";
        QTest::newRow("word only") << false << false << true << int(WriteBackOutcome::wordOnly) << "“Bob” added to Vocabulary";
        QTest::newRow("nothing") << false << false << false << int(WriteBackOutcome::nothing) << "";
    }
    void outcomesAndTheirMessages()
    {
        QFETCH(bool, fixNote);
        QFETCH(bool, noteOk);
        QFETCH(bool, wordOk);
        QFETCH(int, outcome);
        QFETCH(QString, message);
        const WriteBackOutcome got = writeBackOutcome(fixNote, noteOk, wordOk);
        // The enum is compared as int, which lets the table carry it without registering a
        // metatype.
        QCOMPARE(int(got), outcome);
        QCOMPARE(writeBackMessage(got, QStringLiteral("Bob")), message);
    }

    void savingFixesTheNoteRemembersTheWordAndStoresAlways()
    {
        // GIVEN a promoted to-do whose note is loaded, and a one-word fix
        ProfileWorld world(m_backend);
        auto *vocabulary = installVocabulary(world);
        const QString noteId = storeSheetNote(m_backend, world.userId);
        // Loads the stored row into the notifier. The test for a failed update leaves this step
        // out, and there the save fails.
        QVERIFY(awaitTask(world.scope.read(notesProvider).refreshNotes(false)));
        // The request is passed by address, so it is declared before the sheet and destroyed after
        // it.
        WriteBackRequest request(sheetTask(noteId), QStringLiteral("Call Bob"), std::make_pair(QStringLiteral("Bo"), QStringLiteral("Bob")), {});
        WriteBackSheetState sheet;
        sheet.attach(&world.scope, &request);
        // Remembering the word is already on when the request brings a word pair; nobody has to
        // switch it on.
        QVERIFY(sheet.rememberWord());
        // The spy must exist before save(), or an early signal would be missed.
        QSignalSpy closing(&sheet, &WriteBackSheetState::closeRequested);

        // WHEN the user asks to always fix and saves
        sheet.setAlwaysFix(true);
        sheet.save();

        // THEN the note holds the new words, the term is remembered, "always" is stored, and the sheet closes
        QTRY_COMPARE(closing.count(), 1);
        QCOMPARE(int(sheet.lastOutcome()), int(WriteBackOutcome::noteAndWord));
        QCOMPARE(sheetItemText(m_backend, noteId), QStringLiteral("Call Bob"));
        QCOMPARE(vocabulary->captured, QStringList{QStringLiteral("Bo→Bob")});
        QVERIFY(awaitTask(world.scope.read(taskWriteBackServiceProvider).alwaysWriteBack()));
    }

    void aFailedNoteUpdateKeepsTheSheetOpenAndStoresNoAlways()
    {
        // GIVEN a to-do whose note is not among the loaded notes
        ProfileWorld world(m_backend);
        installVocabulary(world);
        const QString noteId = storeSheetNote(m_backend, world.userId);
        WriteBackRequest request(sheetTask(noteId), QStringLiteral("Call Bob"), std::nullopt, {});
        WriteBackSheetState sheet;
        sheet.attach(&world.scope, &request);
        QSignalSpy closing(&sheet, &WriteBackSheetState::closeRequested);

        sheet.setAlwaysFix(true);
        sheet.save();

        // "Always" was asked for, but it is stored only once the note update has worked, so the
        // service must still answer no below.
        QTRY_VERIFY(sheet.failed());
        QVERIFY(!sheet.saving());
        QCOMPARE(closing.count(), 0);
        QVERIFY(!awaitTask(world.scope.read(taskWriteBackServiceProvider).alwaysWriteBack()));
    }

    void turningFixOffClearsAlways()
    {
        WriteBackRequest request(sheetTask("n"), QStringLiteral("Call Bob"), std::nullopt, {});
        WriteBackSheetState sheet;
        // No scope is needed, as this test only flips switches and never saves.
        sheet.attach(nullptr, &request);
        sheet.setAlwaysFix(true);
        QVERIFY(sheet.alwaysFix());
        sheet.setFixNote(false);
        QVERIFY(!sheet.alwaysFix());
        // While the note fix is off, asking for "always" is refused, so the two switches can't
        // disagree.
        sheet.setAlwaysFix(true);
        QVERIFY(!sheet.alwaysFix());
        QVERIFY(!sheet.rememberWord());
    }

    void aTransportFailureCountsAsSavedAndQueuesOneChange()
    {
        ProfileWorld world(m_backend);
        installVocabulary(world);
        const QString noteId = storeSheetNote(m_backend, world.userId);
        QVERIFY(awaitTask(world.scope.read(notesProvider).refreshNotes(false)));
        // Set only after the note is stored and loaded, and limited to PATCH on notes, so just the
        // update is hit.
        QVERIFY(m_backend.injectFault(QJsonObject{{"table", "notes"}, {"method", "PATCH"}, {"drop", "before"}, {"count", -1}}));
        WriteBackRequest request(sheetTask(noteId), QStringLiteral("Call Bob"), std::nullopt, {});
        WriteBackSheetState sheet;
        sheet.attach(&world.scope, &request);
        QSignalSpy closing(&sheet, &WriteBackSheetState::closeRequested);

        sheet.setAlwaysFix(true);
        sheet.save();

        QTRY_COMPARE(closing.count(), 1);
        QCOMPARE(int(sheet.lastOutcome()), int(WriteBackOutcome::noteUpdated));
        // The dropped update waits in the outbox as exactly one change, which is why the outcome
        // above is noteUpdated and "always" may be stored.
        QCOMPARE(awaitTask(world.scope.read(localCacheDbProvider).outbox().pendingOpCount(world.userId)), 1);
        QVERIFY(awaitTask(world.scope.read(taskWriteBackServiceProvider).alwaysWriteBack()));
        QVERIFY(m_backend.clearFaults());
    }

    void aFailingVocabularyCaptureStillCloses()
    {
        ProfileWorld world(m_backend);
        installVocabulary(world)->fail = true;
        WriteBackRequest request(sheetTask("n"), QStringLiteral("Call Bob"), std::make_pair(QStringLiteral("Bo"), QStringLiteral("Bob")), {});
        WriteBackSheetState sheet;
        sheet.attach(&world.scope, &request);
        QSignalSpy closing(&sheet, &WriteBackSheetState::closeRequested);

        // With the note fix off, the word is the only work left. Its capture throws, so nothing
        // was done, yet the sheet must still close.
        sheet.setFixNote(false);
        sheet.save();

        QTRY_COMPARE(closing.count(), 1);
        QCOMPARE(int(sheet.lastOutcome()), int(WriteBackOutcome::nothing));
    }

private:
    SheetVocabulary *installVocabulary(ProfileWorld &world)
    {
        auto *made = new SheetVocabulary;
        world.scope.overrideWith(vocabularyCaptureProvider, [made](ProviderScope &) -> std::unique_ptr<VocabularyCapture> {
            // The scope takes ownership here, so the pointer returned to the test is good only
            // while the scope keeps the object. This builder must not run twice, or two owners
            // would delete the same object.
            return std::unique_ptr<VocabularyCapture>(made);
        });
        // Reading at once makes the builder run, so the object has an owner even if the sheet
        // never asks for a vocabulary.
        world.scope.read(vocabularyCaptureProvider);
        return made;
    }

    BackendFixture m_backend;
};

QTEST_GUILESS_MAIN(TestWriteBackSheetState)
#include "tst_write_back_sheet_state.moc"
