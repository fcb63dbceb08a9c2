/*
 * Drives TranslateScreenController through holds, key presses and server replies without a
 * microphone, a network or real time. TurnScreen joins the controller to fakes: a test fills
 * answers into FakeTurnPorts, starts a hold, moves the clock with ticks and ends the hold, then
 * reads back the calls, texts and files left behind. The fake coroutines finish without
 * suspending, so a start is settled when startHold returns, while the end of a recording arrives
 * only through the event loop. Tests that need the finished turn must therefore wait on isBusy.
 * One tick counts as 0.1 s of holding.
 */
#include "core/api/api_records.h"
#include "core/l10n/current_app_locale.h"
#include "domain/audio/recorder/mic_recorder.h"
#include "features/translate/screen/hold_ticker.h"
#include "features/translate/screen/translate_screen_controller.h"
#include "features/translate/screen/translate_screen_ports.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <deque>

using namespace corvella;

namespace {

// Records nothing real: start writes a clip of the given bytes, stop announces it on the next turn of the loop.
class FakeTurnRecorder : public MicRecorder
{
public:
    // Large enough to be sent; emptyClipIsNotSent shrinks it to 10 bytes to have the clip
    // rejected. Change it before the hold, because start writes it to disk.
    QByteArray clipBytes = QByteArray(4096, 'a');
    bool permission = true;
    bool failStart = false;
    double levelDbfs = -50;
    int starts = 0;
    int releases = 0;
    QString path;

    // A QCoro task begins to run when it is called, so this answer is ready before the caller
    // awaits it and the controller goes on without a turn of the event loop.
    QCoro::Task<bool> hasPermission(bool) override { co_return permission; }
    void start(const RecorderConfig &, const QString &takePath) override
    {
        // Thrown ahead of the counter and the file, so a failed start leaves starts unchanged and
        // no clip on disk.
        if (failStart)
            throw std::runtime_error("no input");
        ++starts;
        path = takePath;
        QFile file(path);
        if (file.open(QIODevice::WriteOnly))
            file.write(clipBytes);
    }
    void stop() override
    {
        // Queued rather than emitted here, so the controller stays busy between endHold and the
        // next turn of the loop; pressWhileBusyAndSecondEndAreIgnored needs that gap. With the
        // recorder as context, the timer is dropped if the recorder is destroyed first.
        QTimer::singleShot(0, this, [this] { Q_EMIT stopped(path); });
    }
    void pause() override {}
    void resume() override {}
    double takeLevelDbfs() override { return levelDbfs; }
    qint64 audioBytesTaken() const override { return 0; }
    // Only counts and deletes nothing, so when a test finds no clip after a release, it was the
    // controller that removed the file.
    void release() override { ++releases; }
};

// A clock the test moves by hand.
class FakeTicker : public HoldTicker
{
public:
    bool active = false;
    void start(std::chrono::milliseconds) override { active = true; }
    void stop() override { active = false; }
    bool isActive() const override { return active; }
    // Emits whether or not the ticker is active. A test that cares about the clock being stopped
    // has to read active instead.
    void fire() { Q_EMIT ticked(); }
};

// Answers the controller's questions from preset fields and queues, and logs what it is told to
// do. A queued entry is used up by one call, so the order of pushing is the order in which the
// answers arrive.
class FakeTurnPorts : public TranslateScreenPorts
{
public:
    QString folder;
    int maxSeconds = 60;
    std::optional<QString> speakerAnswer = QStringLiteral("female");
    bool privacyAnswer = true;
    std::deque<std::optional<QString>> languageAnswers;
    // Each call takes the next reply; an exception code throws instead.
    std::deque<QJsonObject> replies;
    // Served ahead of replies: a failing call takes its code from here and leaves the queued
    // replies for later calls.
    std::deque<QString> failures;
    QList<TranslateTurnCall> calls;
    QStringList errors;
    QStringList stored;
    int languageQuestions = 0;
    int warmUps = 0;
    int lightTaps = 0;
    int mediumTaps = 0;
    int micOff = 0;
    int voiceStops = 0;
    QList<QVariantMap> events;

    QCoro::Task<QJsonObject> translateTurn(TranslateTurnCall call) override
    {
        // Logged before a possible throw, so a failed request counts as a call too.
        calls << call;
        if (!failures.empty()) {
            const QString code = failures.front();
            failures.pop_front();
            // Thrown inside a coroutine, so the task keeps the exception and the controller meets
            // it at its co_await. The status is the same for all codes, which leaves the code as
            // the only thing that can select the text.
            throw TranslateException(code, 400);
        }
        // front on an empty deque is undefined behaviour, so a call without a queued reply gets an
        // empty object.
        QJsonObject reply = replies.empty() ? QJsonObject() : replies.front();
        if (!replies.empty())
            replies.pop_front();
        co_return reply;
    }
    void warmTranslate() override { ++warmUps; }
    int maxTurnSeconds() override { return maxSeconds; }
    QString temporaryFolder() override { return folder; }
    QCoro::Task<std::optional<QString>> askSpeaker() override { co_return speakerAnswer; }
    QCoro::Task<bool> confirmMicPrivacy() override { co_return privacyAnswer; }
    QCoro::Task<std::optional<QString>> askTheirLanguage(QString, QStringList) override
    {
        ++languageQuestions;
        // Stays std::nullopt when no answer is queued, which the controller sees as a dismissed
        // question.
        std::optional<QString> answer;
        if (!languageAnswers.empty()) {
            answer = languageAnswers.front();
            languageAnswers.pop_front();
        }
        co_return answer;
    }
    void showError(const QString &text) override { errors << text; }
    void showMicrophoneOff() override { ++micOff; }
    void lightHaptic() override { ++lightTaps; }
    void mediumHaptic() override { ++mediumTaps; }
    void track(const QString &event, const QVariantMap &properties) override
    {
        // The properties arrive as const, so the event name goes into a copy; tests then read the
        // name and the properties from one map.
        QVariantMap entry = properties;
        entry.insert(QStringLiteral("event"), event);
        events << entry;
    }
    void storeSpeaker(const QString &speaker) override { stored << QStringLiteral("speaker:") + speaker; }
    void storeTheirs(const QString &code) override { stored << QStringLiteral("theirs:") + code; }
    void stopVoice() override { ++voiceStops; }
    void playVoice(const TranslateTurn &) override {}
};

// The id is built from the language pair, so my and th give "t-myth", and two replies with the
// same pair carry the same turn id.
QJsonObject turnReply(const QString &from, const QString &to, const QString &session = QStringLiteral("s1"))
{
    const QJsonObject turn{{"id", "t-" + from + to},
                           {"fromLang", from},
                           {"toLang", to},
                           {"heard", "hello"},
                           {"translation", "[" + to + "] hello"},
                           {"durationS", 1.0}};
    return QJsonObject{{"turn", turn}, {"sessionId", session}};
}

// Holds no turn and no session, only the flag that makes the controller ask for the other language
// and send the clip again.
QJsonObject askReply()
{
    return QJsonObject{{"needsTarget", true}};
}

// One screen with its fakes. The tickers are made in order: the hold clock first, then the level poll.
struct TurnScreen
{
    // The folder, ports and recorder must stay declared above screen. Members are destroyed in
    // reverse order, and the controller still releases the recorder and removes its clip while it
    // is being destroyed in the middle of a hold.
    QTemporaryDir dir;
    FakeTurnPorts ports;
    FakeTurnRecorder recorder;
    // Borrowed: the controller owns both tickers, so these pointers dangle once screen is reset.
    FakeTicker *tick = nullptr;
    FakeTicker *levelTick = nullptr;
    std::unique_ptr<TranslateScreenController> screen;

    TurnScreen()
    {
        ports.folder = dir.path();
        screen = std::make_unique<TranslateScreenController>(ports, recorder, [this] {
            // The first call finds tick null and fills it, the second fills levelTick, and a third
            // would overwrite levelTick. If the controller asked for its tickers in another order,
            // ticks would drive the level poll instead of the hold.
            auto ticker = std::make_unique<FakeTicker>();
            (tick ? levelTick : tick) = ticker.get();
            return std::unique_ptr<HoldTicker>(std::move(ticker));
        });
        // With a speaker set, startHold goes on to record; without one it would ask and stop
        // there. No language is pinned or heard yet, so the screen starts in Auto.
        screen->setSpeaker(QStringLiteral("female"));
        screen->setLanguages(QStringLiteral("my"), std::nullopt, std::nullopt, {});
    }

    void ticks(int count)
    {
        for (int i = 0; i < count; ++i)
            tick->fire();
    }
    // Holds for the given ticks and lets go; true once the turn is over.
    bool holdFor(int count)
    {
        screen->startHold();
        // A refused start returns false here, so the test fails at once instead of ticking a hold
        // that does not exist.
        if (!screen->isHolding())
            return false;
        ticks(count);
        screen->endHold();
        // Runs the event loop, which delivers the recorder's stopped signal and lets the turn
        // finish, for 5 s at most. True says only that the controller is idle again: a turn that
        // was too short or failed gives true as well.
        return QTest::qWaitFor([this] { return !screen->isBusy(); }, 5000);
    }
    int clipsLeft() const { return int(QDir(dir.path()).entryList(QDir::Files).size()); }
};

} // namespace

// The translate screen's turns with a recorder and a clock of the test's own: when a hold starts, ends or is
// dropped, what a turn sends, and what its reply changes.
class TestTranslateScreenController : public QObject
{
    Q_OBJECT

private slots:
    // The expected texts below are in English, so the language must not depend on the machine that
    // runs the tests.
    void initTestCase() { setCurrentAppLocale(QStringLiteral("en")); }

    void shortestHoldIsSixTicks_data()
    {
        QTest::addColumn<int>("ticks");
        QTest::addColumn<bool>("sent");
        QTest::newRow("0.5 s") << 5 << false;
        QTest::newRow("0.6 s") << 6 << true;
    }
    void shortestHoldIsSixTicks()
    {
        QFETCH(int, ticks);
        QFETCH(bool, sent);
        TurnScreen t;
        // Queued for both rows, but the 0.5 s hold ends before a request is made and leaves it
        // unused.
        t.ports.replies.push_back(turnReply("my", "th"));
        QVERIFY(t.holdFor(ticks));
        QCOMPARE(t.ports.calls.size(), sent ? 1 : 0);
        QCOMPARE(t.ports.errors, sent ? QStringList() : QStringList{"Hold the button while you speak."});
        QCOMPARE(t.clipsLeft(), 0);
        QCOMPARE(t.screen->buttonState(), TranslateScreenController::ButtonState::idle);
    }

    void maximumWarnsOnceThenEnds()
    {
        // GIVEN a maximum of 60 s
        TurnScreen t;
        t.ports.replies.push_back(turnReply("my", "th"));
        t.screen->startHold();
        QVERIFY(t.screen->isHolding());
        // WHEN 49.9 s are held nothing is due; at 50 s one light tap comes
        t.ticks(499);
        QCOMPARE(t.ports.lightTaps, 0);
        t.ticks(1);
        QCOMPARE(t.ports.lightTaps, 1);
        t.ticks(99);
        QVERIFY(t.screen->isHolding());
        // THEN the 600th tick ends the hold and sends the turn as a release would
        t.ticks(1);
        QVERIFY(!t.screen->isHolding());
        QVERIFY(QTest::qWaitFor([&] { return !t.screen->isBusy(); }, 5000));
        // Still one: the warning is not repeated during the last ten seconds, and the forced end
        // adds no light tap.
        QCOMPARE(t.ports.lightTaps, 1);
        QCOMPARE(t.ports.calls.size(), 1);
        // 600 ticks of 0.1 s. QCOMPARE allows doubles a tiny relative difference, so rounding in
        // the added-up time does no harm.
        QCOMPARE(t.ports.calls.first().durationS, 60.0);
        QCOMPARE(t.clipsLeft(), 0);
    }

    void warmsAtStartAndEveryFourSeconds()
    {
        TurnScreen t;
        t.screen->startHold();
        QCOMPARE(t.ports.warmUps, 1);
        // Warm-ups are due at the start and then at ticks 40 and 80; tick 39 is the last one
        // before the second.
        t.ticks(39);
        QCOMPARE(t.ports.warmUps, 1);
        t.ticks(1);
        QCOMPARE(t.ports.warmUps, 2);
        t.ticks(40);
        QCOMPARE(t.ports.warmUps, 3);
        t.screen->cancelHold();
    }

    void releaseOrCancelWhileStartingIsAppliedOnce_data()
    {
        QTest::addColumn<bool>("cancel");
        QTest::newRow("release") << false;
        QTest::newRow("escape") << true;
    }
    void releaseOrCancelWhileStartingIsAppliedOnce()
    {
        QFETCH(bool, cancel);
        // GIVEN a recorder whose permission answer arrives later
        TurnScreen t;
        t.screen->setSpeaker(QStringLiteral("male"));
        QSignalSpy flags(t.screen.get(), &TranslateScreenController::flagsChanged);
        // The fake answers at once, so the start is caught mid-way by releasing inside the privacy question.
        t.ports.privacyAnswer = true;
        // Runs inside the call that starts the hold, whenever a flag changes. The isStarting check
        // limits it to the span before recording runs, when there is nothing to stop yet and the
        // controller has to remember the release or the Escape.
        QObject::connect(t.screen.get(), &TranslateScreenController::flagsChanged, t.screen.get(), [&] {
            if (t.screen->isStarting())
                cancel ? t.screen->onKey(Qt::Key_Escape, true, false) : t.screen->onKey(Qt::Key_Space, false, false);
        });
        // WHEN the hold starts and is let go before recording runs
        t.screen->onKey(Qt::Key_Space, true, false);
        // THEN the pending release or cancel ended the hold as soon as recording ran
        QVERIFY(!t.screen->isHolding());
        QVERIFY(QTest::qWaitFor([&] { return !t.screen->isBusy(); }, 5000));
        // The recorder did start once, so the early end was kept and applied afterwards instead of
        // calling off the start.
        QCOMPARE(t.recorder.starts, 1);
        QCOMPARE(t.ports.calls.size(), 0);
        // A release after no ticks is a hold that was too short and shows the hint, while Escape
        // shows nothing. A release applied twice could put a second entry in this list.
        QCOMPARE(t.ports.errors, cancel ? QStringList() : QStringList{"Hold the button while you speak."});
        QCOMPARE(t.clipsLeft(), 0);
    }

    void escapeDropsTheTurnSilently()
    {
        TurnScreen t;
        t.screen->startHold();
        t.ticks(30);
        QVERIFY(t.screen->onKey(Qt::Key_Escape, true, false));
        QVERIFY(!t.screen->isHolding());
        QCOMPARE(t.recorder.releases, 1);
        QCOMPARE(t.ports.errors, QStringList());
        // Read without running the event loop, so cancelling has to remove the clip within the
        // call and not wait for the recorder's stopped signal.
        QCOMPARE(t.clipsLeft(), 0);
        // onKey returns whether it used the key. With no hold left to drop, Escape is passed over.
        QVERIFY(!t.screen->onKey(Qt::Key_Escape, true, false));
    }

    void closingMidHoldLeavesNoClip()
    {
        TurnScreen t;
        t.screen->startHold();
        t.ticks(20);
        // Shows that the clip exists in the middle of the hold; without this the zero below would
        // prove nothing.
        QCOMPARE(t.clipsLeft(), 1);
        // Only the destructor can clean up here. Neither ticker may be fired after this line.
        t.screen.reset();
        QCOMPARE(t.recorder.releases, 1);
        QCOMPARE(t.clipsLeft(), 0);
    }

    void spaceAutoRepeatKeepsTheHold()
    {
        TurnScreen t;
        QVERIFY(t.screen->onKey(Qt::Key_Space, true, false));
        QVERIFY(t.screen->isHolding());
        // Held keys on X11 repeat as release-press pairs.
        QVERIFY(t.screen->onKey(Qt::Key_Space, false, true));
        // Repeats are used up, hence true, yet they neither end the hold nor start a second one.
        // The release further down counts because its last argument, the auto-repeat flag, is
        // false.
        QVERIFY(t.screen->onKey(Qt::Key_Space, true, true));
        QVERIFY(t.screen->isHolding());
        QCOMPARE(t.recorder.starts, 1);
        t.ticks(10);
        QVERIFY(t.screen->onKey(Qt::Key_Space, false, false));
        QVERIFY(!t.screen->isHolding());
        QVERIFY(!t.screen->onKey(Qt::Key_A, true, false));
    }

    void pressWhileBusyAndSecondEndAreIgnored()
    {
        TurnScreen t;
        t.ports.replies.push_back(turnReply("my", "th"));
        t.screen->startHold();
        t.ticks(10);
        t.screen->endHold();
        t.screen->endHold();
        // The fake recorder has not announced its clip yet, so the presses that follow land in the
        // middle of the turn. Waiting before them would let a new hold start.
        QVERIFY(t.screen->isBusy());
        t.screen->onKey(Qt::Key_Space, true, false);
        t.screen->startHold();
        QCOMPARE(t.recorder.starts, 1);
        QVERIFY(QTest::qWaitFor([&] { return !t.screen->isBusy(); }, 5000));
        QCOMPARE(t.ports.calls.size(), 1);
    }

    void holdThatAskedTheSpeakerDoesNotRecord()
    {
        TurnScreen t;
        t.screen->setSpeaker(std::nullopt);
        t.screen->startHold();
        // Answering the question uses up the press: the choice is stored, and only the next press
        // records.
        QVERIFY(!t.screen->isHolding());
        QCOMPARE(t.recorder.starts, 0);
        QCOMPARE(t.screen->speaker(), std::optional<QString>("female"));
        QCOMPARE(t.ports.stored, QStringList{"speaker:female"});
        t.screen->startHold();
        QVERIFY(t.screen->isHolding());
        t.screen->cancelHold();
    }

    void refusedStartsRecordNothing_data()
    {
        QTest::addColumn<QString>("refusal");
        QTest::addColumn<QStringList>("errors");
        QTest::addColumn<int>("micOff");
        QTest::newRow("privacy dismissed") << "privacy" << QStringList() << 0;
        QTest::newRow("no permission") << "permission" << QStringList() << 1;
        QTest::newRow("recorder fails") << "start" << QStringList{"Couldn’t translate that."} << 0;
    }
    void refusedStartsRecordNothing()
    {
        QFETCH(QString, refusal);
        QFETCH(QStringList, errors);
        QFETCH(int, micOff);
        TurnScreen t;
        // A row trips exactly one of the three checks, so its outcome belongs to that check alone.
        // A missing permission has its own notice and adds no error text, while a dismissed
        // privacy question shows neither.
        t.ports.privacyAnswer = refusal != "privacy";
        t.recorder.permission = refusal != "permission";
        t.recorder.failStart = refusal == "start";
        t.screen->startHold();
        QCOMPARE(t.screen->buttonState(), TranslateScreenController::ButtonState::idle);
        QCOMPARE(t.ports.errors, errors);
        QCOMPARE(t.ports.micOff, micOff);
        QCOMPARE(t.clipsLeft(), 0);
    }

    void requestBody_data()
    {
        QTest::addColumn<QString>("myLang");
        QTest::addColumn<QString>("pick");
        QTest::addColumn<QString>("heard");
        QTest::addColumn<QString>("expected");
        QTest::newRow("nothing known") << "my" << "" << "" << "";
        QTest::newRow("my language th") << "th" << "" << "" << "";
        QTest::newRow("last heard") << "my" << "" << "ja" << "ja";
        // Pinned comes before last heard: with ko pinned and ja heard, ko is sent. In the row
        // below, ja was heard but is also my language, so no other language is sent.
        QTest::newRow("pinned wins") << "my" << "ko" << "ja" << "ko";
        QTest::newRow("heard is mine") << "ja" << "" << "ja" << "";
    }
    void requestBody()
    {
        QFETCH(QString, myLang);
        QFETCH(QString, pick);
        QFETCH(QString, heard);
        QFETCH(QString, expected);
        TurnScreen t;
        // The table cannot hold std::nullopt in a QString column, so isEmpty stands for "not set"
        // here and in the expected value.
        t.screen->setLanguages(myLang, pick.isEmpty() ? std::nullopt : std::optional(pick),
                               heard.isEmpty() ? std::nullopt : std::optional(heard), {});
        t.ports.replies.push_back(turnReply(myLang, "th"));
        QVERIFY(t.holdFor(12));
        QCOMPARE(t.ports.calls.size(), 1);
        const TranslateTurnCall &call = t.ports.calls.first();
        QCOMPARE(call.myLang, myLang);
        QCOMPARE(call.theirLang, expected.isEmpty() ? std::nullopt : std::optional(expected));
        QCOMPARE(call.sessionId, std::nullopt);
        QCOMPARE(call.speaker, QStringLiteral("female"));
        // 12 ticks of 0.1 s; the length comes from the hold's clock, not from the clip.
        QCOMPARE(call.durationS, 1.2);
        // Compared byte for byte with what the recorder wrote, so the clip has to be sent whole
        // and unchanged.
        QCOMPARE(call.audio, t.recorder.clipBytes);
        QCOMPARE(call.requestId.size(), 36);
    }

    void laterTurnsCarryTheConversation()
    {
        TurnScreen t;
        t.ports.replies = {turnReply("my", "th", "conv-1"), turnReply("th", "my", "conv-1")};
        QVERIFY(t.holdFor(10));
        QVERIFY(t.holdFor(10));
        QCOMPARE(t.ports.calls.size(), 2);
        // The first turn has no session to name; the second must send back the id that came with
        // the first reply.
        QCOMPARE(t.ports.calls[0].sessionId, std::nullopt);
        QCOMPARE(t.ports.calls[1].sessionId, std::optional<QString>("conv-1"));
        QCOMPARE(t.screen->turns().size(), 2);
        QVERIFY(t.screen->startedAt().has_value());
        QCOMPARE(t.ports.events.first().value("event"), QVariant("translate_turn"));
        // Ten ticks make one second. The auto property is true because no language is pinned.
        QCOMPARE(t.ports.events.first().value("seconds"), QVariant(1));
        QCOMPARE(t.ports.events.first().value("auto"), QVariant(true));
    }

    void languageQuestion_data()
    {
        QTest::addColumn<QStringList>("answers");
        QTest::addColumn<int>("replies");
        QTest::addColumn<int>("calls");
        QTest::addColumn<int>("turns");
        QTest::addColumn<QStringList>("errors");
        QTest::newRow("answered") << QStringList{"th"} << 1 << 2 << 1 << QStringList();
        QTest::newRow("auto") << QStringList{"auto"} << 1 << 1 << 0 << QStringList();
        QTest::newRow("dismissed") << QStringList{""} << 1 << 1 << 0 << QStringList();
        // Two replies in a row ask for a language. The second one ends the turn with the general
        // error instead of another question, so the clip is sent twice at most.
        QTest::newRow("asked twice") << QStringList{"th"} << 2 << 2 << 0 << QStringList{"Couldn’t translate that."};
    }
    void languageQuestion()
    {
        QFETCH(QStringList, answers);
        QFETCH(int, replies);
        QFETCH(int, calls);
        QFETCH(int, turns);
        QFETCH(QStringList, errors);
        TurnScreen t;
        for (const QString &answer : answers)
            t.ports.languageAnswers.push_back(answer.isEmpty() ? std::nullopt : std::optional(answer));
        for (int i = 0; i < replies; ++i)
            t.ports.replies.push_back(askReply());
        // Comes last in the queue for all rows; only "answered" gets as far as using it.
        t.ports.replies.push_back(turnReply("my", "th"));
        QVERIFY(t.holdFor(10));
        QCOMPARE(t.ports.calls.size(), calls);
        QCOMPARE(t.screen->turns().size(), turns);
        QCOMPARE(t.ports.errors, errors);
        if (calls == 2) {
            QCOMPARE(t.ports.calls[1].theirLang, std::optional<QString>("th"));
            // The clip is the same but the request now names a language, so it goes out under an
            // id of its own.
            QVERIFY(t.ports.calls[1].requestId != t.ports.calls[0].requestId);
            QCOMPARE(t.screen->recent(), QStringList{"th"});
        }
        QCOMPARE(t.clipsLeft(), 0);
    }

    void errorCodesAndUnchangedConversation_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("text");
        QTest::newRow("no speech") << "no_speech" << "Didn’t catch any words.";
        QTest::newRow("off") << "translate_off" << "Translate isn’t available right now.";
        QTest::newRow("too long") << "too_long" << "That turn was too long. Try shorter turns.";
        QTest::newRow("other") << "quota" << "Couldn’t translate that.";
    }
    void errorCodesAndUnchangedConversation()
    {
        QFETCH(QString, code);
        QFETCH(QString, text);
        // GIVEN a conversation with one turn
        TurnScreen t;
        t.ports.replies.push_back(turnReply("ja", "my", "conv-9"));
        QVERIFY(t.holdFor(10));
        // std::tuple built this way stores copies, so the snapshot cannot change along with the
        // controller.
        const auto languagesBefore = std::tuple(t.screen->lastHeard(), t.screen->recent(), t.screen->newlyFound());
        // WHEN the next turn fails
        t.ports.failures.push_back(code);
        QVERIFY(t.holdFor(10));
        // THEN its text shows and nothing of the conversation moved
        QCOMPARE(t.ports.errors, QStringList{text});
        QCOMPARE(t.screen->turns().size(), 1);
        QCOMPARE(t.screen->sessionId(), std::optional<QString>("conv-9"));
        QCOMPARE(std::tuple(t.screen->lastHeard(), t.screen->recent(), t.screen->newlyFound()), languagesBefore);
    }

    void emptyClipIsNotSent()
    {
        TurnScreen t;
        // The hold of 1 s is long enough, so it is the size of the clip that stops the turn,
        // before any request. The text matches the one for the server's no_speech code.
        t.recorder.clipBytes = QByteArray(10, 'a');
        QVERIFY(t.holdFor(10));
        QCOMPARE(t.ports.calls.size(), 0);
        QCOMPARE(t.ports.errors, QStringList{"Didn’t catch any words."});
        QCOMPARE(t.clipsLeft(), 0);
    }

    void autoLearnsTheOtherLanguage_data()
    {
        QTest::addColumn<QString>("spoken");
        QTest::addColumn<QString>("pick");
        QTest::addColumn<QString>("found");
        QTest::addColumn<QStringList>("recent");
        // Heard before: ja. A turn in ko is new, so it is reported as found and moves to the front
        // of the recent list. In the other rows the list stays as it was, and a pinned language
        // switches the learning off.
        QTest::newRow("third language") << "ko" << "" << "ko" << QStringList{"ko", "ja", "th"};
        QTest::newRow("same as heard") << "ja" << "" << "" << QStringList{"ja", "th"};
        QTest::newRow("my language") << "my" << "" << "" << QStringList{"ja", "th"};
        QTest::newRow("pinned") << "ko" << "th" << "" << QStringList{"ja", "th"};
    }
    void autoLearnsTheOtherLanguage()
    {
        QFETCH(QString, spoken);
        QFETCH(QString, pick);
        QFETCH(QString, found);
        QFETCH(QStringList, recent);
        TurnScreen t;
        t.screen->setLanguages("my", pick.isEmpty() ? std::nullopt : std::optional(pick), QStringLiteral("ja"),
                               {"ja", "th"});
        t.ports.replies.push_back(turnReply(spoken, spoken == "my" ? "ja" : "my"));
        QVERIFY(t.holdFor(10));
        QCOMPARE(t.screen->newlyFound().value_or(QString()), found);
        QCOMPARE(t.screen->recent(), recent);
        // Every other-side turn in Auto is remembered, a known language too.
        QCOMPARE(t.ports.stored.contains("theirs:" + spoken), spoken != "my" && pick.isEmpty());
    }

    void countdownFromTenBeforeTheEnd_data()
    {
        QTest::addColumn<int>("ticks");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("left");
        QTest::newRow("49.9 s") << 499 << "0:49" << 0;
        QTest::newRow("50 s") << 500 << "0:50 · 10 s left" << 10;
        // The clock rounds down and the countdown rounds up: at 58.5 s the text shows 0:58, and
        // the 1.5 s that remain become 2. At 49.9 s more than ten seconds remain, so secondsLeft
        // gives 0 and the text has no countdown.
        QTest::newRow("58.5 s") << 585 << "0:58 · 2 s left" << 2;
        QTest::newRow("59.9 s") << 599 << "0:59 · 1 s left" << 1;
    }
    void countdownFromTenBeforeTheEnd()
    {
        QFETCH(int, ticks);
        QFETCH(QString, text);
        QFETCH(int, left);
        // The seconds as the view gets them: whole ticks added up, as the hold counts them.
        TurnScreen t;
        t.screen->startHold();
        t.ticks(ticks);
        const double held = t.screen->heldSeconds()->value();
        QCOMPARE(TranslateScreenController::timerText(held, 60), text);
        QCOMPARE(TranslateScreenController::secondsLeft(held, 60), left);
        t.screen->cancelHold();
    }

    void barHeightsFollowTheLevel()
    {
        // With the level at 0 a bar keeps 15 percent of its swing: 26 * 0.15 + 4 = 7.9. Full level
        // gives 26 + 4 = 30, and a factor of 0.4 gives 10.4 + 4 = 14.4.
        QCOMPARE(TranslateScreenController::barHeight(1.0, 0), 1.0 * 26 * 0.15 + 4);
        QCOMPARE(TranslateScreenController::barHeight(1.0, 1), 30.0);
        QCOMPARE(TranslateScreenController::barHeight(0.4, 1), 0.4 * 26 + 4);
    }

    void levelFollowsTheRecorder_data()
    {
        QTest::addColumn<double>("dbfs");
        QTest::addColumn<double>("level");
        // The three rows fit a straight line from -60 to 0 dBFS: -30 is 30 of 60 steps up, which
        // makes 0.5.
        QTest::newRow("silence") << -60.0 << 0.0;
        QTest::newRow("middle") << -30.0 << 0.5;
        QTest::newRow("loud") << 0.0 << 1.0;
    }
    void levelFollowsTheRecorder()
    {
        QFETCH(double, dbfs);
        QFETCH(double, level);
        TurnScreen t;
        t.screen->startHold();
        t.recorder.levelDbfs = dbfs;
        // The level is read only when the poll ticks, so changing levelDbfs has no effect until
        // this call.
        t.levelTick->fire();
        QCOMPARE(t.screen->level()->value(), level);
        t.screen->cancelHold();
        // Against 0.0 QCOMPARE accepts no tolerance, so the level has to be reset exactly and not
        // merely fade towards zero.
        QCOMPARE(t.screen->level()->value(), 0.0);
        QVERIFY(!t.levelTick->active);
    }
};

// Runs the tests on a QCoreApplication, which supplies the event loop that the timers and qWaitFor
// need without a display.
QTEST_GUILESS_MAIN(TestTranslateScreenController)
#include "tst_translate_screen_controller.moc"
