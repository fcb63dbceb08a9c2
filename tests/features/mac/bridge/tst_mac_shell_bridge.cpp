#include "core/app_listeners/app_listeners.h"
#include "core/l10n/current_app_locale.h"
#include "core/widgets/open_menus.h"
#include "core/recording_strip/recording_state.h"
#include "core/state/request_counter.h"
#include "domain/capture/recording_saved_note.h"
#include "domain/capture/recording_signals.h"
#include "fake_host_channels.h"
#include "domain/mac/mac_dictation_signals.h"
#include "features/mac/bridge/mac_quit_steps.h"
#include "features/mac/bridge/mac_shell_bridge.h"
#include "lifecycle/fake_lifecycle_source.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>

using namespace corvella;
using namespace std::chrono_literals;

namespace {

// Has the shape of a UUID because it must pass openNote's check, which turns away text such as
// ../settings. The recent list is tested with short ids like "a".
const QString kNoteA = QStringLiteral("2f1c9a40-6b1e-4f0e-9c3a-1d2e3f405162");

RecordingState bridgeRecording(RecordingStatus status, int seconds, double amplitude = 0)
{
    RecordingState state;
    state.status = status;
    state.elapsed = std::chrono::seconds(seconds);
    state.amplitude = amplitude;
    return state;
}

// Both times are the same instant, so a note's place in the recent list and its shown time follow
// the one value given here.
Note bridgeNote(const QString &id, const QString &title, const QDateTime &created)
{
    NoteFields fields;
    fields.id = id;
    fields.title = title;
    fields.createdAt = Timestamp::fromDateTime(created);
    fields.updatedAt = fields.createdAt;
    return Note(fields);
}

// Quit steps with a scripted upload count and answer, remembering what was asked.
class ScriptedQuitSteps : public MacQuitSteps
{
public:
    using MacQuitSteps::MacQuitSteps;
    // Set by a test before confirmQuit: uploads is what uploadsLeft reports, answer is the user's
    // reply. By default nothing is left and the user agrees.
    int uploads = 0;
    bool answer = true;
    int handOvers = 0;
    QList<QVariantMap> asked;

    QCoro::Task<> handOverSaves() override
    {
        // Counts and finishes at once, so a test sees whether the hand-over was reached without
        // adding waiting time to the quit.
        ++handOvers;
        co_return;
    }
    QCoro::Task<int> uploadsLeft() override { co_return uploads; }
    QCoro::Task<bool> ask(QVariantMap options) override
    {
        // Keeps the dialog's texts before answering; an empty list afterwards proves that no
        // question was put.
        asked << options;
        co_return answer;
    }
};

// Stands in for an open pop-up menu: closing is all the registry asks of it.
class StandInMenu : public QObject
{
    Q_OBJECT
public:
    int closes = 0;
    Q_INVOKABLE void close()
    {
        ++closes;
        // Reports back from inside close(), so the registry must cope with its list shrinking
        // while it is closing menus.
        OpenMenus::instance().closed(this);
    }
};

} // namespace

class TestMacShellBridge : public QObject
{
    Q_OBJECT

    std::unique_ptr<ProviderScope> m_scope;
    std::unique_ptr<test::FakeHostChannels> m_host;
    std::unique_ptr<MacShellBridge> m_bridge;
    // Owned by the scope and set when its provider's factory runs, as is m_lifecycle. Both
    // therefore outlive a reset of the bridge, but not one of the scope.
    ScriptedQuitSteps *m_steps = nullptr;
    FakeLifecycleSource *m_lifecycle = nullptr;

    HostChannel &hostShell() { return m_host->hostEnd(HostChannels::shell); }
    // Returns the arguments of one shell method, oldest first, so last() is the newest push and
    // size() counts from the bridge's start. A call without a map as its argument gives an empty
    // map and still counts.
    QList<QVariantMap> sent(const QString &method) const
    {
        QList<QVariantMap> found;
        for (const test::HostCall &call : m_host->calls) {
            if (call.channel == HostChannels::shell && call.method == method)
                found << call.argument.toMap();
        }
        return found;
    }
    // Lets the pushes in flight reach the host.
    static void settle() { QTest::qWait(20); }
    // Calls the app as the host would and waits up to 2 seconds for the answer, with the event
    // loop running so that timers and coroutines go on. With no answer it warns and returns an
    // invalid variant, so a comparison with true or false fails. The settle afterwards lets pushes
    // caused by the call arrive too.
    QVariant callFromHost(const QString &method, const QVariant &argument = QVariant())
    {
        QVariant answer;
        bool done = false;
        // A coroutine lambda with parameters instead of captures: the closure is gone after this
        // statement, while the parameters live on in the coroutine. out and finished refer to
        // locals of callFromHost, so the call has to finish within the wait below.
        [](HostChannel &shell, QString name, QVariant value, QVariant &out, bool &finished) -> QCoro::Task<> {
            out = co_await shell.invoke(name, value);
            finished = true;
        }(hostShell(), method, argument, answer, done);
        if (!QTest::qWaitFor([&] { return done; }, 2000))
            qWarning("the host call was not answered");
        settle();
        return answer;
    }
    // Writes the state to the scope and hands it to the bridge as well, so that whatever reads the
    // provider and the bridge's own handler see the same recording.
    void setRecording(const RecordingState &state)
    {
        m_scope->read(recordingStateProvider).setState(state);
        m_bridge->onRecordingState(state);
    }

private slots:
    void init()
    {
        // The quit titles and button labels are compared with English text.
        setCurrentAppLocale(QStringLiteral("en"));
        m_scope = std::make_unique<ProviderScope>();
        // Both overrides stand before the bridge is built, so that it finds the fakes in the
        // scope. Each factory keeps a raw pointer before it gives up ownership.
        m_scope->overrideWith(macQuitStepsProvider, [this](ProviderScope &scope) {
            auto steps = std::make_unique<ScriptedQuitSteps>(scope);
            m_steps = steps.get();
            return steps;
        });
        // Runs the factory now; otherwise m_steps could still be null when a test sets its upload
        // count and answer.
        m_scope->read(macQuitStepsProvider);
        m_scope->overrideWith(appLifecycleProvider, [this](ProviderScope &) {
            auto lifecycle = std::make_unique<FakeLifecycleSource>();
            m_lifecycle = lifecycle.get();
            return lifecycle;
        });
        m_host = std::make_unique<test::FakeHostChannels>();
        // Short enough to test expiry with real waits. Later waits lean on these values: 400 ms
        // outlasts saving, 300 ms outlasts showWindowAfterRecord, and the quit tests take 600 ms
        // as the deadline. Change them together.
        MacShellBridge::Timings quick;
        quick.saving = 300ms;
        quick.ready = 200ms;
        quick.showWindowAfterRecord = 150ms;
        quick.saveFirstLook = 15ms;
        quick.savePoll = 20ms;
        quick.saveDeadline = 600ms;
        m_bridge = std::make_unique<MacShellBridge>(*m_scope, m_host->appEnd(HostChannels::shell), quick);
        m_bridge->start();
        settle();
    }
    void cleanup()
    {
        // The bridge goes first: it was built on the scope and the host's channel, and it still
        // sends its farewell while being destroyed.
        m_bridge.reset();
        m_host.reset();
        m_scope.reset();
    }

    void menusCloseWhenTheAppBecomesInactive_data()
    {
        QTest::addColumn<AppLifecycleState>("state");
        QTest::addColumn<int>("closes");
        QTest::newRow("inactive closes them") << AppLifecycleState::inactive << 1;
        QTest::newRow("hidden alone does not") << AppLifecycleState::hidden << 0;
        QTest::newRow("resumed does not") << AppLifecycleState::resumed << 0;
    }

    void menusCloseWhenTheAppBecomesInactive()
    {
        QFETCH(AppLifecycleState, state);
        QFETCH(int, closes);
        // GIVEN a menu opened from another menu
        StandInMenu outer;
        StandInMenu inner;
        OpenMenus::instance().opened(&outer);
        OpenMenus::instance().opened(&inner);
        // WHEN the app's lifecycle moves on
        QVERIFY(m_lifecycle);
        m_lifecycle->setState(state);
        // THEN only going inactive closes both, and the registry forgets them
        QCOMPARE(outer.closes, closes);
        QCOMPARE(inner.closes, closes);
        QCOMPARE(OpenMenus::instance().count(), closes ? 0 : 2);
        // The registry is shared by the whole process and the menus live on this stack, so the
        // rows that leave both open must empty it before returning.
        OpenMenus::instance().closeAll();
    }

    void menusStayOpenAfterSignOut()
    {
        StandInMenu menu;
        OpenMenus::instance().opened(&menu);
        // The source belongs to the scope, so it can still change state after the bridge is gone.
        // The menu staying open shows that destroying the bridge ends its listening.
        FakeLifecycleSource *lifecycle = m_lifecycle;
        m_bridge.reset();
        lifecycle->setState(AppLifecycleState::inactive);
        QCOMPARE(menu.closes, 0);
        // Takes the local menu out of the shared registry before it is destroyed.
        OpenMenus::instance().closed(&menu);
    }

    void firstPushesAreAnIdleStateAndAnEmptyList()
    {
        QCOMPARE(sent("state").size(), 1);
        QCOMPARE(sent("state").first().value("status").toString(), QStringLiteral("idle"));
        QCOMPARE(sent("state").first().value("signedIn").toBool(), true);
        QCOMPARE(sent("recent").size(), 1);
        QVERIFY(sent("recent").first().value("notes").toList().isEmpty());
        QCOMPARE(sent("labels").size(), 1);
    }

    void themeAndDictationSwitchAreSentOnlyOnAChange()
    {
        // The first false is sent because nothing has been reported yet, and the second is dropped
        // as equal. The two true values go the same way, so four calls give two pushes.
        for (bool value : {false, false, true, true}) {
            m_bridge->onDark(value);
            m_bridge->onDictationAllowed(value);
        }
        settle();
        QCOMPARE(sent("theme").size(), 2);
        QCOMPARE(sent("theme").last().value("dark").toBool(), true);
        QCOMPARE(sent("dictationAllowed").size(), 2);
        QCOMPARE(sent("dictationAllowed").last().value("allowed").toBool(), true);
    }

    void unreadAndOutputTagAreSentAsTheyCome()
    {
        // Unlike the theme, an unread count is sent again even when it is equal. A missing output
        // tag goes out as an empty string, not as null.
        m_bridge->onUnreadCount(3);
        m_bridge->onUnreadCount(3);
        m_bridge->onDictationOutputTag(std::nullopt);
        settle();
        QCOMPARE(m_host->methodsOn(HostChannels::shell).count("unread"), 2);
        QCOMPARE(sent("dictationOutput").size(), 1);
        QCOMPARE(sent("dictationOutput").first().value("tag"), QVariant(QString()));
    }

    void stateIsSentOncePerSecondOfRecording()
    {
        // Only the level changes within the second, so 20 calls add a single push to the idle one
        // from the start: 2 in all. Second 1 then adds the third.
        for (int i = 0; i < 20; ++i)
            setRecording(bridgeRecording(RecordingStatus::recording, 0, -40 + i));
        settle();
        QCOMPARE(sent("state").size(), 2);
        for (int i = 0; i < 20; ++i)
            setRecording(bridgeRecording(RecordingStatus::recording, 1, -40 + i));
        settle();
        QCOMPARE(sent("state").size(), 3);
        QCOMPARE(sent("state").last().value("elapsed").toLongLong(), 1);
    }

    void aMinuteOfRecordingSendsAtMost61States()
    {
        for (int second = 0; second < 60; ++second) {
            for (int poll = 0; poll < 20; ++poll)
                setRecording(bridgeRecording(RecordingStatus::recording, second, -poll));
        }
        settle();
        // The loop makes 1,200 calls, 20 for each of 60 seconds. The 1 taken off is the idle state
        // pushed on start.
        QVERIFY(sent("state").size() - 1 <= 61);
    }

    void hostStopWalksThroughThePhases()
    {
        setRecording(bridgeRecording(RecordingStatus::recording, 5));
        QSignalSpy finish(&m_scope->read(finishRecordingRequestProvider), &RequestCounter::valueChanged);
        // The bridge raises the finish request and enters saving; it does not end the recording
        // itself. The test plays the recorder by going idle afterwards.
        callFromHost("stop");
        QCOMPARE(finish.size(), 1);
        QCOMPARE(sent("state").last().value("after").toString(), QStringLiteral("saving"));
        setRecording(bridgeRecording(RecordingStatus::idle, 0));
        m_bridge->onTranscriptionStep(TranscriptionStep::transcribing);
        settle();
        QCOMPARE(sent("state").last().value("after").toString(), QStringLiteral("transcribing"));
        // No expiry while transcribing, however long it takes.
        QTest::qWait(400);
        // The wait of 400 ms is longer than the 300 ms of saving, so that limit must no longer
        // apply once transcribing has begun.
        QCOMPARE(m_bridge->after(), QStringLiteral("transcribing"));
        m_bridge->onSavedNote(kNoteA);
        settle();
        QCOMPARE(sent("state").last().value("after").toString(), QStringLiteral("ready"));
        QCOMPARE(sent("state").last().value("noteId").toString(), kNoteA);
        // ready lasts 200 ms here. Its end clears the phase and the note id together and is pushed
        // to the host.
        QTRY_COMPARE_WITH_TIMEOUT(m_bridge->after(), QString(), 1000);
        settle();
        QCOMPARE(sent("state").last().value("after").toString(), QString());
        QVERIFY(sent("state").last().value("noteId").isNull());
    }

    void savingExpiresWhenNoNoteArrives()
    {
        setRecording(bridgeRecording(RecordingStatus::recording, 5));
        callFromHost("stop");
        QCOMPARE(m_bridge->after(), QStringLiteral("saving"));
        // No transcription step and no note follow, so the 300 ms of saving run out.
        QTRY_COMPARE_WITH_TIMEOUT(m_bridge->after(), QString(), 1000);
        // Once expired, a late save no longer turns into "ready".
        m_bridge->onSavedNote(kNoteA);
        QCOMPARE(m_bridge->after(), QString());
    }

    void defaultTimingsAreThirtyAndTwentySeconds()
    {
        // init gives the bridge short timings, so the defaults are pinned on a separate object.
        const MacShellBridge::Timings timings;
        QCOMPARE(timings.saving, 30000ms);
        QCOMPARE(timings.ready, 20000ms);
        QCOMPARE(timings.showWindowAfterRecord, 1500ms);
    }

    void aTranscriptionErrorClearsThePhaseAndShowsTheWindow()
    {
        setRecording(bridgeRecording(RecordingStatus::recording, 5));
        callFromHost("stop");
        // An error ends the phase at once instead of leaving it to the 300 ms of saving.
        m_bridge->onTranscriptionStep(TranscriptionStep::error);
        settle();
        QCOMPARE(m_bridge->after(), QString());
        QCOMPARE(m_host->methodsOn(HostChannels::shell).count("showWindow"), 1);
    }

    void aRecordingFinishedInTheAppLeavesNoPhase()
    {
        // The recording ends without a stop from the host, so no saving phase was entered and the
        // later step and note have nothing to move on.
        setRecording(bridgeRecording(RecordingStatus::recording, 5));
        setRecording(bridgeRecording(RecordingStatus::idle, 0));
        m_bridge->onTranscriptionStep(TranscriptionStep::transcribing);
        m_bridge->onSavedNote(kNoteA);
        QCOMPARE(m_bridge->after(), QString());
    }

    void openingTheReadyNoteClearsThePhase()
    {
        setRecording(bridgeRecording(RecordingStatus::recording, 5));
        callFromHost("stop");
        m_bridge->onSavedNote(kNoteA);
        QSignalSpy routes(m_bridge.get(), &MacShellBridge::openRoute);
        // Opening the note ends ready straight away, well before its 200 ms are over.
        callFromHost("openNote", kNoteA);
        QCOMPARE(m_bridge->after(), QString());
        QCOMPARE(routes.size(), 1);
        QCOMPARE(routes.first().first().toString(), QStringLiteral("/note/") + kNoteA);
    }

    void openNoteIgnoresWhatIsNoNoteOrAlreadyShown_data()
    {
        QTest::addColumn<QVariant>("id");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("pushes");
        QTest::newRow("missing") << QVariant() << QString() << 0;
        QTest::newRow("empty") << QVariant(QString()) << QString() << 0;
        // The id becomes part of a route, so text that is not a note id must not get that far.
        QTest::newRow("not a note id") << QVariant(QStringLiteral("../settings")) << QString() << 0;
        QTest::newRow("already shown") << QVariant(kNoteA) << QStringLiteral("/note/") + kNoteA << 0;
        // Being on some note's page does not hold the call back; the path must be that of the same
        // note.
        QTest::newRow("another note shown") << QVariant(kNoteA) << QStringLiteral("/note/other") << 1;
    }
    void openNoteIgnoresWhatIsNoNoteOrAlreadyShown()
    {
        QFETCH(QVariant, id);
        QFETCH(QString, shown);
        QFETCH(int, pushes);
        m_bridge->setCurrentPath(shown);
        QSignalSpy routes(m_bridge.get(), &MacShellBridge::openRoute);
        callFromHost("openNote", id);
        QCOMPARE(routes.size(), pushes);
    }

    void recordStartsOnlyWhenIdle()
    {
        QSignalSpy starts(&m_scope->read(startRecordingRequestProvider), &RequestCounter::valueChanged);
        callFromHost("record");
        QCOMPARE(starts.size(), 1);
        // Still idle after the delay: the window comes to the front.
        QTRY_COMPARE_WITH_TIMEOUT(m_host->methodsOn(HostChannels::shell).count("showWindow"), 1, 1000);
        setRecording(bridgeRecording(RecordingStatus::recording, 1));
        callFromHost("record");
        QCOMPARE(starts.size(), 1);
    }

    void recordThatStartsDoesNotShowTheWindow()
    {
        callFromHost("record");
        // Comes about 20 ms after the call, well before the 150 ms at which a still idle recorder
        // would bring the window forward. The 300 ms wait then goes past that point.
        setRecording(bridgeRecording(RecordingStatus::recording, 0));
        QTest::qWait(300);
        QCOMPARE(m_host->methodsOn(HostChannels::shell).count("showWindow"), 0);
    }

    void stopWhileIdleChangesNothing()
    {
        QSignalSpy finish(&m_scope->read(finishRecordingRequestProvider), &RequestCounter::valueChanged);
        // Counted before the call, so that even a repeated push with the same content would show.
        const int states = sent("state").size();
        callFromHost("stop");
        QCOMPARE(finish.size(), 0);
        QCOMPARE(m_bridge->after(), QString());
        QCOMPARE(sent("state").size(), states);
    }

    void menuIdsGoOut()
    {
        QSignalSpy menu(m_bridge.get(), &MacShellBridge::menuCommand);
        callFromHost("menu", QStringLiteral("newFolder"));
        // A call without an id emits nothing, so the spy holds just the first one.
        callFromHost("menu");
        QCOMPARE(menu.size(), 1);
        QCOMPARE(menu.first().first().toString(), QStringLiteral("newFolder"));
    }

    void dictationSignalsFollowTheHost()
    {
        MacDictationSignals &signals_ = m_scope->read(macDictationSignalsProvider);
        // Null means that the host has not reported yet, which is kept apart from off.
        QVERIFY(signals_.dictationOn().isNull());
        callFromHost("dictationState", true);
        QCOMPARE(signals_.dictationOn(), QVariant(true));
        // A value that is not a bool counts as off. A plain toBool() would read "yes" as true.
        callFromHost("dictationState", QStringLiteral("yes"));
        QCOMPARE(signals_.dictationOn(), QVariant(false));
        // Each report counts, so two in a row remain two events although nothing differs between
        // them.
        callFromHost("dictationClashes");
        callFromHost("dictationClashes");
        QCOMPARE(signals_.dictationClashes(), 2);
        callFromHost("micLevel", QVariantMap{{"level", 0.25}});
        QCOMPARE(signals_.micLevel(), QVariant(0.25));
        callFromHost("micLevel", QVariantMap{{"level", -1.0}});
        QVERIFY(signals_.micLevel().isNull());
        callFromHost("micLevel", QVariantMap{{"level", 0.5}});
        callFromHost("micLevel", QVariantMap{{"level", QStringLiteral("loud")}});
        QVERIFY(signals_.micLevel().isNull());
    }

    void recentKeepsTheNewestThreeAndSkipsUnchangedLists()
    {
        const QDateTime now = QDateTime::currentDateTime();
        // Given out of order: newest first they are b, d, c, a, and a drops out as the fourth.
        QList<Note> notes{bridgeNote("a", "Old", now.addDays(-40)), bridgeNote("b", "Newest", now.addSecs(-60)),
                          bridgeNote("c", "Middle", now.addDays(-2)), bridgeNote("d", "Second", now.addSecs(-120))};
        m_bridge->onNotes(notes);
        settle();
        const QVariantList entries = sent("recent").last().value("notes").toList();
        QCOMPARE(entries.size(), 3);
        QCOMPARE(entries.at(0).toMap().value("id").toString(), QStringLiteral("b"));
        QCOMPARE(entries.at(1).toMap().value("id").toString(), QStringLiteral("d"));
        QCOMPARE(entries.at(2).toMap().value("id").toString(), QStringLiteral("c"));
        const int count = sent("recent").size();
        m_bridge->onNotes(notes);
        settle();
        QCOMPARE(sent("recent").size(), count);
        // The id and time stay the same and only the title differs, so the check for an unchanged
        // list must look at more than ids.
        notes[1] = bridgeNote("b", "Renamed", now.addSecs(-60));
        m_bridge->onNotes(notes);
        settle();
        QCOMPARE(sent("recent").size(), count + 1);
    }

    void recentNotesOfOneInstantKeepTheirListOrder()
    {
        const QDateTime now(QDate(2026, 3, 14), QTime(12, 0));
        const QDateTime same = now.addSecs(-60);
        // y, z, w and v share one instant, with older notes around and between them. Sorted newest
        // first with ties in list order, the first three are y, z and w; a sort that is not stable
        // could let v in.
        const QList<Note> notes{bridgeNote("old", "Old", now.addDays(-3)), bridgeNote("y", "Y", same),
                                bridgeNote("z", "Z", same), bridgeNote("older", "Older", now.addDays(-4)),
                                bridgeNote("w", "W", same), bridgeNote("v", "V", same)};
        QStringList ids;
        for (const QVariant &entry : MacShellBridge::recentEntries(notes, now, QStringLiteral("en")))
            ids << entry.toMap().value("id").toString();
        QCOMPARE(ids, QStringList({"y", "z", "w"}));
    }

    void recentTimesUseTheDayAndLatinDigits_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QDateTime>("created");
        QTest::addColumn<QString>("when");
        const QDateTime now(QDate(2026, 3, 14), QTime(12, 0));
        // The expected English time has a narrow no-break space (U+202F) before AM; an ordinary
        // space would look alike but not match.
        QTest::newRow("today, English") << "en" << QDateTime(QDate(2026, 3, 14), QTime(9, 5)) << "9:05\u202fAM";
        QTest::newRow("earlier, English") << "en" << QDateTime(QDate(2026, 2, 3), QTime(9, 5)) << "Feb 3";
        // Burmese has digits of its own, which formatting by locale can bring in. The expected
        // text has Latin ones.
        QTest::newRow("today, Burmese") << "my" << QDateTime(QDate(2026, 3, 14), QTime(9, 5)) << "09:05";
    }
    void recentTimesUseTheDayAndLatinDigits()
    {
        QFETCH(QString, locale);
        QFETCH(QDateTime, created);
        QFETCH(QString, when);
        // Passed in rather than taken from the clock, so the result does not depend on the day of
        // the run. It must stay on the day that the rows call today.
        const QDateTime now(QDate(2026, 3, 14), QTime(12, 0));
        const QVariantList entries = MacShellBridge::recentEntries({bridgeNote("a", "A", created)}, now, locale);
        const QString shown = entries.first().toMap().value("when").toString();
        // isDigit() is true for digits of any script, so each digit found must also lie between 0
        // and 9.
        for (const QChar c : shown)
            QVERIFY2(!c.isDigit() || (c >= QLatin1Char('0') && c <= QLatin1Char('9')), qPrintable(shown));
        QCOMPARE(shown, when);
    }

    void quitWhileIdle_data()
    {
        QTest::addColumn<int>("uploads");
        QTest::addColumn<bool>("answer");
        QTest::addColumn<bool>("quits");
        QTest::addColumn<QString>("title");
        // The scripted answer is no and the app still quits, which shows that with 0 uploads the
        // user is not asked.
        QTest::newRow("nothing left") << 0 << false << true << QString();
        QTest::newRow("one upload, quit") << 1 << true << true << "1 recording is still uploading";
        QTest::newRow("two uploads, keep open") << 2 << false << false << "2 recordings are still uploading";
    }
    void quitWhileIdle()
    {
        QFETCH(int, uploads);
        QFETCH(bool, answer);
        QFETCH(bool, quits);
        QFETCH(QString, title);
        m_steps->uploads = uploads;
        m_steps->answer = answer;
        QCOMPARE(callFromHost("confirmQuit"), QVariant(quits));
        // Saves are handed over once in each row, even when the user keeps the app open, so the
        // hand-over does not depend on the answer.
        QCOMPARE(m_steps->handOvers, 1);
        QCOMPARE(m_steps->asked.size(), title.isEmpty() ? 0 : 1);
        QCOMPARE(m_host->methodsOn(HostChannels::shell).count("showWindow"), title.isEmpty() ? 0 : 1);
        if (!title.isEmpty()) {
            QCOMPARE(m_steps->asked.first().value("title").toString(), title);
            QCOMPARE(m_steps->asked.first().value("confirmLabel").toString(), QStringLiteral("Quit"));
            QCOMPARE(m_steps->asked.first().value("cancelLabel").toString(), QStringLiteral("Keep open"));
        }
    }

    void quitWhileRecordingFinishesAndSavesFirst()
    {
        setRecording(bridgeRecording(RecordingStatus::recording, 12));
        RequestCounter &finish = m_scope->read(finishRecordingRequestProvider);
        // The recorder stops and saves a while after the finish request, as the real one does.
        connect(&finish, &RequestCounter::valueChanged, this, [this] {
            // The save outlasts the recording: the state is idle from 60 ms, but finishing stays
            // true until 120 ms. A quit in between would cut the save off, so confirmQuit has to
            // wait for both.
            m_scope->read(recordingFinishingProvider).set(true);
            QTimer::singleShot(60ms, this, [this] { setRecording(bridgeRecording(RecordingStatus::idle, 0)); });
            QTimer::singleShot(120ms, this, [this] { m_scope->read(recordingFinishingProvider).set(false); });
        });
        QElapsedTimer took;
        took.start();
        QCOMPARE(callFromHost("confirmQuit"), QVariant(true));
        // At least 120 ms shows that the save was waited for; under 600 ms shows that its end, not
        // the deadline, released the answer.
        QVERIFY(took.elapsed() >= 120);
        QVERIFY(took.elapsed() < 600);
        QCOMPARE(finish.value(), 1);
        QCOMPARE(m_steps->handOvers, 1);
        QCOMPARE(m_steps->asked.first().value("title").toString(), QStringLiteral("A recording is still running"));
        QCOMPARE(m_host->methodsOn(HostChannels::shell).count("showWindow"), 1);
    }

    void quitWhileRecordingDeclinedKeepsRecording()
    {
        setRecording(bridgeRecording(RecordingStatus::paused, 12));
        m_steps->answer = false;
        // A no takes effect before anything is touched: there is neither a finish request nor a
        // hand-over. The status is paused, so a paused recording is protected like a running one.
        QCOMPARE(callFromHost("confirmQuit"), QVariant(false));
        QCOMPARE(m_scope->read(finishRecordingRequestProvider).value(), 0);
        QCOMPARE(m_steps->handOvers, 0);
    }

    void quitWaitsNoLongerThanTheDeadline()
    {
        // Nothing moves the state on from stopping, so the wait ends at saveDeadline. The answer
        // is still true: a stuck recorder delays the quit but does not block it.
        setRecording(bridgeRecording(RecordingStatus::stopping, 12));
        QElapsedTimer took;
        took.start();
        QCOMPARE(callFromHost("confirmQuit"), QVariant(true));
        QVERIFY(took.elapsed() >= 600);
        QVERIFY(took.elapsed() < 1500);
    }

    void quitWhileIdleButSavingWaitsForTheSave()
    {
        // The status is idle throughout, so the finishing flag alone must hold the answer back
        // until the save ends at 100 ms.
        m_scope->read(recordingFinishingProvider).set(true);
        QTimer::singleShot(100ms, this, [this] { m_scope->read(recordingFinishingProvider).set(false); });
        QElapsedTimer took;
        took.start();
        QCOMPARE(callFromHost("confirmQuit"), QVariant(true));
        QVERIFY(took.elapsed() >= 100);
        QVERIFY(took.elapsed() < 600);
        QCOMPARE(m_steps->handOvers, 1);
        // The window comes forward although no upload is left, unlike an idle quit with nothing
        // being saved.
        QCOMPARE(m_host->methodsOn(HostChannels::shell).count("showWindow"), 1);
    }

    void signOutSendsTheFarewellAndAnswersNothingAfter()
    {
        // Destroying the bridge stands for signing out. Its last pushes are sent during
        // destruction and arrive afterwards, hence the settle before reading them.
        m_bridge.reset();
        settle();
        const QVariantMap farewell = sent("state").last();
        QCOMPARE(farewell.value("status").toString(), QStringLiteral("idle"));
        QCOMPARE(farewell.value("elapsed").toLongLong(), 0);
        QCOMPARE(farewell.value("signedIn").toBool(), false);
        QVERIFY(sent("recent").last().value("notes").toList().isEmpty());
        // The handler must go with the bridge, or a later host call would reach a destroyed
        // object.
        QVERIFY(!m_host->appEnd(HostChannels::shell).hasHandler());
    }
};

// Runs on a QCoreApplication: no window is needed, but the waits and timers above depend on its
// event loop.
QTEST_GUILESS_MAIN(TestMacShellBridge)
#include "tst_mac_shell_bridge.moc"
