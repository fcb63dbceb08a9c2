// What the live button shows: its status and progress from the recording, the transcription and the import,
// and its spoken texts.

#include "core/l10n/current_app_locale.h"
#include "features/recording/record_flow/live_status.h"
#include "recording_status_metatype.h"
#include "recording_panel_metatypes.h"
#include "optional_value_metatypes.h"

#include <QtTest>

using namespace corvella;
using namespace std::chrono_literals;

// Lets the enum travel through QTest's data columns and QFETCH.
Q_DECLARE_METATYPE(corvella::LiveStatus)

class TestLiveStatus : public QObject
{
    Q_OBJECT

private slots:
    // The spoken texts below are compared word for word in English, so the locale can't be left to
    // the machine.
    void initTestCase() { setCurrentAppLocale(QStringLiteral("en")); }

    void status_data()
    {
        // The rows fix an order of precedence: a transcription that is not idle decides first,
        // then a recording that is not idle, and the import only when both are idle.
        QTest::addColumn<RecordingStatus>("recording");
        QTest::addColumn<bool>("stalled");
        QTest::addColumn<TranscriptionStep>("transcription");
        QTest::addColumn<PanelImportStep>("import");
        QTest::addColumn<LiveStatus>("expected");

        using R = RecordingStatus;
        using T = TranscriptionStep;
        using I = PanelImportStep;
        QTest::newRow("transcription error over a recording") << R::recording << false << T::error << I::idle << LiveStatus::attention;
        // All three sources are active here, and the transcription's error still wins over the
        // pause and the import.
        QTest::newRow("transcription error over a paused take") << R::paused << false << T::error << I::processing << LiveStatus::attention;
        QTest::newRow("import error while idle") << R::idle << false << T::idle << I::error << LiveStatus::attention;
        // The same import error that asks for attention while idle is hidden by a running
        // recording, and by a running transcription in the next row.
        QTest::newRow("import error under a recording") << R::recording << false << T::idle << I::error << LiveStatus::recording;
        QTest::newRow("import error under a transcription") << R::idle << false << T::transcribing << I::error << LiveStatus::processing;
        QTest::newRow("transcription completed") << R::idle << false << T::completed << I::idle << LiveStatus::done;
        // A finished transcription shows done even over a new recording, whereas a finished import
        // does not, as the row two below shows.
        QTest::newRow("transcription completed while recording") << R::recording << false << T::completed << I::idle << LiveStatus::done;
        QTest::newRow("import completed while idle") << R::idle << false << T::idle << I::completed << LiveStatus::done;
        QTest::newRow("import completed under a recording") << R::recording << false << T::idle << I::completed << LiveStatus::recording;
        QTest::newRow("transcribing") << R::idle << false << T::transcribing << I::idle << LiveStatus::processing;
        QTest::newRow("refining over a recording") << R::recording << false << T::refining << I::idle << LiveStatus::processing;
        QTest::newRow("import uploading") << R::idle << false << T::idle << I::uploading << LiveStatus::processing;
        // A stall turns either a running or a paused recording into attention; without it the same
        // inputs give recording and paused.
        QTest::newRow("stalled capture") << R::recording << true << T::idle << I::idle << LiveStatus::attention;
        QTest::newRow("stalled while paused") << R::paused << true << T::idle << I::idle << LiveStatus::attention;
        QTest::newRow("paused") << R::paused << false << T::idle << I::idle << LiveStatus::paused;
        QTest::newRow("recording") << R::recording << false << T::idle << I::idle << LiveStatus::recording;
        // Stopping has no look of its own and is still shown as recording.
        QTest::newRow("stopping") << R::stopping << false << T::idle << I::idle << LiveStatus::recording;
    }

    void status()
    {
        QFETCH(RecordingStatus, recording);
        QFETCH(bool, stalled);
        QFETCH(TranscriptionStep, transcription);
        QFETCH(PanelImportStep, import);
        QFETCH(LiveStatus, expected);

        // Only the fields that the table varies are set; the rest keep their defaults.
        RecordingState r;
        r.status = recording;
        r.captureStalled = stalled;
        TranscriptionState t;
        t.step = transcription;
        QCOMPARE(liveStatus(r, t, import), expected);
    }

    void progress_data()
    {
        QTest::addColumn<TranscriptionStep>("step");
        QTest::addColumn<std::optional<int>>("completed");
        QTest::addColumn<std::optional<int>>("total");
        QTest::addColumn<std::optional<double>>("importPercent");
        QTest::addColumn<std::optional<double>>("expected");

        using T = TranscriptionStep;
        // QTest stores a value under its own type, which has to match the column's, so empty cells
        // need typed optionals and the numbers below are wrapped as well.
        const std::optional<int> none;
        const std::optional<double> nothing;
        // Two of four parts gives 0.475, a little under the plain half. The import's 80 percent
        // would have given 0.8, so the row also shows that the import is left out while a
        // transcription runs.
        QTest::newRow("transcription parts") << T::transcribing << std::optional(2) << std::optional(4) << std::optional(80.0) << std::optional(0.475);
        // Without part counts the result is empty rather than borrowed from the import.
        QTest::newRow("transcription without parts ignores the import") << T::refining << none << none << std::optional(80.0) << nothing;
        QTest::newRow("import estimate") << T::idle << none << none << std::optional(40.0) << std::optional(0.4);
        QTest::newRow("import without estimate") << T::idle << none << none << nothing << nothing;
        // 130 percent would be 1.3 and -5 percent -0.05; both are held to the range 0 to 1. A
        // negative number is still an estimate here, not a missing one.
        QTest::newRow("import estimate above 100 held") << T::idle << none << none << std::optional(130.0) << std::optional(1.0);
        QTest::newRow("import estimate below 0 held") << T::idle << none << none << std::optional(-5.0) << std::optional(0.0);
    }

    void progress()
    {
        QFETCH(TranscriptionStep, step);
        QFETCH(std::optional<int>, completed);
        QFETCH(std::optional<int>, total);
        QFETCH(std::optional<double>, importPercent);
        QFETCH(std::optional<double>, expected);

        TranscriptionState t;
        t.step = step;
        t.completedChunks = completed;
        t.totalChunks = total;
        const std::optional<double> got = liveProgress(t, importPercent);
        // Emptiness is compared first: a mismatch ends the function, so got holds a value whenever
        // expected does in the check below.
        QCOMPARE(got.has_value(), expected.has_value());
        // qFuzzyCompare works relative to the size of its arguments and is no use against 0, which
        // the row below 0 expects; adding 1.0 to both sides avoids that.
        if (expected)
            QVERIFY(qFuzzyCompare(1.0 + *got, 1.0 + *expected));
    }

    void busy_data()
    {
        QTest::addColumn<RecordingStatus>("recording");
        QTest::addColumn<TranscriptionStep>("transcription");
        QTest::addColumn<PanelImportStep>("import");
        QTest::addColumn<bool>("expected");

        using R = RecordingStatus;
        using T = TranscriptionStep;
        using I = PanelImportStep;
        QTest::newRow("nothing") << R::idle << T::idle << I::idle << false;
        // Picking a file does not count as busy yet; validating it, three rows down, does.
        QTest::newRow("a file being picked") << R::idle << T::idle << I::picking << false;
        QTest::newRow("recording") << R::recording << T::idle << I::idle << true;
        // Errors count as busy although nothing is running, for the transcription as for the
        // import.
        QTest::newRow("transcription error") << R::idle << T::error << I::idle << true;
        QTest::newRow("import validating") << R::idle << T::idle << I::validating << true;
        QTest::newRow("import failed") << R::idle << T::idle << I::error << true;
    }

    void busy()
    {
        QFETCH(RecordingStatus, recording);
        QFETCH(TranscriptionStep, transcription);
        QFETCH(PanelImportStep, import);
        QFETCH(bool, expected);

        RecordingState r;
        r.status = recording;
        TranscriptionState t;
        t.step = transcription;
        QCOMPARE(recorderBusy(r, t, import), expected);
    }

    void spokenText_data()
    {
        QTest::addColumn<LiveStatus>("status");
        QTest::addColumn<int>("seconds");
        QTest::addColumn<QString>("expected");

        // The three recording rows sit on the format's edges: 59 s is 00:59, 60 s rolls over to
        // 01:00, and 3600 s adds an hour without a leading zero.
        QTest::newRow("recording under a minute") << LiveStatus::recording << 59 << QStringLiteral("Recording 00:59. Open the recorder");
        QTest::newRow("recording a minute") << LiveStatus::recording << 60 << QStringLiteral("Recording 01:00. Open the recorder");
        QTest::newRow("recording an hour") << LiveStatus::recording << 3600 << QStringLiteral("Recording 1:00:00. Open the recorder");
        // 249 s is 4 times 60 plus 9, hence 04:09.
        QTest::newRow("paused") << LiveStatus::paused << 249 << QStringLiteral("Paused 04:09. Open the recorder");
        // The 10 seconds must not turn up in this text or the next two: the time is spoken for
        // recording and paused.
        QTest::newRow("processing") << LiveStatus::processing << 10 << QStringLiteral("Processing.... Open the recorder");
        QTest::newRow("attention") << LiveStatus::attention << 10 << QStringLiteral("Needs attention. Open the recorder");
        QTest::newRow("done") << LiveStatus::done << 10 << QStringLiteral("Note created!. Open the recorder");
    }

    void spokenText()
    {
        QFETCH(LiveStatus, status);
        QFETCH(int, seconds);
        QFETCH(QString, expected);
        QCOMPARE(liveButtonLabel(status, std::chrono::seconds(seconds)), expected);
    }

    void burmeseLabel()
    {
        setCurrentAppLocale(QStringLiteral("my"));
        const QString label = liveButtonLabel(LiveStatus::paused, 61s);
        // English is put back before the checks, because a failing QVERIFY leaves the function at
        // once and would hand the Burmese locale to whatever runs next.
        setCurrentAppLocale(QStringLiteral("en"));
        // 61 s reads 01:01, so the time keeps its Western digits while the words around it are
        // translated.
        QVERIFY(label.contains(QStringLiteral("01:01")));
        QVERIFY(!label.contains(QStringLiteral("Paused")));
        QVERIFY(!label.contains(QStringLiteral("Open the recorder")));
    }
};

// A QCoreApplication is enough, since no window is opened.
QTEST_GUILESS_MAIN(TestLiveStatus)
#include "tst_live_status.moc"
