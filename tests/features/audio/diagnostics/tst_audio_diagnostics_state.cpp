// The diagnostics section's state: a preview made by FFmpeg with the playground's chain, its failure, the
// style and language taken from the note, the original's peaks asked once per path, and a transcription
// from the preview that keeps the file until it has ended.
#include "features/audio/diagnostics/audio_diagnostics_state.h"
#include "features/audio/diagnostics/diag_player_state.h"

#include "audio/fake_audio_player.h"
#include "audio_fixtures.h"
#include "await_task.h"
#include "coro/next_emission.h"
#include "domain/audio/enhance/audio_enhance_service.h"
#include "logging/log.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace corvella;
using namespace std::chrono_literals;

namespace {

// Lets a fake's answer wait until the test opens it.
class Gate : public QObject
{
    Q_OBJECT
public:
    // The gate keeps no state: opening it wakes only those already waiting, and a wait begun later
    // needs another open.
    void open() { emit opened(); }
signals:
    void opened();
};

} // namespace

// Runs the diagnostics state against a real FFmpeg for previews and fakes for the note's row, the
// peaks and the transcription. The fakes are steered by the fields below, which init puts back
// before each test, and the two gates let a test look at the state while an answer is still
// outstanding.
class TestAudioDiagnosticsState : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_media;
    QString m_original;
    FfmpegRunner m_runner;
    // The standard program false exits with an error at once, so a preview made with this runner
    // fails whatever the input is.
    FfmpegRunner m_failingRunner{FfmpegRunner::Programs{QStringLiteral("false"), QStringLiteral("false")}};
    std::unique_ptr<AudioEnhanceService> m_enhance;
    std::unique_ptr<AudioEnhanceService> m_failingEnhance;

    QJsonObject m_row;
    bool m_rowFails = false;
    // Repeated requests for a path stay in the list, which is how a second extraction would be
    // noticed.
    QStringList m_peaksAsked;
    Gate m_peaksGate;
    bool m_peaksWait = false;
    // One entry per call: path, language, style id and style name.
    QList<std::tuple<QString, QString, std::optional<QString>, std::optional<QString>>> m_transcribed;
    Gate m_transcribeGate;
    bool m_transcribeFails = false;

    // The lambdas read the test's fields when they are called, not when they are built, so a test
    // may still change the row or a flag after it has created the state.
    AudioDiagnosticsServices services(AudioEnhanceService *enhance)
    {
        AudioDiagnosticsServices made;
        made.enhance = enhance;
        made.extractPeaks = [this](QString path) -> QCoro::Task<std::optional<WaveformPeaks>> {
            m_peaksAsked << path;
            if (m_peaksWait) {
                auto opened = nextEmission(&m_peaksGate, &Gate::opened);
                co_await opened;
            }
            if (path.endsWith(QStringLiteral(".broken")))
                co_return std::nullopt;
            WaveformPeaks peaks;
            // The second peak encodes the length of the file name, so a test can tell which path
            // an answer belongs to: first.m4a gives 0.09 and second-path.m4a gives 0.15.
            peaks.peaks = {0.1, QFileInfo(path).fileName().size() / 100.0};
            co_return peaks;
        };
        made.selectColumns = [this](QString, QString columns) -> QCoro::Task<std::optional<QJsonObject>> {
            // Pins the exact column list. A different request would look like a failed refresh,
            // leave the chips as they were, and so fail the tests that expect the row's values.
            if (columns != QLatin1String("language, style_id, style_name"))
                throw std::runtime_error("unexpected columns");
            if (m_rowFails)
                throw std::runtime_error("offline");
            co_return m_row;
        };
        made.transcribeWithFile = [this](QString path, QString language, std::optional<QString> styleId,
                                         std::optional<QString> styleName) -> QCoro::Task<> {
            // Recorded before the wait, so the arguments can be checked while the transcription is
            // still running.
            m_transcribed.append({path, language, styleId, styleName});
            auto opened = nextEmission(&m_transcribeGate, &Gate::opened);
            co_await opened;
            if (m_transcribeFails)
                throw std::runtime_error("the stand-in said no");
        };
        return made;
    }

    // The test's folder holds the original and is also the temporary folder given to the service,
    // and the preview takes the original's base name.
    QString previewPath() const { return m_media.filePath(QStringLiteral("memo.enh.mp3")); }

private Q_SLOTS:
    void initTestCase()
    {
        if (!audio_fixtures::ffmpegAvailable())
            QSKIP("ffmpeg and ffprobe are not installed (scripts/install-deps.sh installs them)");
        // The recording lasts 4 seconds, which the preview's meta line later shows as 0:04.
        m_original = m_media.filePath(QStringLiteral("memo.m4a"));
        QVERIFY(audio_fixtures::makeRecording(m_original, 4));
        const QString temporary = m_media.path();
        m_enhance = std::make_unique<AudioEnhanceService>(m_runner, [] { return AppConfig{}; }, [temporary] { return temporary; });
        m_failingEnhance = std::make_unique<AudioEnhanceService>(m_failingRunner, [] { return AppConfig{}; },
                                                                 [temporary] { return temporary; });
    }

    // Qt Test calls this before each test. The gates need no reset because they remember nothing,
    // and the empty sink swallows the log lines of failures caused on purpose.
    void init()
    {
        m_row = QJsonObject{{"language", "JAPANESE"}, {"style_id", "s-1"}, {"style_name", "Meeting notes"}};
        m_rowFails = false;
        m_peaksAsked.clear();
        m_peaksWait = false;
        m_transcribed.clear();
        m_transcribeFails = false;
        setLogSink([](const QString &) {});
    }

    void cleanup()
    {
        setLogSink({});
        // Removing a file that is not there only returns false, so this also suits tests that made
        // no preview.
        QFile::remove(previewPath());
    }

    void aPreviewIsMadeWithItsMetaLineAndPeaks()
    {
        AudioDiagnosticsState state(QStringLiteral("n-1"), services(m_enhance.get()));
        // A choice that differs from the row's JAPANESE, so that the later check shows the row
        // replacing it.
        state.chooseLanguage(QStringLiteral("THAI"));

        awaitTask(state.generateAndWait(m_original));

        QVERIFY(!state.generating());
        QVERIFY(state.hasPreview());
        QCOMPARE(state.enhancedPath(), previewPath());
        QVERIFY(QFile::exists(previewPath()));
        QCOMPARE(state.generateError(), QString());
        QVERIFY2(state.enhancedMeta().startsWith(QStringLiteral("ffmpeg ")), qPrintable(state.enhancedMeta()));
        QVERIFY2(state.enhancedMeta().contains(QStringLiteral(" · 0:04")), qPrintable(state.enhancedMeta()));
        QVERIFY(state.enhancedSizeText().endsWith(QStringLiteral("KB")));
        QVERIFY(state.originalSizeText() != QStringLiteral("—"));
        // These two peaks come from the fake extractor, so their number says nothing about the
        // audio.
        QCOMPARE(state.enhancedPeaks().size(), 2);
        QVERIFY(!state.enhancedPeaksLoading());
        // The note's choices replace the chips' earlier ones.
        QCOMPARE(state.language(), std::optional<QString>(QStringLiteral("JAPANESE")));
        QCOMPARE(state.styleChipText(), "Meeting notes");

        // A new preview has the same file name but is a new preview: views make a new player for it.
        QCOMPARE(state.previewRevision(), 1);
        awaitTask(state.generateAndWait(m_original));
        QCOMPARE(state.previewRevision(), 2);
        QVERIFY(QFile::exists(previewPath()));
    }

    // A null language in the row becomes the choice NONE, and style columns missing from the row
    // leave the chip at Keep Original.
    void aNoteWithoutLanguageTranscribesInBurmese()
    {
        m_row = QJsonObject{{"language", QJsonValue::Null}};
        AudioDiagnosticsState state(QStringLiteral("n-1"), services(m_enhance.get()));
        awaitTask(state.generateAndWait(m_original));
        QCOMPARE(state.language(), std::optional<QString>(QStringLiteral("NONE")));
        QCOMPARE(state.styleChipText(), "Keep Original");
    }

    // The row request throws, and the state has to absorb that: the style chosen beforehand stays
    // and the preview is made all the same.
    void aFailedRefreshKeepsTheChipsAndStillMakesAPreview()
    {
        m_rowFails = true;
        AudioDiagnosticsState state(QStringLiteral("n-1"), services(m_enhance.get()));
        state.chooseStyle(QStringLiteral("s-9"), QStringLiteral("Lecture"));
        awaitTask(state.generateAndWait(m_original));
        QCOMPARE(state.styleChipText(), "Lecture");
        QVERIFY(state.hasPreview());
    }

    // A failed run must clear the generating state as well as set the error, otherwise the section
    // would stay busy and refuse another attempt.
    void anFfmpegFailureShowsItsErrorAndNoPreview()
    {
        AudioDiagnosticsState state(QStringLiteral("n-1"), services(m_failingEnhance.get()));
        awaitTask(state.generateAndWait(m_original));
        QVERIFY(!state.generating());
        QVERIFY(!state.hasPreview());
        QCOMPARE(state.generateError(), "FFmpeg failed — check device logs for the filter chain error tail.");
        // Generating again is possible.
        QVERIFY(!state.busy());
    }

    // The second call finds that this path has already been extracted and returns without asking
    // the service again, while the peaks stay in place.
    void theOriginalsPeaksAreAskedOncePerPath()
    {
        AudioDiagnosticsState state(QStringLiteral("n-1"), services(m_enhance.get()));
        awaitTask(state.renderOriginalWaveformAndWait(m_original));
        awaitTask(state.renderOriginalWaveformAndWait(m_original));
        QCOMPARE(m_peaksAsked, QStringList{m_original});
        QCOMPARE(state.originalPeaks().size(), 2);
    }

    // Both extractions wait at the same gate, so two answers arrive for a state that now wants
    // only the second path. The calls that do not wait are used here because awaiting the first
    // one would block before the second could begin. The paths need not exist, since the fake only
    // looks at their names.
    void aStalePeaksAnswerIsIgnored()
    {
        AudioDiagnosticsState state(QStringLiteral("n-1"), services(m_enhance.get()));
        m_peaksWait = true;
        // GIVEN an extraction for one path still running
        state.renderOriginalWaveform(QStringLiteral("/a/first.m4a"));
        // WHEN another path is asked for, and the first answers only afterwards
        state.renderOriginalWaveform(QStringLiteral("/a/second-path.m4a"));
        QVERIFY(state.originalPeaksLoading());
        // Wakes both extractions at once. If the first answer were accepted, the second peak could
        // end as 0.09 instead of 0.15.
        m_peaksGate.open();
        // THEN only the second path's peaks are shown
        QTRY_VERIFY(!state.originalPeaksLoading());
        QCOMPARE(state.originalPeaks(), (QList<double>{0.1, QStringLiteral("second-path.m4a").size() / 100.0}));
    }

    // Extraction can fail in two ways with different messages: an empty answer gives a fixed
    // sentence, and an exception gives its own text after a prefix.
    void peaksThatCannotBeExtractedGiveTheirReason()
    {
        AudioDiagnosticsState state(QStringLiteral("n-1"), services(m_enhance.get()));
        awaitTask(state.renderOriginalWaveformAndWait(QStringLiteral("/a/memo.broken")));
        QCOMPARE(state.originalPeaksError(), "Peak extraction failed — see device logs for the FFmpeg tail.");
        AudioDiagnosticsServices throwing = services(m_enhance.get());
        throwing.extractPeaks = [](QString) -> QCoro::Task<std::optional<WaveformPeaks>> {
            throw std::runtime_error("decoder crashed");
            // Never reached, but it makes the lambda a coroutine. Without it the exception would
            // leave the plain call directly instead of travelling through the awaited task.
            co_return std::nullopt;
        };
        AudioDiagnosticsState other(QStringLiteral("n-1"), throwing);
        awaitTask(other.renderOriginalWaveformAndWait(m_original));
        QVERIFY2(other.originalPeaksError().startsWith(QStringLiteral("Exception: ")), qPrintable(other.originalPeaksError()));
        QVERIFY(other.originalPeaksError().contains(QStringLiteral("decoder crashed")));
    }

    void transcribingFromThePreviewUsesTheChips()
    {
        AudioDiagnosticsState state(QStringLiteral("n-1"), services(m_enhance.get()));
        awaitTask(state.generateAndWait(m_original));
        // The chips are set after the preview is made, because generating replaces them with the
        // note's values. An empty style id must reach the service as no id at all, which is
        // checked below.
        state.chooseStyle(QString(), QString());
        state.chooseLanguage(QStringLiteral("KOREAN"));

        state.transcribeFromPreview();
        QVERIFY(state.transcribing());
        // Nothing else runs meanwhile, and the playground is locked.
        state.setFlag(QStringLiteral("afftdnEnabled"), true);
        // The flag was off and the attempt to set it during the transcription had no effect.
        QVERIFY(!state.flag(QStringLiteral("afftdnEnabled")));
        // This returns although the gate is still closed, so a refused request ends at once and
        // does not queue behind the transcription.
        awaitTask(state.generateAndWait(m_original));
        QCOMPARE(m_transcribed.size(), 1);
        m_transcribeGate.open();
        // The transcription resumes through the event loop, so its end is polled for and not
        // checked straight away.
        QTRY_VERIFY(!state.transcribing());

        QCOMPARE(std::get<0>(m_transcribed.first()), previewPath());
        QCOMPARE(std::get<1>(m_transcribed.first()), "KOREAN");
        QCOMPARE(std::get<2>(m_transcribed.first()), std::nullopt);
        QCOMPARE(state.transcribeError(), QString());
    }

    // The fake throws only after the gate opens, so the failure arrives in the middle of a run.
    // The message shown is a fixed prefix followed by the exception's text.
    void aFailedTranscriptionSaysWhy()
    {
        m_transcribeFails = true;
        AudioDiagnosticsState state(QStringLiteral("n-1"), services(m_enhance.get()));
        awaitTask(state.generateAndWait(m_original));
        state.transcribeFromPreview();
        m_transcribeGate.open();
        QTRY_VERIFY(!state.transcribing());
        QCOMPARE(state.transcribeError(), "Transcribe failed: the stand-in said no");
    }

    // The state is held by pointer so that the test can destroy it while the transcription is
    // waiting at the gate. The running transcription then takes over the duty of deleting the
    // preview, since a file deleted earlier would vanish while it is being read.
    void thePreviewOutlivesTheSectionUntilItsTranscriptionEnds()
    {
        auto state = std::make_unique<AudioDiagnosticsState>(QStringLiteral("n-1"), services(m_enhance.get()));
        awaitTask(state->generateAndWait(m_original));
        // GIVEN a transcription reading the preview
        state->transcribeFromPreview();
        // WHEN the section goes away
        state.reset();
        // THEN the file stays while the transcription runs, and goes once it has ended
        QVERIFY(QFile::exists(previewPath()));
        // Ends the transcription after its state is gone, so what runs from here on must not touch
        // the destroyed object.
        m_transcribeGate.open();
        QTRY_VERIFY(!QFile::exists(previewPath()));
    }

    void thePreviewGoesWithTheSection()
    {
        auto state = std::make_unique<AudioDiagnosticsState>(QStringLiteral("n-1"), services(m_enhance.get()));
        awaitTask(state->generateAndWait(m_original));
        QVERIFY(QFile::exists(previewPath()));
        state.reset();
        // With no transcription running, the file is removed during destruction itself, so no
        // polling is needed.
        QVERIFY(!QFile::exists(previewPath()));
    }

    // The summary names the enabled steps, with loudnorm followed by its two values, loudnormI and
    // loudnormTP. Turning a step off hides it from the summary but keeps its values, so -20
    // reappears when loudnorm is turned on again.
    void playgroundFieldsAndPresets()
    {
        AudioDiagnosticsState state(QStringLiteral("n-1"), services(m_enhance.get()));
        QCOMPARE(state.configSummary(), "highpass · compress · loudnorm -16 / -1.5");
        state.setFlag(QStringLiteral("loudnormEnabled"), false);
        state.setValue(QStringLiteral("loudnormI"), -20);
        // The slider's value is kept while loudness normalisation is off.
        QCOMPARE(state.value(QStringLiteral("loudnormI")), -20.0);
        QCOMPARE(state.configSummary(), "highpass · compress");
        state.setFlag(QStringLiteral("loudnormEnabled"), true);
        QCOMPARE(state.configSummary(), "highpass · compress · loudnorm -20 / -1.5");
        QCOMPARE(state.slider(QStringLiteral("loudnormTP")).value(QStringLiteral("divisions")).toInt(), 5);
        // A preset overwrites values set by hand: -20 goes back to -16, the second value becomes
        // -1.0, and trimming the ends is switched on until the next preset switches it off.
        state.applyPreset(QStringLiteral("safe"));
        QCOMPARE(state.configSummary(), "trim ends · highpass · compress · loudnorm -16 / -1.0");
        state.applyPreset(QStringLiteral("develop"));
        QVERIFY(!state.flag(QStringLiteral("silenceTrimEnds")));
    }

    void playerCard()
    {
        // The card owns the player, so the test keeps only a guarded pointer, which becomes null
        // if the player is destroyed.
        QPointer<FakeAudioPlayer> player;
        DiagPlayerState card([&player] {
            auto made = std::make_unique<FakeAudioPlayer>();
            player = made.get();
            return std::unique_ptr<AudioPlayer>(std::move(made));
        });
        // Before a duration is known, progress is plainly 0 and not the result of a division by
        // zero.
        QCOMPARE(card.progress(), 0.0);
        card.setFilePath(QStringLiteral("/a/memo.m4a"));
        QCOMPARE(player->filePath, "/a/memo.m4a");
        player->reportDuration(65000ms);
        QCOMPARE(card.durationText(), "1:05");
        card.togglePlay();
        QVERIFY(card.playing());
        // A seek shows at once; reports from before it landed are set aside.
        card.seekToFraction(0.5);
        // Half of 65 seconds is 32.5, shown as 0:32 because the fraction is dropped.
        QCOMPARE(card.positionText(), "0:32");
        player->reportPosition(1000ms);
        QCOMPARE(card.positionText(), "0:32");
        // This report matches the seek target, which ends the waiting; the next one, at 40
        // seconds, is then followed normally.
        player->reportPosition(32500ms);
        player->reportPosition(40000ms);
        QCOMPARE(card.positionText(), "0:40");
        player->reportCompleted();
        QCOMPARE(card.positionText(), "0:00");
        // Completion also moves the player itself back to the start, not just the text on the
        // card.
        QCOMPARE(player->position, 0ms);
    }
};

QTEST_GUILESS_MAIN(TestAudioDiagnosticsState)
#include "tst_audio_diagnostics_state.moc"
