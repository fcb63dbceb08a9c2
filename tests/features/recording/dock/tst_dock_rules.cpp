/*
 * Checks the functions that turn a width, a recording state or a DockSituation into what the dock
 * shows, and a key event into what the dock does with it. The tests mostly come in pairs: a _data
 * slot fills a table of named rows, and Qt runs the slot of the same name once per row, reading
 * the columns by name. Rows name a take by a short word, which take() turns into a RecordingState
 * inside the test. Enum results are mostly carried as int columns and cast on both sides. The
 * locale is set to English first, because status words and messages are compared as text.
 */
#include "expected_device_word.h"
#include "core/l10n/current_app_locale.h"
#include "features/recording/dock/dock_rules.h"

#include <QtTest>

using namespace corvella;
using corvella::test::expectedDeviceWord;
using namespace std::chrono_literals;

// Lets keys_data() use the enum as a column type. The macro specialises a Qt template, so it has
// to stand at global scope with the qualified name.
Q_DECLARE_METATYPE(corvella::DockKeyAction)

namespace {

// Starts from a healthy running take and changes just what the kind asks for. A word that matches
// no branch, "recording" among them, gives the plain running take, so a misspelt kind in a row
// does not fail by itself.
RecordingState take(const QString &kind)
{
    RecordingState state;
    state.status = RecordingStatus::recording;
    // 249 s is 4 × 60 + 9, which recordingBarStatus() expects on the clock as 04:09.
    state.elapsed = 249s;
    // The same for each kind, so a wave level of zero for a paused or stalled take comes from its
    // state and not from a silent input.
    state.amplitude = -20;
    if (kind == u"paused"_qs)
        state.status = RecordingStatus::paused;
    // A call is an ordinary pause plus a flag; the flag alone has to bring the phone mark and the
    // longer wording.
    if (kind == u"call"_qs) {
        state.status = RecordingStatus::paused;
        state.callPaused = true;
    }
    // The status stays at recording, so a rule that reads the status alone would take a stalled
    // microphone for a live one.
    if (kind == u"stalled"_qs)
        state.captureStalled = true;
    // 4900 ms lies just under the 5 s at which the quiet waveform gives way to the plain one.
    if (kind == u"quiet"_qs) {
        state.lowVolumeDetected = true;
        state.silenceDuration = 4900ms;
    }
    // The low volume flag stays set, so the two quiet kinds differ in the length of the silence
    // alone.
    if (kind == u"quiet, long silence"_qs) {
        state.lowVolumeDetected = true;
        state.silenceDuration = 5000ms;
    }
    return state;
}

} // namespace

// The dock's forms by width and take, what its details and bar show, and its keys.
class TestDockRules : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { setCurrentAppLocale(u"en"_qs); }

    // Rows stand on both sides of each width limit: 559/560 for the status word, 759/760 for the
    // waveform, 819/820 for one row, 979/980 for labelled buttons and the message, 1179/1180 for
    // the chip. Moving a limit by one pixel therefore fails a row. Values are matched to columns
    // by position, so a new column needs a value at the same place in each row.
    void recordingBarForm_data()
    {
        QTest::addColumn<double>("width");
        QTest::addColumn<QString>("take");
        QTest::addColumn<bool>("oneRow");
        QTest::addColumn<bool>("statusWord");
        QTest::addColumn<bool>("wave");
        // Expected even where the waveform is hidden: 160 below 820 and 200 from there on.
        QTest::addColumn<double>("waveWidth");
        QTest::addColumn<bool>("quiet");
        QTest::addColumn<bool>("chip");
        // Holds the message slot as a word; recordingBarForm() maps the enum to the same words.
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("labelled");
        QTest::addColumn<bool>("toggle");
        QTest::addColumn<bool>("pauseEnabled");

        QTest::newRow("600: mark, clock, buttons") << 600.0 << u"recording"_qs << false << true << false << 160.0 << false << false << u"narrow"_qs << false << true << true;
        QTest::newRow("559: no status word") << 559.0 << u"recording"_qs << false << false << false << 160.0 << false << false << u"narrow"_qs << false << true << true;
        QTest::newRow("560: status word") << 560.0 << u"recording"_qs << false << true << false << 160.0 << false << false << u"narrow"_qs << false << true << true;
        // Same width as the row without a status word, so the stall by itself brings the word
        // back.
        QTest::newRow("559 stalled: status word all the same") << 559.0 << u"stalled"_qs << false << true << false << 160.0 << false << false << u"narrow"_qs << false << true << true;
        QTest::newRow("759: no waveform") << 759.0 << u"recording"_qs << false << true << false << 160.0 << false << false << u"narrow"_qs << false << true << true;
        QTest::newRow("760: small waveform") << 760.0 << u"recording"_qs << false << true << true << 160.0 << false << false << u"narrow"_qs << false << true << true;
        QTest::newRow("819: openable form") << 819.0 << u"recording"_qs << false << true << true << 160.0 << false << false << u"narrow"_qs << false << true << true;
        QTest::newRow("819 quiet: quiet waveform") << 819.0 << u"quiet"_qs << false << true << true << 160.0 << true << false << u"narrow"_qs << false << true << true;
        QTest::newRow("819 quiet after 5 s of silence: plain waveform") << 819.0 << u"quiet, long silence"_qs << false << true << true << 160.0 << false << false << u"narrow"_qs << false << true << true;
        QTest::newRow("819 stalled: no waveform, Pause enabled") << 819.0 << u"stalled"_qs << false << true << false << 160.0 << false << false << u"narrow"_qs << false << true << true;
        QTest::newRow("820: one row, no message") << 820.0 << u"recording"_qs << true << true << true << 200.0 << false << false << u"none"_qs << false << false << true;
        // The same take is quiet at 819, so the change to one row is what switches the quiet
        // waveform off.
        QTest::newRow("820 quiet: never quiet in one row") << 820.0 << u"quiet"_qs << true << true << true << 200.0 << false << false << u"none"_qs << false << false << true;
        QTest::newRow("820 stalled: no waveform, Pause enabled") << 820.0 << u"stalled"_qs << true << true << false << 200.0 << false << false << u"none"_qs << false << false << true;
        QTest::newRow("979: compact buttons") << 979.0 << u"recording"_qs << true << true << true << 200.0 << false << false << u"none"_qs << false << false << true;
        QTest::newRow("980: labelled buttons and message") << 980.0 << u"recording"_qs << true << true << true << 200.0 << false << false << u"full"_qs << true << false << true;
        QTest::newRow("1179: no chip") << 1179.0 << u"recording"_qs << true << true << true << 200.0 << false << false << u"full"_qs << true << false << true;
        QTest::newRow("1180: chip") << 1180.0 << u"recording"_qs << true << true << true << 200.0 << false << true << u"full"_qs << true << false << true;
        // A pause keeps the waveform in place; its level drops to zero instead, which
        // recordingBarStatus() checks.
        QTest::newRow("1400 paused") << 1400.0 << u"paused"_qs << true << true << true << 200.0 << false << true << u"full"_qs << true << false << true;
    }

    void recordingBarForm()
    {
        QFETCH(double, width);
        QFETCH(QString, take);
        // The local variable made by QFETCH hides the function of the same name, hence the leading
        // colons.
        const DockRecordingBar bar = dockRecordingBar(width, ::take(take));
        QTEST(bar.oneRow, "oneRow");
        QTEST(bar.statusWordShown, "statusWord");
        QTEST(bar.waveShown, "wave");
        QTEST(bar.waveWidth, "waveWidth");
        QTEST(bar.waveQuiet, "quiet");
        QTEST(bar.chipShown, "chip");
        QFETCH(QString, message);
        // Turned into a word so that a failed comparison is readable. Whatever is neither full nor
        // narrow counts as none.
        const QString slot = bar.messageSlot == DockMessageSlot::full     ? u"full"_qs
                             : bar.messageSlot == DockMessageSlot::narrow ? u"narrow"_qs
                                                                          : u"none"_qs;
        QCOMPARE(slot, message);
        QTEST(bar.labelledButtons, "labelled");
        QTEST(bar.toggleShown, "toggle");
        QTEST(bar.pauseEnabled, "pauseEnabled");
    }

    void recordingBarStatus_data()
    {
        QTest::addColumn<QString>("take");
        QTest::addColumn<QString>("word");
        QTest::addColumn<int>("mark");
        QTest::addColumn<int>("tone");
        QTest::addColumn<bool>("clockNeutral");
        // Stands for the sign alone: 1.0 means some level above zero, not a level of exactly one.
        QTest::addColumn<double>("level");

        QTest::newRow("recording") << u"recording"_qs << u"Recording"_qs << int(DockMark::liveDot) << int(PanelTone::live) << false << 1.0;
        QTest::newRow("paused") << u"paused"_qs << u"Paused"_qs << int(DockMark::pause) << int(PanelTone::warning) << true << 0.0;
        QTest::newRow("paused for a call") << u"call"_qs << u"Paused for a call"_qs << int(DockMark::phone) << int(PanelTone::warning) << true << 0.0;
        // The tone is a warning, as for a pause, yet the clock is not neutral, since the take's
        // status is still recording.
        QTest::newRow("stalled") << u"stalled"_qs << u"Microphone stopped"_qs << int(DockMark::warning) << int(PanelTone::warning) << false << 0.0;
    }

    void recordingBarStatus()
    {
        QFETCH(QString, take);
        QFETCH(QString, word);
        QFETCH(double, level);
        const DockRecordingBar bar = dockRecordingBar(1000, ::take(take));
        QCOMPARE(bar.statusWord, word);
        QTEST(int(bar.mark), "mark");
        QTEST(int(bar.statusTone), "tone");
        QTEST(bar.clockNeutral, "clockNeutral");
        QCOMPARE(bar.clock, u"04:09"_qs);
        // The label puts the status word before the time, as in "Paused, 04:09", so it has to
        // follow the word in each row.
        QCOMPARE(bar.clockLabel, word + u", 04:09"_qs);
        // Compares two yes-or-no answers, so the exact level may change without failing here.
        QCOMPARE(bar.waveLevel > 0, level > 0);
    }

    void autoPausedWord()
    {
        RecordingState state = take(u"paused"_qs);
        // Set on top of a plain pause, so the test shows that this flag takes precedence over the
        // word "Paused".
        state.silenceAutoPaused = true;
        QCOMPARE(dockRecordingBar(900, state).statusWord, u"Auto-paused · silence"_qs);
    }

    // The text column has three readings in messageSlot(): empty asks for no message, "?" for some
    // message whatever its wording, and anything else for the saved message, recognised by its
    // opening words.
    void messageSlot_data()
    {
        QTest::addColumn<double>("width");
        QTest::addColumn<QString>("take");
        QTest::addColumn<QString>("text");

        QTest::newRow("openable form: nothing wrong, no message") << 800.0 << u"recording"_qs << QString();
        QTest::newRow("one row at 980: the saved message") << 980.0 << u"recording"_qs << QStringLiteral("Saved on this %1 as you go").arg(expectedDeviceWord());
        QTest::newRow("openable form: the stalled microphone") << 800.0 << u"stalled"_qs << u"?"_qs;
        QTest::newRow("one row below 980: empty even when stalled") << 900.0 << u"stalled"_qs << QString();
    }

    void messageSlot()
    {
        QFETCH(double, width);
        QFETCH(QString, take);
        QFETCH(QString, text);
        const DockRecordingBar bar = dockRecordingBar(width, ::take(take));
        // The message is optional and is read only when set. A missing message and one with an
        // empty text count as the same here.
        const QString shown = bar.message ? bar.message->text : QString();
        if (text == u"?"_qs)
            QVERIFY(!shown.isEmpty());
        else if (text.isEmpty())
            QVERIFY(shown.isEmpty());
        else
            QVERIFY2(shown.startsWith(u"Saved on this"_qs), qPrintable(shown));
    }

    // The rows fix an order of precedence: import mode outranks the panel's mode, and in a
    // recording the one-row form outranks the expanded flag. Import mode and an error show their
    // details with expanded false, while recording and processing need it true.
    void detailsAndBar_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("importMode");
        QTest::addColumn<bool>("expanded");
        QTest::addColumn<bool>("oneRow");
        QTest::addColumn<bool>("confirming");
        QTest::addColumn<int>("details");
        QTest::addColumn<int>("bar");
        QTest::addColumn<bool>("shown");

        const int rec = int(PanelMode::recording);
        QTest::newRow("recording, closed") << rec << false << false << false << false << int(DockDetails::none) << int(DockBarKind::recording) << true;
        QTest::newRow("recording, open") << rec << false << true << false << false << int(DockDetails::recorder) << int(DockBarKind::recording) << true;
        QTest::newRow("recording, open, one row: no details") << rec << false << true << true << false << int(DockDetails::none) << int(DockBarKind::recording) << true;
        // The pending question changes the kind of bar and leaves the details closed.
        QTest::newRow("recording, asking to discard") << rec << false << false << true << true << int(DockDetails::none) << int(DockBarKind::discard) << true;
        QTest::newRow("import mode: forced open") << int(PanelMode::idle) << true << false << true << false << int(DockDetails::import) << int(DockBarKind::status) << true;
        // The discard question is pending here too, but import mode wins and the bar stays a
        // status bar.
        QTest::newRow("import mode over a recording: status bar") << rec << true << true << true << true << int(DockDetails::import) << int(DockBarKind::status) << true;
        QTest::newRow("error: forced open") << int(PanelMode::error) << false << false << true << false << int(DockDetails::error) << int(DockBarKind::status) << true;
        QTest::newRow("processing, closed") << int(PanelMode::processing) << false << false << true << false << int(DockDetails::none) << int(DockBarKind::status) << true;
        QTest::newRow("processing, open") << int(PanelMode::processing) << false << true << true << false << int(DockDetails::processing) << int(DockBarKind::status) << true;
        // Expanded is true and the dock is still hidden, so the flag cannot bring back a dock that
        // has nothing to show.
        QTest::newRow("made note: nothing") << int(PanelMode::completed) << false << true << true << false << int(DockDetails::none) << int(DockBarKind::status) << false;
        QTest::newRow("idle: nothing") << int(PanelMode::idle) << false << false << true << false << int(DockDetails::none) << int(DockBarKind::status) << false;
    }

    void detailsAndBar()
    {
        QFETCH(int, mode);
        QFETCH(bool, importMode);
        QFETCH(bool, expanded);
        QFETCH(bool, oneRow);
        QFETCH(bool, confirming);
        DockSituation situation;
        situation.mode = PanelMode(mode);
        situation.importMode = importMode;
        situation.expanded = expanded;
        situation.oneRow = oneRow;
        // Keeps the status in step with the mode, so that no row describes a recording panel
        // without a running take.
        situation.status = situation.mode == PanelMode::recording ? RecordingStatus::recording : RecordingStatus::idle;
        QTEST(int(dockDetails(situation)), "details");
        // The question is passed beside the situation, so the details and the visibility cannot
        // depend on it.
        QTEST(int(dockBarKind(situation, confirming)), "bar");
        QTEST(dockShown(situation), "shown");
    }

    // The edge is live when the take is recording, its microphone delivers and import mode is off.
    // Each row after the first breaks one of these three.
    void liveEdge_data()
    {
        QTest::addColumn<QString>("take");
        QTest::addColumn<bool>("importMode");
        QTest::addColumn<bool>("live");

        QTest::newRow("recording") << u"recording"_qs << false << true;
        QTest::newRow("paused") << u"paused"_qs << false << false;
        QTest::newRow("stalled") << u"stalled"_qs << false << false;
        QTest::newRow("import mode over a recording") << u"recording"_qs << true << false;
    }

    void liveEdge()
    {
        QFETCH(QString, take);
        QFETCH(bool, importMode);
        const RecordingState state = ::take(take);
        DockSituation situation;
        situation.mode = PanelMode::recording;
        situation.importMode = importMode;
        situation.status = state.status;
        // Has to be copied along with the status, because a stalled take still reports recording.
        situation.captureStalled = state.captureStalled;
        QTEST(dockLiveEdge(situation), "live");
    }

    // Covers the three answers to Space pressed during a take, then the events the dock leaves to
    // others.
    void keys_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("keyDown");
        QTest::addColumn<bool>("repeat");
        QTest::addColumn<int>("status");
        QTest::addColumn<DockKeyAction>("action");

        const int recording = int(RecordingStatus::recording);
        QTest::newRow("Space pauses a recording take") << int(Qt::Key_Space) << true << false << recording << DockKeyAction::pause;
        QTest::newRow("Space resumes a paused take") << int(Qt::Key_Space) << true << false << int(RecordingStatus::paused) << DockKeyAction::resume;
        // Neither pause nor resume fits a take that is stopping, but the key is still swallowed,
        // so it does not go on to something else.
        QTest::newRow("Space while stopping is consumed") << int(Qt::Key_Space) << true << false << int(RecordingStatus::stopping) << DockKeyAction::consume;
        // A held key sends repeated presses; acting on them would flip the take between paused and
        // recording for as long as Space is down.
        QTest::newRow("Space held down is consumed, not toggled") << int(Qt::Key_Space) << true << true << recording << DockKeyAction::consume;
        QTest::newRow("Space released passes on") << int(Qt::Key_Space) << false << false << recording << DockKeyAction::passOn;
        QTest::newRow("Escape passes on") << int(Qt::Key_Escape) << true << false << recording << DockKeyAction::passOn;
        QTest::newRow("a letter passes on") << int(Qt::Key_R) << true << false << recording << DockKeyAction::passOn;
    }

    void keys()
    {
        QFETCH(int, key);
        QFETCH(bool, keyDown);
        QFETCH(bool, repeat);
        QFETCH(int, status);
        QTEST(dockKeyAction(key, keyDown, repeat, RecordingStatus(status)), "action");
    }
};

// Runs without a window system. The class is declared in a .cpp file, so its moc output is
// included after it.
QTEST_GUILESS_MAIN(TestDockRules)
#include "tst_dock_rules.moc"
