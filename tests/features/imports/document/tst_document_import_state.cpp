/*
 * Drives the document import screen's state through picking, sending and the reply, with a fake
 * that records what is sent and holds the answer back. A test sets a file on the state, attaches
 * the fake's functions, starts an import and waits until the gate counts a call; the state can
 * then be examined, or even destroyed, while the request is out. Releasing the gate lets the
 * chosen reply or failure through. The recorded targets and events then show whether the note was
 * opened, announced or reported as failed. The fake has to outlive both the state and a running
 * import, because its functions point back to it.
 */
#include "await_task.h"
#include "features/imports/document/document_import_state.h"
#include "import_screen_fakes.h"

#include "backend_client/backend_errors.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace corvella;
using namespace corvella::test;

namespace {

// A fake "import-document" whose reply the test releases, and whose outcome it chooses.
struct FakeImport
{
    ReplyGate gate;
    DocumentImportResult reply;
    // Empty means the import succeeds with the reply above; a value is thrown as the HTTP status
    // of a failed call.
    std::optional<int> failStatus;
    QStringList events;
    // Empty stands for a picker closed without a choice.
    std::optional<PickedFile> nextPick;
    RecordedTargets recorded;
    int closes = 0;

    // The functions capture this object by pointer, so it must stay in place until the state is
    // gone and an import that outlives the state has ended.
    DocumentImportScreenState::Deps deps()
    {
        // The members are filled by position: pick a file, import it, give the targets, record an
        // event, close.
        return {
            [this]() -> QCoro::Task<std::optional<PickedFile>> { co_return nextPick; },
            [this](QString base64, QString name, QString mimeType) -> QCoro::Task<DocumentImportResult> {
                // The content is decoded again so that a test can compare readable words, as in
                // "%PDF- words|Report.PDF|application/pdf".
                gate.sent << QString::fromUtf8(QByteArray::fromBase64(base64.toLatin1())) + QLatin1Char('|') + name
                                 + QLatin1Char('|') + mimeType;
                // The request is recorded before this wait and the outcome is read after it, so a
                // test can inspect the call while it is pending.
                co_await gate.wait();
                if (failStatus)
                    throw FunctionError(FunctionError::Kind::http, *failStatus, QVariant(), std::nullopt);
                co_return reply;
            },
            [this] { return recorded.targets(); },
            [this](const QString &name, const QVariantMap &) { events << name; },
            [this] { ++closes; },
        };
    }
};

DocumentImportResult noteReply(const QString &id, bool truncated = false, int pages = 1, int total = 1)
{
    DocumentImportResult result;
    result.noteId = id;
    result.note = QJsonObject{{"id", id}};
    result.truncated = truncated;
    result.pages = pages;
    result.totalPages = total;
    return result;
}

} // namespace

class TestDocumentImportState : public QObject
{
    Q_OBJECT

private slots:
    // Runs before each test function and data row, so the file is there again with its 11 bytes
    // whatever an earlier test did. The capitals in its name also test the type lookup.
    void init()
    {
        QVERIFY(m_dir.isValid());
        m_file = writeFile(QStringLiteral("Report.PDF"), "%PDF- words");
    }

    void pickChecksTheType_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("capital PDF") << "REPORT.PDF" << true;
        QTest::newRow("spreadsheet") << "Budget.XLSX" << true;
        QTest::newRow("no extension") << "notes" << false;
        // The only dot is the leading one, so the name counts as hidden and has no extension; "md"
        // alone would have been accepted.
        QTest::newRow("hidden Markdown") << ".md" << false;
        QTest::newRow("trailing dot") << "report." << false;
    }
    void pickChecksTheType()
    {
        QFETCH(QString, name);
        QFETCH(bool, accepted);
        FakeImport fake;
        DocumentImportScreenState state;
        state.attach(fake.deps());
        fake.nextPick = PickedFile{writeFile(name, "bytes"), std::nullopt};

        awaitTask(state.pickNow());

        QCOMPARE(state.hasPicked(), accepted);
        // A refused file from the picker is not kept, unlike one set through the filePath
        // property, which stays picked when Import refuses it.
        QCOMPARE(state.pickedName(), accepted ? name : QString());
        QCOMPARE(state.hasError(), !accepted);
        if (!accepted)
            QCOMPARE(state.error()->kind, CaptureErrorKind::unsupported);
    }

    void cancelledPickKeepsThePickAndClearsTheError()
    {
        // GIVEN a picked document of a type Import refused
        FakeImport fake;
        DocumentImportScreenState state;
        // The path is set before attach, the order used throughout for a file that does not come
        // from the picker. It lets an unaccepted type become the pick, which this test needs.
        state.setProperty("filePath", writeFile("song.mp3", "x"));
        state.attach(fake.deps());
        // The type is refused before anything is awaited, so the error can be read on the next
        // line.
        state.importDocument();
        QVERIFY(state.hasError());

        // WHEN the picker is cancelled
        fake.nextPick.reset();
        awaitTask(state.pickNow());

        // THEN the error is gone and the pick stays
        QVERIFY(!state.hasError());
        QCOMPARE(state.pickedName(), QStringLiteral("song.mp3"));
    }

    void pickerSizeElseFileSize()
    {
        FakeImport fake;
        DocumentImportScreenState state;
        state.attach(fake.deps());
        // The size given by the picker wins over the file's own 11 bytes: 1500 / 1024 is about
        // 1.46, shown as "1 KB".
        fake.nextPick = PickedFile{m_file, 1500};
        awaitTask(state.pickNow());
        QCOMPARE(state.pickedSize(), QStringLiteral("1 KB"));
        // A size of 0 counts as unknown, so the size is taken from the file itself.
        fake.nextPick = PickedFile{m_file, 0};
        awaitTask(state.pickNow());
        QCOMPARE(state.pickedSize(), QStringLiteral("11 B"));
    }

    void sharedFile()
    {
        FakeImport fake;
        DocumentImportScreenState missing;
        // A path with no file behind it leaves the screen empty without an error, as if nothing
        // had been shared.
        missing.setProperty("filePath", m_dir.filePath("gone.pdf"));
        missing.attach(fake.deps());
        QVERIFY(!missing.hasPicked());
        QVERIFY(!missing.hasError());

        // An unaccepted type is shown, and refused only at Import, staying picked.
        DocumentImportScreenState other;
        other.setProperty("filePath", writeFile("photo.png", "png"));
        // A given file name replaces the one in the path for display, so "photo.png" is shown as
        // "Holiday photo.png".
        other.setProperty("fileName", "Holiday photo.png");
        other.attach(fake.deps());
        QCOMPARE(other.pickedName(), QStringLiteral("Holiday photo.png"));
        other.importDocument();
        QCOMPARE(other.error()->kind, CaptureErrorKind::unsupported);
        QVERIFY(other.hasPicked());
        QVERIFY(other.canImport());
        // The refusal comes before the request, so the fake import was not called.
        QCOMPARE(fake.gate.calls, 0);
    }

    void successOpensTheNote_data()
    {
        QTest::addColumn<bool>("truncated");
        QTest::addColumn<int>("pages");
        QTest::addColumn<int>("total");
        QTest::addColumn<QString>("opened");
        QTest::newRow("part of a long document") << true << 12 << 40 << "n1 12/40";
        // The reply has counts here too, but without the truncated flag they are not passed on,
        // hence the dashes.
        QTest::newRow("whole document") << false << 12 << 40 << "n1 -/-";
        QTest::newRow("truncated with equal counts") << true << 40 << 40 << "n1 40/40";
    }
    void successOpensTheNote()
    {
        QFETCH(bool, truncated);
        QFETCH(int, pages);
        QFETCH(int, total);
        QFETCH(QString, opened);
        FakeImport fake;
        fake.reply = noteReply("n1", truncated, pages, total);
        DocumentImportScreenState state;
        state.setProperty("filePath", m_file);
        state.attach(fake.deps());

        // The task is kept rather than awaited, because it cannot end until the gate is released
        // below.
        auto running = state.importNow();
        // Reading the file and sending it may take turns of the event loop, so the checks wait
        // until the call has reached the gate.
        QTRY_COMPARE(fake.gate.calls, 1);
        QVERIFY(state.busy());
        QVERIFY(state.locked());
        QCOMPARE(fake.gate.sent, QStringList{"%PDF- words|Report.PDF|application/pdf"});
        fake.gate.release();
        awaitTask(std::move(running));

        // The page counts are handed on when the reply says the document was cut; the note page decides.
        QCOMPARE(fake.recorded.opened, QStringList{opened});
        QVERIFY(fake.recorded.announced.isEmpty());
        // The state stays busy after the note was opened although nothing is in flight any more;
        // the two flags are separate.
        QVERIFY(state.busy());
        QVERIFY(!state.inFlight());
        // The order counts: the import is recorded as completed before the note is recorded as
        // created.
        QCOMPARE(fake.events, (QStringList{"document_import_started", "document_import_completed", "note_created"}));
    }

    void stoppedWaitingThenOutcome_data()
    {
        QTest::addColumn<bool>("fails");
        QTest::newRow("success is announced") << false;
        QTest::newRow("failure is shown inline") << true;
    }
    void stoppedWaitingThenOutcome()
    {
        QFETCH(bool, fails);
        FakeImport fake;
        fake.reply = noteReply("n2");
        if (fails)
            fake.failStatus = 422;
        DocumentImportScreenState state;
        state.setProperty("filePath", m_file);
        state.attach(fake.deps());
        auto running = state.importNow();
        QTRY_COMPARE(fake.gate.calls, 1);

        // WHEN the user stops waiting
        state.cancelWait();

        // THEN the stopped-waiting row shows and the card and Import stay locked
        QVERIFY(!state.busy());
        QVERIFY(state.inFlight());
        QVERIFY(state.stoppedWaiting());
        QVERIFY(!state.canImport());
        state.pickFile();
        QCOMPARE(state.pickedName(), QStringLiteral("Report.PDF"));

        fake.gate.release();
        awaitTask(std::move(running));
        QVERIFY(!state.inFlight());
        QVERIFY(!state.stoppedWaiting());
        // Once the user has stopped waiting, a finished note must not take over the screen; it is
        // announced instead.
        QVERIFY(fake.recorded.opened.isEmpty());
        if (fails) {
            // Status 422 becomes the message for a document without text, and the document stays
            // picked for another choice.
            QCOMPARE(state.errorTitle(), QStringLiteral("No text found in this document"));
            QVERIFY(state.hasPicked());
            QVERIFY(fake.recorded.announced.isEmpty());
        } else {
            // Success clears the pick, so the screen is ready for another document.
            QVERIFY(!state.hasPicked());
            QCOMPARE(fake.recorded.announced, QStringList{"Note created|n2|View"});
        }
    }

    void screenClosedThenOutcome_data()
    {
        QTest::addColumn<bool>("fails");
        QTest::newRow("success is announced") << false;
        QTest::newRow("failure is announced") << true;
    }
    void screenClosedThenOutcome()
    {
        QFETCH(bool, fails);
        FakeImport fake;
        fake.reply = noteReply("n3");
        if (fails)
            fake.failStatus = 500;
        // Held by pointer so that the test can destroy the state while its request is still out.
        auto state = std::make_unique<DocumentImportScreenState>();
        state->setProperty("filePath", m_file);
        state->attach(fake.deps());
        // No task is kept here, since the import has to finish by itself after its screen is gone.
        state->importDocument();
        QTRY_COMPARE(fake.gate.calls, 1);

        // The state goes before the gate opens, so the reply arrives with no screen left. The
        // outcome can then reach the user only through the targets.
        state.reset();
        fake.gate.release();

        if (fails) {
            // There is no task to await, so the test polls until the announcement has been
            // recorded.
            QTRY_COMPARE(fake.recorded.failures,
                         QStringList{"The import you stopped waiting for didn't finish. Please try again."});
            QCOMPARE(fake.events.last(), QStringLiteral("document_import_failed"));
        } else {
            QTRY_COMPARE(fake.recorded.announced, QStringList{"Note created|n3|View"});
        }
        QVERIFY(fake.recorded.opened.isEmpty());
    }

    void failureWhileWaitingKeepsTheDocument()
    {
        FakeImport fake;
        // Status 413 gets the same title as a file that is refused by its size before sending.
        fake.failStatus = 413;
        DocumentImportScreenState state;
        state.setProperty("filePath", m_file);
        state.attach(fake.deps());
        auto running = state.importNow();
        QTRY_COMPARE(fake.gate.calls, 1);
        fake.gate.release();
        awaitTask(std::move(running));

        QCOMPARE(state.errorTitle(), QStringLiteral("This file is too large"));
        QVERIFY(!state.busy());
        // The failure ends the wait but keeps the document, so Import can be tried again without a
        // new pick.
        QVERIFY(state.canImport());
    }

    void fileThatCannotBeSent_data()
    {
        QTest::addColumn<bool>("huge");
        QTest::addColumn<QString>("title");
        QTest::newRow("above the limit") << true << "This file is too large";
        QTest::newRow("gone since it was picked") << false << "Couldn't open this file";
    }
    void fileThatCannotBeSent()
    {
        QFETCH(bool, huge);
        QFETCH(QString, title);
        FakeImport fake;
        const QString path = writeFile("big.pdf", "%PDF-");
        DocumentImportScreenState state;
        state.setProperty("filePath", path);
        state.attach(fake.deps());
        if (huge) {
            // A sparse file: its size is above the limit without the disk holding it.
            QFile file(path);
            // 100 × 1024 × 1024 is 104857600 bytes, and the one added byte takes the file over.
            QVERIFY(file.resize(100LL * 1024 * 1024 + 1));
        } else {
            // Removed only after attach: a file missing at attach would not have been picked at
            // all, and the import would have had nothing to open.
            QVERIFY(QFile::remove(path));
        }

        // This can be awaited without releasing the gate, because a file that cannot be sent ends
        // the import before the call.
        awaitTask(state.importNow());

        QCOMPARE(state.errorTitle(), title);
        QCOMPARE(fake.gate.calls, 0);
        QVERIFY(!state.busy());
        QVERIFY(!state.inFlight());
        QVERIFY(state.hasPicked());
    }

private:
    QString writeFile(const QString &name, const QByteArray &bytes)
    {
        const QString path = m_dir.filePath(name);
        QFile file(path);
        // Opening for writing empties an existing file. That makes reuse of a name harmless: the
        // "big.pdf" enlarged by one data row is back to 5 bytes for the next.
        if (file.open(QIODevice::WriteOnly))
            file.write(bytes);
        return path;
    }

    // One directory serves the whole class and is deleted with the test object, including the
    // enlarged file.
    QTemporaryDir m_dir;
    QString m_file;
};

QTEST_MAIN(TestDocumentImportState)
#include "tst_document_import_state.moc"
