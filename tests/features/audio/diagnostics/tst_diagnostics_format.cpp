// How the diagnostics write sizes, rates, lengths, stage times, ages, the preview's meta line and the
// metrics panel's footer; and the playground's summary, presets and sliders.
#include "features/audio/diagnostics/diagnostics_format.h"
#include "features/audio/diagnostics/metrics_panel_texts.h"
#include "features/audio/diagnostics/playground_rules.h"

#include "core/models/target_language.h"
#include "domain/audio/enhance/enhance_chains.h"
#include "optional_value_metatypes.h"

#include <QTest>

using namespace corvella;
using namespace corvella::diagnostics_format;

using OptBytes = std::optional<qint64>;
using OptSeconds = std::optional<double>;
// Qt Test keeps table cells by their meta-type, and the summarizeConfig table has a column of this
// struct. The macro belongs at global scope, outside any namespace.
Q_DECLARE_METATYPE(EnhanceConfigOverride)

namespace {

// Both lookups name their locale outright, so the expected texts don't depend on the language of
// the machine the tests run on.
const AppLocalizations &en() { return lookupAppLocalizations(QStringLiteral("en")); }
const AppLocalizations &my() { return lookupAppLocalizations(QStringLiteral("my")); }

} // namespace

// Qt Test pairs slots by name: a slot ending in _data fills a table, and the slot without the
// suffix runs once per row of it. Slots that have no such partner run once.
class TestDiagnosticsFormat : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Units step at 1024 although they are labelled KB and MB. KB gets one decimal and MB two:
    // 12,345,678 / 1,048,576 = 11.77.
    void humanBytes_data()
    {
        QTest::addColumn<OptBytes>("bytes");
        QTest::addColumn<QString>("text");
        QTest::newRow("none") << OptBytes() << "—";
        QTest::newRow("bytes") << OptBytes(1023) << "1023 B";
        QTest::newRow("2,048") << OptBytes(2048) << "2.0 KB";
        // The unit is picked from the raw count, before rounding. 1,048,575 is still below a MiB,
        // so it stays in KB, and 1023.999 then rounds up to 1024.0.
        QTest::newRow("just under a MiB") << OptBytes(1048575) << "1024.0 KB";
        QTest::newRow("a MiB") << OptBytes(1048576) << "1.00 MB";
        QTest::newRow("12,345,678") << OptBytes(12345678) << "11.77 MB";
    }
    void humanBytes()
    {
        QFETCH(OptBytes, bytes);
        QFETCH(QString, text);
        // The namespace is spelt out because inside the class the bare name finds this slot and
        // hides the formatter. The same holds for the other slots named after the function they
        // test.
        QCOMPARE(diagnostics_format::humanBytes(bytes), text);
    }

    // Below 1,000 the rate stays in Hz. Above it a decimal appears only when needed: 16000 gives
    // "16 kHz", 44100 gives "44.1 kHz". OptBytes serves here simply as an optional whole number.
    void sampleRate_data()
    {
        QTest::addColumn<OptBytes>("hertz");
        QTest::addColumn<QString>("text");
        QTest::newRow("none") << OptBytes() << "—";
        QTest::newRow("below a kHz") << OptBytes(800) << "800 Hz";
        QTest::newRow("16000") << OptBytes(16000) << "16 kHz";
        QTest::newRow("44100") << OptBytes(44100) << "44.1 kHz";
    }
    void sampleRate()
    {
        QFETCH(OptBytes, hertz);
        QFETCH(QString, text);
        QCOMPARE(diagnostics_format::sampleRate(hertz), text);
    }

    // One length goes through two formatters that differ on purpose. The metric rounds to the
    // nearest second and keeps counting minutes past the hour; the player time drops the fraction
    // and moves on to hours. So 119.7 s is "2:00" in one and "1:59" in the other, and 3,725 s is
    // "62:05" or "1:02:05".
    void lengths_data()
    {
        QTest::addColumn<OptSeconds>("seconds");
        QTest::addColumn<QString>("metric");
        QTest::addColumn<QString>("player");
        QTest::newRow("none") << OptSeconds() << "—" << "0:00";
        QTest::newRow("65 s") << OptSeconds(65) << "1:05" << "1:05";
        QTest::newRow("119.7 s rounds into the minute") << OptSeconds(119.7) << "2:00" << "1:59";
        QTest::newRow("3,725 s") << OptSeconds(3725) << "62:05" << "1:02:05";
        QTest::newRow("negative") << OptSeconds(-4) << "0:00" << "0:00";
        // Only the player time is capped: 27:46:39 is 99,999 s, while the metric writes the full
        // 200,000 s as 3,333 minutes and 20 seconds.
        QTest::newRow("past the cap") << OptSeconds(200000) << "3333:20" << "27:46:39";
    }
    void lengths()
    {
        QFETCH(OptSeconds, seconds);
        QFETCH(QString, metric);
        QFETCH(QString, player);
        QCOMPARE(metricDuration(seconds), metric);
        // playerTime takes a plain number, so a missing length becomes 0 and reads "0:00", where
        // metricDuration can tell it apart and writes a dash.
        QCOMPARE(playerTime(seconds.value_or(0)), player);
    }

    // The switch to seconds comes at exactly 1,000 ms, with two decimals from there on: 12,345 ms
    // is 12.345 s, written "12.35 s".
    void stageMs_data()
    {
        QTest::addColumn<OptBytes>("ms");
        QTest::addColumn<QString>("text");
        QTest::newRow("none") << OptBytes() << "—";
        QTest::newRow("999 ms") << OptBytes(999) << "999 ms";
        QTest::newRow("1,000 ms") << OptBytes(1000) << "1.00 s";
        QTest::newRow("12,345 ms") << OptBytes(12345) << "12.35 s";
    }
    void stageMs()
    {
        QFETCH(OptBytes, ms);
        QFETCH(QString, text);
        QCOMPARE(diagnostics_format::stageMs(ms), text);
    }

    // Ages are cut down to the largest whole unit, not rounded: 90 minutes is "1h ago" and 30
    // hours is "1d ago". A capture time later than now counts as zero seconds.
    void capturedAgo_data()
    {
        QTest::addColumn<qint64>("secondsAgo");
        QTest::addColumn<QString>("text");
        // The LL suffixes matter: Qt Test wants each cell to have the column's exact type, and a
        // plain int would not match qint64.
        QTest::newRow("45 s") << 45LL << "45s ago";
        QTest::newRow("59 min") << 59LL * 60 << "59m ago";
        QTest::newRow("90 min") << 90LL * 60 << "1h ago";
        QTest::newRow("23 h 59 min") << (23LL * 60 + 59) * 60 << "23h ago";
        QTest::newRow("24 h") << 24LL * 3600 << "1d ago";
        QTest::newRow("30 h") << 30LL * 3600 << "1d ago";
        QTest::newRow("in the future") << -30LL << "0s ago";
    }
    void capturedAgo()
    {
        QFETCH(qint64, secondsAgo);
        QFETCH(QString, text);
        // The current time is passed in as a fixed value, so the clock has no influence. A
        // negative secondsAgo puts the capture after it.
        const QDateTime now = QDateTime::fromSecsSinceEpoch(1'700'000'000);
        QCOMPARE(diagnostics_format::capturedAgo(now.addSecs(-secondsAgo), now), text);
    }

    // The argument is a reduction, so the sign flips in the text: 25 percent saved reads "-25",
    // and -12.4, a growth, reads "+12". A change that rounds to zero carries no sign.
    void signedChange_data()
    {
        QTest::addColumn<double>("percent");
        QTest::addColumn<QString>("text");
        QTest::newRow("smaller") << 25.0 << "-25";
        QTest::newRow("unchanged") << 0.2 << "0";
        QTest::newRow("larger") << -12.4 << "+12";
    }
    void signedChange()
    {
        QFETCH(double, percent);
        QFETCH(QString, text);
        QCOMPARE(diagnostics_format::signedChange(percent), text);
    }

    // Each part compares the upload with its source: 120 s to 90 s is 25% less, 1,000,000 to
    // 400,000 bytes is 60% less. A part with either side missing is left out together with its
    // separator.
    void reductionFooter_data()
    {
        QTest::addColumn<OptSeconds>("sourceSeconds");
        QTest::addColumn<OptSeconds>("uploadedSeconds");
        QTest::addColumn<OptBytes>("sourceBytes");
        QTest::addColumn<OptBytes>("uploadedBytes");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("good");
        QTest::newRow("shorter and smaller")
            << OptSeconds(120) << OptSeconds(90) << OptBytes(1000000) << OptBytes(400000)
            << "-25% duration · -60% bytes" << true;
        // Without lengths the bytes alone decide: 1,300,000 against 1,000,000 is 30% more, so the
        // footer is not good.
        QTest::newRow("a larger upload")
            << OptSeconds() << OptSeconds() << OptBytes(1000000) << OptBytes(1300000) << "+30% bytes" << false;
        QTest::newRow("longer but smaller: the duration decides")
            << OptSeconds(100) << OptSeconds(110) << OptBytes(1000) << OptBytes(500)
            << "+10% duration · -50% bytes" << false;
        // A source length of zero gives no base for a percentage, so the duration part is dropped.
        // An empty footer counts as good.
        QTest::newRow("source length zero") << OptSeconds(0) << OptSeconds(10) << OptBytes() << OptBytes() << "" << true;
        QTest::newRow("nothing to compare") << OptSeconds(5) << OptSeconds() << OptBytes(9) << OptBytes() << "" << true;
    }
    void reductionFooter()
    {
        QFETCH(OptSeconds, sourceSeconds);
        QFETCH(OptSeconds, uploadedSeconds);
        QFETCH(OptBytes, sourceBytes);
        QFETCH(OptBytes, uploadedBytes);
        QFETCH(QString, text);
        QFETCH(bool, good);
        TranscriptionMetrics metrics;
        metrics.sourceDurationSeconds = sourceSeconds;
        metrics.enhancedDurationSeconds = uploadedSeconds;
        metrics.sourceBytes = sourceBytes;
        metrics.enhancedBytes = uploadedBytes;
        const ReductionFooter footer = diagnostics_format::reductionFooter(metrics);
        QCOMPARE(footer.text, text);
        QCOMPARE(footer.good, good);
    }

    // The ffmpeg time is in seconds even below 1,000 ms, unlike stageMs: 40 ms is "0.04s". The
    // length rounds as in metricDuration, and the rate is in whole kHz, so 44100 reads "44 kHz"
    // here but "44.1 kHz" in sampleRate. An unknown length is skipped.
    void enhancedMeta()
    {
        QCOMPARE(diagnostics_format::enhancedMeta(1234, std::nullopt), "ffmpeg 1.23s");
        QCOMPARE(diagnostics_format::enhancedMeta(1234, AudioProbe{119.7, 16000, 1}), "ffmpeg 1.23s · 2:00 · 16 kHz");
        QCOMPARE(diagnostics_format::enhancedMeta(40, AudioProbe{std::nullopt, 44100, 1}), "ffmpeg 0.04s · 44 kHz");
        QCOMPARE(diagnostics_format::enhancedMeta(40, AudioProbe{std::nullopt, 800, 1}), "ffmpeg 0.04s · 800 Hz");
    }

    void pathAndLanguageTexts()
    {
        QCOMPARE(friendlyPath(QStringLiteral("voice_memo_inline"), en()), "Voice memo (short path)");
        QCOMPARE(friendlyPath(QStringLiteral("voice_memo_job"), my()), "Voice memo (job path)");
        QCOMPARE(friendlyPath(QStringLiteral("import"), en()), "Audio import");
        QCOMPARE(friendlyPath(QStringLiteral("import"), my()), "အသံဖိုင် တင်သွင်းမှု");
        // An unknown path label is shown as it is, so a new one stays readable before it has a
        // text.
        QCOMPARE(friendlyPath(QStringLiteral("other_path"), en()), "other_path");
        QCOMPARE(languageDisplay(std::nullopt, en()), "Default");
        // An empty code means the same as no code at all.
        QCOMPARE(languageDisplay(QString(), my()), "မူလ");
        // The expected text is built from TargetLanguage itself, so the test checks how flag and
        // name are joined, not which ones they are.
        const TargetLanguage japanese = TargetLanguage::fromCode(QStringLiteral("JAPANESE"));
        QCOMPARE(languageDisplay(QStringLiteral("JAPANESE"), en()), japanese.flag() + ' ' + japanese.displayName(en()));
        // Keeping the spoken language has an icon instead of a flag.
        QCOMPARE(languageDisplay(QStringLiteral("ORIGINAL"), en()),
                 TargetLanguage::fromCode(QStringLiteral("ORIGINAL")).displayName(en()));
    }

    void metricsPanel()
    {
        TranscriptionMetrics metrics;
        metrics.pathLabel = QStringLiteral("import");
        metrics.profile = QStringLiteral("import-shrink-32k");
        metrics.validatorVerdict = QStringLiteral("ok");
        metrics.sourceBytes = 2048;
        metrics.enhanceMs = 1234;
        const QDateTime now = QDateTime::fromSecsSinceEpoch(1'700'000'000);
        metrics.capturedAt = Timestamp::fromDateTime(now.addSecs(-90 * 60));
        const MetricsPanelTexts texts = metricsPanelTexts(metrics, now, en());
        QCOMPARE(texts.ago, "1h ago");
        QCOMPARE(texts.pathLine, "Audio import · profile import-shrink-32k · validator ok");
        // The source size alone is enough to show the comparison; the missing upload size then
        // reads as a dash, and the footer stays empty because it needs both sides.
        QVERIFY(texts.showCompare);
        QCOMPARE(texts.sourceSize, "2.0 KB");
        QCOMPARE(texts.uploadedSize, "—");
        QCOMPARE(texts.footer, QString());
        QCOMPARE(texts.enhance, "1.23 s");
        QCOMPARE(texts.total, "—");
        // With the only size gone there is nothing to compare, and without a verdict the path line
        // ends after the profile, with no trailing separator.
        metrics.sourceBytes.reset();
        metrics.validatorVerdict.reset();
        QVERIFY(!metricsPanelTexts(metrics, now, en()).showCompare);
        QCOMPARE(metricsPanelTexts(metrics, now, en()).pathLine, "Audio import · profile import-shrink-32k");
    }

    // The loudness target is written without decimals and the true peak with one, so -1.0 keeps
    // its zero.
    void summarizeConfig_data()
    {
        QTest::addColumn<EnhanceConfigOverride>("config");
        QTest::addColumn<QString>("summary");
        QTest::newRow("Develop") << playground::developPreset() << "highpass · compress · loudnorm -16 / -1.5";
        QTest::newRow("Safe defaults") << playground::safeDefaultsPreset()
                                       << "trim ends · highpass · compress · loudnorm -16 / -1.0";
        QTest::newRow("all off") << EnhanceConfigOverride{} << "(no filters)";
        EnhanceConfigOverride both;
        both.silenceTrimEnds = true;
        both.silenceCollapseMidPauses = true;
        // The two silence switches merge into one entry instead of listing "trim ends" and the
        // collapse separately.
        QTest::newRow("both silence switches") << both << "trim + collapse";
        EnhanceConfigOverride atempoAtOne;
        atempoAtOne.atempoEnabled = true;
        // A tempo factor of 1.0 changes nothing, so the switch being on is not enough to list it.
        QTest::newRow("atempo on at 1.0") << atempoAtOne << "(no filters)";
        // Copied from atempoAtOne, so the tempo switch is already on; raising the factor to 1.25
        // is what makes it appear.
        EnhanceConfigOverride everything = atempoAtOne;
        everything.afftdnEnabled = true;
        everything.atempoFactor = 1.25;
        everything.resample16kEnabled = true;
        everything.loudnormEnabled = true;
        everything.loudnormI = -14;
        everything.loudnormTP = -0.5;
        QTest::newRow("denoise, atempo and resampling") << everything
                                                        << "denoise · loudnorm -14 / -0.5 · atempo 1.25× · 16 kHz";
    }
    void summarizeConfig()
    {
        QFETCH(EnhanceConfigOverride, config);
        QFETCH(QString, summary);
        QCOMPARE(playground::summarizeConfig(en(), config), summary);
    }

    void summaryWithoutFiltersIsTranslated()
    {
        QCOMPARE(playground::summarizeConfig(my(), EnhanceConfigOverride{}), "(filter မရှိပါ)");
    }

    // The chain the preview is made with follows the same switches.
    void chainOfTheSwitches()
    {
        EnhanceConfigOverride both;
        both.silenceTrimEnds = true;
        both.silenceCollapseMidPauses = true;
        // Collapsing pauses stands alone in the chain: the trim switch adds no second filter
        // beside it.
        QCOMPARE(chainFromOverride(both), enhance_filters::collapsePauses);
        EnhanceConfigOverride atempoAtOne;
        atempoAtOne.atempoEnabled = true;
        QCOMPARE(chainFromOverride(atempoAtOne), QString());
        QCOMPARE(chainFromOverride(EnhanceConfigOverride{}), QString());
    }

    // The knob is held within the slider's range while the text keeps the real value: a target of
    // -8.0 puts the knob at -10.0 but still reads "-8.0 LUFS".
    void sliders_data()
    {
        QTest::addColumn<int>("which");
        QTest::addColumn<int>("divisions");
        QTest::addColumn<double>("value");
        QTest::addColumn<double>("knob");
        QTest::addColumn<QString>("text");
        QTest::newRow("loudness target") << 0 << 14 << -16.0 << -16.0 << "-16.0 LUFS";
        QTest::newRow("loudness target above the range") << 0 << 14 << -8.0 << -10.0 << "-8.0 LUFS";
        QTest::newRow("true peak") << 1 << 5 << -1.5 << -1.5 << "-1.5 dBFS";
        QTest::newRow("true peak below the range") << 1 << 5 << -4.0 << -3.0 << "-4.0 dBFS";
        QTest::newRow("atempo") << 2 << 20 << 1.25 << 1.25 << "1.25 ×";
        QTest::newRow("atempo above the range") << 2 << 20 << 2.5 << 2.0 << "2.50 ×";
    }
    void sliders()
    {
        QFETCH(int, which);
        QFETCH(int, divisions);
        QFETCH(double, value);
        QFETCH(double, knob);
        QFETCH(QString, text);
        // The table's first column picks the slider: 0 is the loudness target, 1 the true peak,
        // and anything else the tempo.
        const playground::SliderSpec spec = which == 0   ? playground::loudnessTargetSlider()
                                            : which == 1 ? playground::truePeakSlider()
                                                         : playground::atempoSlider();
        QCOMPARE(spec.divisions(), divisions);
        QCOMPARE(spec.knobValue(value), knob);
        QCOMPARE(spec.valueText(value), text);
    }
};

// No windows are needed here, so a core application without a GUI is enough.
QTEST_GUILESS_MAIN(TestDiagnosticsFormat)
#include "tst_diagnostics_format.moc"
