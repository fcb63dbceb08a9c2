// A photo note's run: pages read by the stand-in backend's text reader, refined, titled and saved; its
// failures, retry and cooperative cancel.

#include "await_task.h"
#include "no_wait.h"
#include "backend_fixture.h"
#include "core/api/api_client.h"
#include "core/api/import_api.h"
#include "core/api/note_text_api.h"
#include "core/l10n/current_app_locale.h"
#include "coro/next_emission.h"
#include "features/imports/image_processing/image_pages.h"
#include "features/imports/image_processing/image_processing_run.h"
#include "signed_in_client.h"
#include "optional_text_metatype.h"

#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>

using namespace corvella;
using namespace corvella::test;

namespace {

// Written as a coroutine because the client expects a function returning a task; it finishes
// without suspending.
QCoro::Task<QString> photoRunDeviceId()
{
    co_return QStringLiteral("device-photo-test");
}

// Encodes into memory, as a captured photo carries its picture as file bytes and not as an image.
QByteArray pngOf(const QImage &image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "png");
    return bytes;
}

// A page of large black words on white, drawn the right way up and then turned back by the quarter turns the
// user will give it, so that only a page turned as shown reads well.
CapturedPhoto textPage(const QString &text, int turnsToFix = 0)
{
    QImage image(1400, 300, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        // The painter lives in its own block so that it has finished before the image is turned or
        // encoded.
        QPainter painter(&image);
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPixelSize(64);
        painter.setFont(font);
        painter.setPen(Qt::black);
        painter.drawText(image.rect(), Qt::AlignCenter, text);
    }
    // With one turn to fix, the 1400 × 300 page is turned 90 degrees anticlockwise to 300 × 1400.
    // The clockwise turn made during preparation brings it back to 1400 × 300.
    if (turnsToFix)
        image = image.transformed(QTransform().rotate(-90.0 * turnsToFix));
    // The photo carries the number of turns still to be made, not turned pixels; applying them is
    // left to the preparation of the pages.
    return CapturedPhoto{pngOf(image), QStringLiteral("image/png"), turnsToFix, newPhotoId(0)};
}

CapturedPhoto blankPage()
{
    QImage image(800, 600, QImage::Format_RGB32);
    image.fill(Qt::white);
    return CapturedPhoto{pngOf(image), QStringLiteral("image/png"), 0, newPhotoId(0)};
}

// The backend calls of one test: the stand-in's, some replaced by the test.
struct StandInCalls
{
    // Calling an empty function would throw, so a test starts from standIn(), which fills all of
    // these, and then replaces the ones it wants to control.
    std::function<std::optional<QString>()> userId;
    std::function<QCoro::Task<QList<ImagePage>>(CapturedPhotos)> preparePages;
    std::function<QCoro::Task<ImageBatchResult>(QString batchId, QString language, QList<ImagePage> pages)> readText;
    std::function<QCoro::Task<RefineResult>(QString language, std::optional<QString> styleId, QString text)> refine;
    std::function<QCoro::Task<QString>(QString text)> title;
    std::function<QCoro::Task<Note>(Note note)> createNote;
};

// A photo note backend that answers with a test's calls.
class ScriptedBackend : public PhotoNoteBackend
{
public:
    // Takes over the set of calls, so replacing a function in the test's own copy afterwards has
    // no effect on this backend.
    explicit ScriptedBackend(StandInCalls calls)
        : m_calls(std::move(calls))
    {
    }
    std::optional<QString> userId() const override { return m_calls.userId(); }
    QCoro::Task<QList<ImagePage>> preparePages(CapturedPhotos photos) override { return m_calls.preparePages(std::move(photos)); }
    QCoro::Task<ImageBatchResult> readText(QString batchId, QString language, QList<ImagePage> pages) override
    {
        return m_calls.readText(std::move(batchId), std::move(language), std::move(pages));
    }
    QCoro::Task<RefineResult> refine(QString language, std::optional<QString> styleId, QString text) override
    {
        return m_calls.refine(std::move(language), std::move(styleId), std::move(text));
    }
    QCoro::Task<QString> title(QString text) override { return m_calls.title(std::move(text)); }
    QCoro::Task<Note> createNote(Note note) override { return m_calls.createNote(std::move(note)); }

private:
    // Several of these functions are coroutine lambdas. Their captures stay in the function object
    // stored here and not in the coroutine, so captures used after a wait need this backend to be
    // still alive.
    StandInCalls m_calls;
};

// Records the notes marked as photo notes; counts and indexes nothing.
class RecordedFollowUp : public NewPhotoNoteFollowUp
{
public:
    // The list belongs to the test class and outlives the run, so the marks can be read after the
    // run is gone.
    explicit RecordedFollowUp(QStringList &marked)
        : m_marked(marked)
    {
    }
    void markPhotoNote(QString noteId) override { m_marked.append(noteId); }
    void trackCreated() override {}
    void embed(QString, QString) override {}

private:
    QStringList &m_marked;
};

// Holds one awaited call until released.
class Gate : public QObject
{
    Q_OBJECT
public:
    // Set to the name of the stage just before the call suspends, so a test knows where the run is
    // standing.
    QString waitingAt;
signals:
    // Emitted by the test to let the waiting call go on to its answer.
    void released();
};

} // namespace

class TestImageProcessingRun : public QObject
{
    Q_OBJECT

    BackendFixture m_backend;
    // From here down to the text interface, each object is built on an earlier one. Members are
    // destroyed in reverse order, so the users go before what they use.
    std::unique_ptr<BackendClient> m_client;
    std::unique_ptr<ApiClient> m_apiClient;
    std::unique_ptr<ImportApi> m_api;
    std::unique_ptr<NoteTextApi> m_noteText;
    QString m_userId;
    // This list and the two below are what a test reads after its run; init() empties them, since
    // the class object is shared by the tests.
    QList<Note> m_created;
    QStringList m_marked;
    QStringList m_batchIds;

    // Tests that need real reading skip without this program. Those that replace readText, or fail
    // before its answer matters, run anywhere.
    bool readerInstalled() const { return !QStandardPaths::findExecutable(QStringLiteral("tesseract")).isEmpty(); }

    StandInCalls standIn()
    {
        StandInCalls calls;
        // The functions capture the test object and look up its members when called, so they may
        // be made before the run starts.
        calls.userId = [this]() -> std::optional<QString> { return m_userId; };
        calls.preparePages = [](CapturedPhotos photos) { return preparePagesOffThread(std::move(photos)); };
        calls.readText = [this](QString batchId, QString language, QList<ImagePage> pages) {
            // The id is noted before the request goes out, so a try that fails is counted as well.
            m_batchIds.append(batchId);
            return m_api->extractTextFromImages(batchId, language, pages);
        };
        calls.refine = [this](QString language, std::optional<QString> styleId, QString text) {
            return m_noteText->refine(language, styleId, text);
        };
        calls.title = [this](QString text) { return m_noteText->generateTitle(text); };
        calls.createNote = [this](Note note) -> QCoro::Task<Note> {
            NoteFields fields = note.fields();
            // The id contains a slash on purpose, to show that it is escaped in the address of the
            // note. The list is still empty for the first note, which therefore becomes "note/1".
            fields.id = QStringLiteral("note/%1").arg(m_created.size() + 1);
            m_created.append(Note(fields));
            co_return m_created.last();
        };
        return calls;
    }

    // The stand-in's calls, and the marks recorded.
    ImageProcessingServices servicesOf(StandInCalls calls)
    {
        // Each run gets its own backend object, held by shared pointer, while the marks go to the
        // one list of the class.
        return {std::make_shared<ScriptedBackend>(std::move(calls)), std::make_shared<RecordedFollowUp>(m_marked)};
    }

    // Runs until the run asks to leave or reaches the error step.
    void runToEnd(ImageProcessingRun &run, QSignalSpy &leaving)
    {
        // On a time-out this leaves only the helper and not the calling test, so the callers go on
        // to check the step or the notes themselves. Stopping at the error step saves a failed run
        // from waiting two minutes.
        QTRY_VERIFY_WITH_TIMEOUT(!leaving.isEmpty() || run.step() == ImageStep::error, 120'000);
    }

private slots:
    // Starting the backend and signing in is done once for the class; what could leak from one
    // test to the next is reset in init().
    void initTestCase()
    {
        setCurrentAppLocale(QStringLiteral("en"));
        QVERIFY(m_backend.start());
        m_client = signedInClient(m_backend, QStringLiteral("photos@example.com"), m_userId);
        QVERIFY(!m_userId.isEmpty());
        ApiClientOptions options;
        options.deviceId = photoRunDeviceId;
        options.wait = noWait;
        m_apiClient = std::make_unique<ApiClient>(*m_client, options);
        m_api = std::make_unique<ImportApi>(*m_apiClient);
        m_noteText = std::make_unique<NoteTextApi>(*m_apiClient);
    }

    void init()
    {
        m_created.clear();
        m_marked.clear();
        m_batchIds.clear();
        // A fault that an earlier test injected but did not use up would otherwise hit the next
        // test's requests.
        QVERIFY(m_backend.clearFaults());
    }

    void onePageBecomesAPhotoNote()
    {
        if (!readerInstalled())
            QSKIP("The stand-in reads pages with tesseract (Debian tesseract-ocr), which this machine lacks.");
        ImageProcessingRun run(servicesOf(standIn()), {textPage(QStringLiteral("Buy fresh bread today"))}, QStringLiteral("ORIGINAL"), {});
        QSignalSpy leaving(&run, &ImageProcessingRun::leaveRequested);
        run.start();
        runToEnd(run, leaving);
        QCOMPARE(run.step(), ImageStep::completed);
        QCOMPARE(m_created.size(), 1);
        QVERIFY2(m_created.first().originalText().contains(QStringLiteral("bread"), Qt::CaseInsensitive),
                 qPrintable(m_created.first().originalText()));
        // The title comes from the backend, so its wording is not fixed here; it just must not be
        // blank.
        QVERIFY(!m_created.first().title().trimmed().isEmpty());
        // The mark uses the id exactly as the reply gave it; the escaping belongs to the address
        // alone.
        QCOMPARE(m_marked, QStringList{QStringLiteral("note/1")});
        // The id from the reply is one path segment of the note's page.
        QCOMPARE(leaving.first().first().toString(), QStringLiteral("/note/note%2F1?fresh=1"));
        // A finished run must have stopped its timers, or it would go on changing texts after the
        // screen has been left.
        QVERIFY(!run.timersActive());
    }

    void unreadPagesAreCounted()
    {
        if (!readerInstalled())
            QSKIP("The stand-in reads pages with tesseract (Debian tesseract-ocr), which this machine lacks.");
        // GIVEN three pages in the order the user chose, the second turned sideways and the third blank
        const CapturedPhotos pages{textPage(QStringLiteral("First page words")), textPage(QStringLiteral("Second page words"), 1),
                                   blankPage()};
        ImageProcessingRun run(servicesOf(standIn()), pages, QStringLiteral("ORIGINAL"), {});
        QSignalSpy leaving(&run, &ImageProcessingRun::leaveRequested);
        // Connected before start, like the other spy, because a notice emitted earlier would be
        // lost.
        QSignalSpy notices(&run, &ImageProcessingRun::notice);
        run.start();
        runToEnd(run, leaving);
        // THEN the note holds both pages in order and the user hears of the blank one
        QCOMPARE(run.step(), ImageStep::completed);
        const QString text = m_created.first().originalText();
        // This also covers a missing second page: indexOf would give -1, and no position from 0
        // upwards is less than that.
        QVERIFY2(text.indexOf(QStringLiteral("First")) >= 0 && text.indexOf(QStringLiteral("First")) < text.indexOf(QStringLiteral("Second")),
                 qPrintable(text));
        QCOMPARE(notices.size(), 1);
        QCOMPARE(notices.first().first().toString(), QStringLiteral("1 of 3 photos couldn't be read — the rest are in your note."));
    }

    void blankPagesAskForBetterPhotos()
    {
        if (!readerInstalled())
            QSKIP("The stand-in reads pages with tesseract (Debian tesseract-ocr), which this machine lacks.");
        // One blank page among readable ones gives a notice, but here no page has text, so the run
        // ends in an error and nothing is saved.
        ImageProcessingRun run(servicesOf(standIn()), {blankPage(), blankPage()}, QStringLiteral("ORIGINAL"), {});
        QSignalSpy leaving(&run, &ImageProcessingRun::leaveRequested);
        run.start();
        runToEnd(run, leaving);
        QCOMPARE(run.step(), ImageStep::error);
        QCOMPARE(run.error()->title, QStringLiteral("No text found in the photo"));
        QCOMPARE(run.error()->kind, CaptureErrorKind::noContent);
        QVERIFY(m_created.isEmpty());
    }

    void gatewayTimeOutOffersRetryWithANewBatch()
    {
        // The count of 1 makes only the next reading call answer 504, so the fault is used up by
        // the time of the retry.
        QVERIFY(m_backend.injectFault(QJsonObject{{"function", "image-to-text"}, {"status", 504}, {"count", 1}}));
        ImageProcessingRun run(servicesOf(standIn()), {blankPage()}, QStringLiteral("ORIGINAL"), {});
        QSignalSpy leaving(&run, &ImageProcessingRun::leaveRequested);
        run.start();
        runToEnd(run, leaving);
        QCOMPARE(run.step(), ImageStep::error);
        QCOMPARE(run.error()->title, QStringLiteral("This took too long"));
        QVERIFY(errorOffersRetry(run.error()->kind));
        run.retry();
        // The test ends once the second request has been made. How that reading turns out does not
        // matter, so the text reader need not be installed.
        QTRY_COMPARE(m_batchIds.size(), 2);
        QVERIFY(m_batchIds.at(0) != m_batchIds.at(1));
        // The run's own id has to follow the new try and not stay with the failed one.
        QCOMPARE(run.batchId(), m_batchIds.at(1));
    }

    void signedOutSendsNothing()
    {
        StandInCalls calls = standIn();
        // Replaces just the user id. The other calls stay real, so a request sent by mistake would
        // show up in the batch ids.
        calls.userId = [] { return std::optional<QString>(); };
        ImageProcessingRun run(servicesOf(calls), {blankPage()}, QStringLiteral("ORIGINAL"), {});
        run.start();
        // Checked right after start with no wait between: the missing user is noticed before the
        // run suspends for the first time.
        QCOMPARE(run.step(), ImageStep::error);
        QCOMPARE(run.error()->kind, CaptureErrorKind::signedOut);
        QVERIFY(m_batchIds.isEmpty());
    }

    void emptyRefineAndBlankTitleFallBack()
    {
        StandInCalls calls = standIn();
        // The read text is given directly, so the outcome is known word for word and the reader is
        // not needed.
        calls.readText = [](QString, QString, QList<ImagePage>) -> QCoro::Task<ImageBatchResult> {
            co_return ImageBatchResult{QStringLiteral("one two three four five six seven eight nine"), 0};
        };
        // An empty refined text must not empty the note: the text that was read takes its place.
        calls.refine = [](QString, std::optional<QString>, QString) -> QCoro::Task<RefineResult> { co_return RefineResult{}; };
        // White space counts as no title, so one is made from the text: the first six of its nine
        // words and the dots.
        calls.title = [](QString) -> QCoro::Task<QString> { co_return QStringLiteral("  \n"); };
        ImageProcessingRun run(servicesOf(calls), {blankPage()}, QStringLiteral("ENGLISH"), QStringLiteral("style-1"));
        QSignalSpy leaving(&run, &ImageProcessingRun::leaveRequested);
        run.start();
        runToEnd(run, leaving);
        QCOMPARE(m_created.size(), 1);
        QCOMPARE(m_created.first().refinedText(), QStringLiteral("one two three four five six seven eight nine"));
        QCOMPARE(m_created.first().title(), QStringLiteral("one two three four five six..."));
        // The language and the style given to the run are stored with the note, even though
        // refining returned nothing.
        QCOMPARE(m_created.first().language(), QStringLiteral("ENGLISH"));
        QCOMPARE(m_created.first().styleId(), std::optional<QString>(QStringLiteral("style-1")));
    }

    void cancelAfterEachWait_data()
    {
        QTest::addColumn<QString>("stage");
        // A cancel before the saving call leaves no note; the last row is the exception.
        QTest::addColumn<int>("notesAfter");
        QTest::newRow("preparing") << "prepare" << 0;
        QTest::newRow("reading") << "read" << 0;
        QTest::newRow("refining") << "refine" << 0;
        QTest::newRow("titling") << "title" << 0;
        // The note is saved by then; it stays, unmarked and unopened.
        QTest::newRow("creating") << "create" << 1;
    }
    void cancelAfterEachWait()
    {
        QFETCH(QString, stage);
        QFETCH(int, notesAfter);
        Gate gate;
        // The name is taken by value so that it is kept in the coroutine itself. With a reference,
        // the temporary made by the caller might be gone after the wait.
        const auto hold = [&gate](QString at) -> QCoro::Task<void> {
            // The name is set and the wait begins without a return to the event loop between them,
            // so once the test sees the name from there, the call is already waiting.
            gate.waitingAt = at;
            auto released = nextEmission(&gate, &Gate::released);
            co_await released;
        };
        // A data row names one stage, so one call waits and the others answer at once.
        const auto held = [&](const QString &at) { return stage == at; };
        StandInCalls calls = standIn();
        calls.preparePages = [&](CapturedPhotos photos) -> QCoro::Task<QList<ImagePage>> {
            if (held("prepare"))
                co_await hold("prepare");
            // The pages are prepared right here and not on another thread, which leaves the gate
            // as the one place where the run can be held.
            co_return preparePages(photos);
        };
        calls.readText = [&](QString, QString, QList<ImagePage>) -> QCoro::Task<ImageBatchResult> {
            if (held("read"))
                co_await hold("read");
            co_return ImageBatchResult{QStringLiteral("some words"), 0};
        };
        calls.refine = [&](QString, std::optional<QString>, QString text) -> QCoro::Task<RefineResult> {
            if (held("refine"))
                co_await hold("refine");
            co_return RefineResult{text, {}, {}, {}};
        };
        calls.title = [&](QString) -> QCoro::Task<QString> {
            if (held("title"))
                co_await hold("title");
            co_return QStringLiteral("A title");
        };
        calls.createNote = [&](Note note) -> QCoro::Task<Note> {
            // The wait comes before the note is stored. Cancel does not call back a request that
            // is already out, so on release the note is still added, which gives the row its count
            // of 1.
            if (held("create"))
                co_await hold("create");
            NoteFields fields = note.fields();
            fields.id = QStringLiteral("n1");
            m_created.append(Note(fields));
            co_return m_created.last();
        };
        ImageProcessingRun run(servicesOf(calls), {blankPage()}, QStringLiteral("ORIGINAL"), {});
        QSignalSpy leaving(&run, &ImageProcessingRun::leaveRequested);
        run.start();
        // Once the name matches, the stages before it have been passed and the run is waiting for
        // this answer.
        QTRY_COMPARE(gate.waitingAt, stage);
        // WHEN the user confirms Cancel while the call is out, and then its answer arrives
        run.cancel();
        // Resumes the held call after the cancel; from here the run must notice that it was
        // cancelled instead of going on to the next stage.
        emit gate.released();
        // Gives the event loop time, so that a step wrongly taken after the cancel would show in
        // the checks.
        QTest::qWait(50);
        // THEN the screen leaves once, without a note to open
        QCOMPARE(leaving.size(), 1);
        QCOMPARE(leaving.first().first().toString(), QString());
        QCOMPARE(m_created.size(), notesAfter);
        // In the row where the note was saved, this shows that the follow-up was left out after
        // the cancel.
        QVERIFY(m_marked.isEmpty());
        QVERIFY(!run.timersActive());
    }

    void runGoneBeforeTheAnswerIsHarmless()
    {
        Gate gate;
        StandInCalls calls = standIn();
        // The gate is captured by reference and used before the wait; after it the coroutine needs
        // nothing but its own local values.
        calls.readText = [&gate](QString, QString, QList<ImagePage>) -> QCoro::Task<ImageBatchResult> {
            gate.waitingAt = QStringLiteral("read");
            auto released = nextEmission(&gate, &Gate::released);
            co_await released;
            co_return ImageBatchResult{QStringLiteral("words"), 0};
        };
        // GIVEN many screens opened and closed at once, and one closed while its pages are out
        for (int i = 0; i < 100; ++i) {
            // Destroyed at the end of each round, while its pages may still be in preparation on
            // another thread. Repeating this 100 times gives a wrong access after destruction many
            // chances to show.
            auto run = std::make_unique<ImageProcessingRun>(servicesOf(calls), CapturedPhotos{blankPage()}, QStringLiteral("ORIGINAL"),
                                                            std::nullopt);
            run->start();
            // Shows that the run was really under way when it was destroyed and had timers to
            // stop.
            QVERIFY(run->timersActive());
        }
        auto last = std::make_unique<ImageProcessingRun>(servicesOf(calls), CapturedPhotos{blankPage()}, QStringLiteral("ORIGINAL"),
                                                         std::nullopt);
        last->start();
        // The last run is kept until its reading call waits at the gate, so it is destroyed at a
        // known point, unlike those in the loop.
        QTRY_COMPARE(gate.waitingAt, QStringLiteral("read"));
        // The run goes first and the answer comes after it, so the resumed code must not touch the
        // run or save a note for it.
        last.reset();
        emit gate.released();
        // Leaves time for the released call, and for preparations begun in the loop, to come back
        // before the list is checked.
        QTest::qWait(100);
        // THEN nothing was saved for screens that are gone
        QVERIFY(m_created.isEmpty());
    }
};

// The pages are drawn with a font, which needs a GUI application object; the variant without a GUI
// would not do here.
QTEST_MAIN(TestImageProcessingRun)
#include "tst_image_processing_run.moc"
