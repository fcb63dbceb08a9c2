/*
 * Tests the YouTube import screen state on its own: when it judges the typed text, what it sends,
 * and where the outcome goes if the user waits, stops waiting or closes the screen. A fake import
 * holds its reply behind a gate, so a test can look at the state while the request is still
 * running and then release it. Events, opened notes and announcements are recorded in the fake.
 * The fake has to be declared before the state and outlive the request, because its lambdas point
 * back to it.
 */
#include "await_task.h"
#include "features/imports/youtube/youtube_import_state.h"
#include "import_screen_fakes.h"

#include "backend_client/backend_errors.h"

#include <QSignalSpy>
#include <QTest>

#include <memory>

using namespace corvella;
using namespace corvella::test;

namespace {

const QString kLink = QStringLiteral("https://youtu.be/dQw4w9WgXcQ");

struct FakeYouTubeImport
{
    ReplyGate gate;
    std::optional<int> failStatus;
    QStringList events;
    QString clipboard;
    RecordedTargets recorded;

    // The lambdas capture this, so the fake must neither move nor be destroyed while a state or a
    // running import can still call them.
    YouTubeImportScreenState::Deps deps()
    {
        return {
            [this](QString videoUrl) -> QCoro::Task<YouTubeImportResult> {
                // Noted before the wait, so a test can check the link while the reply is still
                // held back.
                gate.sent << videoUrl;
                co_await gate.wait();
                // Read only after the gate opens. The throw then leaves the coroutine and reaches
                // whoever awaits it, like a failed call.
                if (failStatus)
                    throw FunctionError(FunctionError::Kind::http, *failStatus, QVariant(), std::nullopt);
                YouTubeImportResult result;
                result.noteId = QStringLiteral("v1");
                co_return result;
            },
            [this] { return recorded.targets(); },
            [this](const QString &name, const QVariantMap &) { events << name; },
            [] {},
            [this] { return clipboard; },
        };
    }
};

} // namespace

class TestYouTubeImportState : public QObject
{
    Q_OBJECT

private slots:
    void invalidFeedbackWaitsForTheUser()
    {
        FakeYouTubeImport fake;
        YouTubeImportScreenState state;
        state.attach(fake.deps());

        // Fewer than 11 characters are still being typed.
        state.setText(QStringLiteral("youtube"));
        QVERIFY(!state.showInvalid());
        QVERIFY(!state.canSubmit());

        // Leaving the field judges them.
        state.focusLost();
        QVERIFY(state.showInvalid());
        QCOMPARE(state.calloutTitle(), QStringLiteral("That's not a YouTube video link"));
        QVERIFY(state.calloutBody().contains(QStringLiteral("youtu.be/")));

        // From 11 characters on the text is judged while typed.
        YouTubeImportScreenState typed;
        typed.attach(fake.deps());
        // A YouTube address, but one that names a playlist and no video, so it is invalid.
        typed.setText(QStringLiteral("https://www.youtube.com/playlist?list=PL1"));
        QVERIFY(typed.showInvalid());
        typed.setText(kLink);
        QVERIFY(!typed.showInvalid());
        QVERIFY(typed.canSubmit());
    }

    void invalidLinkSendsNothing()
    {
        FakeYouTubeImport fake;
        YouTubeImportScreenState state;
        state.attach(fake.deps());
        state.setText(QStringLiteral("https://www.youtube.com/playlist?list=PL1"));

        awaitTask(state.importNow());

        // The link is checked before anything is sent, so neither a request nor a started event
        // may appear.
        QCOMPARE(fake.gate.calls, 0);
        QVERIFY(state.showCallout());
        QVERIFY(fake.events.isEmpty());
    }

    void initialTextAndPaste()
    {
        FakeYouTubeImport fake;
        YouTubeImportScreenState state;
        // The link is picked out of the text around it, so the field holds the link alone after
        // attach().
        state.setProperty("initialLink", QStringLiteral("  watch this https://youtu.be/dQw4w9WgXcQ today "));
        state.attach(fake.deps());
        QCOMPARE(state.text(), kLink);

        // Created after the initial text is in place, so it counts pastes only.
        QSignalSpy replaced(&state, &YouTubeImportScreenState::textReplaced);
        // An empty clipboard must leave the field alone and send no signal; otherwise a paste
        // would wipe the link already there.
        fake.clipboard = QString();
        state.paste();
        QCOMPARE(state.text(), kLink);
        QCOMPARE(replaced.count(), 0);

        fake.clipboard = QStringLiteral("have you seen https://www.youtube.com/watch?v=abcdefghijk yet");
        state.paste();
        QCOMPARE(state.text(), QStringLiteral("https://www.youtube.com/watch?v=abcdefghijk"));
        QCOMPARE(replaced.count(), 1);
    }

    void replyWhileWaitingOpensTheNote()
    {
        FakeYouTubeImport fake;
        YouTubeImportScreenState state;
        state.attach(fake.deps());
        state.setText(QStringLiteral("look https://youtu.be/dQw4w9WgXcQ now"));

        // The task is kept instead of awaited, so the test can check the waiting state before it
        // releases the reply.
        auto running = state.importNow();
        QTRY_COMPARE(fake.gate.calls, 1);
        QVERIFY(state.waiting());
        QVERIFY(!state.fieldEnabled());
        QCOMPARE(fake.gate.sent, QStringList{kLink});
        fake.gate.release();
        awaitTask(std::move(running));

        QCOMPARE(fake.recorded.opened, QStringList{"v1 -/-"});
        // The order counts: the start is logged before the reply, and note_created comes last.
        QCOMPARE(fake.events, (QStringList{"youtube_import_started", "youtube_import_completed", "note_created"}));
    }

    void stoppedWaitingThenOutcome_data()
    {
        QTest::addColumn<bool>("fails");
        QTest::newRow("note is announced and the field cleared") << false;
        QTest::newRow("failure is shown inline") << true;
    }
    void stoppedWaitingThenOutcome()
    {
        QFETCH(bool, fails);
        FakeYouTubeImport fake;
        // A 404 is what the screen words as a video without usable captions.
        if (fails)
            fake.failStatus = 404;
        YouTubeImportScreenState state;
        state.attach(fake.deps());
        state.setText(kLink);
        auto running = state.importNow();
        QTRY_COMPARE(fake.gate.calls, 1);

        // This ends the waiting, not the request: inFlight stays true, and the field stays locked
        // so that no second import can start beside the first.
        state.cancelWait();
        QVERIFY(!state.waiting());
        QVERIFY(state.inFlight());
        QVERIFY(state.stoppedWaiting());
        QVERIFY(!state.fieldEnabled());
        QVERIFY(!state.canSubmit());

        fake.gate.release();
        awaitTask(std::move(running));
        QVERIFY(!state.inFlight());
        // Someone who stopped waiting must not be pulled into the note, so it is announced instead
        // of opened.
        QVERIFY(fake.recorded.opened.isEmpty());
        if (fails) {
            QCOMPARE(state.calloutTitle(), QStringLiteral("This video has no captions we can use"));
            // The link stays after a failure so that it can be tried again; after a success the
            // field is emptied.
            QCOMPARE(state.text(), kLink);
            // Any edit clears the error.
            state.setText(kLink + QStringLiteral(" "));
            QVERIFY(!state.error());
        } else {
            QCOMPARE(state.text(), QString());
            QCOMPARE(fake.recorded.announced, QStringList{"Note created|v1|View"});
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
        FakeYouTubeImport fake;
        if (fails)
            fake.failStatus = 503;
        // Held by pointer so that the test can destroy the state in the middle of a request.
        auto state = std::make_unique<YouTubeImportScreenState>();
        state->attach(fake.deps());
        state->setText(kLink);
        // Used instead of importNow(), which would leave the test holding a task of a state that
        // is about to go.
        state->importLink();
        QTRY_COMPARE(fake.gate.calls, 1);

        // The state goes while its request hangs at the gate. The outcome must then reach the
        // targets without touching the state.
        state.reset();
        fake.gate.release();

        if (fails) {
            // With no task to await, the test polls until the outcome arrives.
            QTRY_COMPARE(fake.recorded.failures,
                         QStringList{"The import you stopped waiting for didn't finish. Please try again."});
            QCOMPARE(fake.events.last(), QStringLiteral("youtube_import_failed"));
        } else {
            QTRY_COMPARE(fake.recorded.announced, QStringList{"Note created|v1|View"});
        }
    }
};

QTEST_MAIN(TestYouTubeImportState)
#include "tst_youtube_import_state.moc"
