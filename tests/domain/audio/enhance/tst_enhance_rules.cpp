// The decisions of the enhancement jobs that need no FFmpeg run: filter chains, encoder flags, the loudness
// verdict, the probe's reading and the rules of shrinking an import.
#include "domain/audio/enhance/audio_checks.h"
#include "domain/audio/enhance/audio_enhance_service.h"
#include "domain/audio/enhance/enhance_chains.h"

#include <QJsonDocument>
#include <QTest>

#include <functional>

#include <cmath>
#include <limits>

using namespace corvella;

namespace {

using Texts = QMap<QString, QString>;

// Settings arrive as text under their configuration keys, so a row can also hand over a value that
// does not parse. An empty map gives the built-in defaults.
AppConfig configWith(const Texts &texts)
{
    return AppConfig::fromMap(texts, QJsonObject());
}

// What follows the silence filter when nothing is configured. The rows put trimEnds or
// collapsePauses and a comma in front of it, so a changed default for high-pass, compressor or
// loudness shows up in many rows at once.
const QString kDefaultTail =
    QStringLiteral("highpass=f=80,acompressor=threshold=-20dB:ratio=3:attack=20:release=200,loudnorm=I=-16.0:TP=-1.0:LRA=11");

} // namespace

// Qt Test calls each slot ending in _data first and then runs the slot of the same name once per
// row. The column names and types in the two must agree, because QFETCH looks the values up by
// name and type.
class TestEnhanceRules : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void singleFileChainFollowsTheConfiguration_data()
    {
        QTest::addColumn<Texts>("texts");
        QTest::addColumn<bool>("tabletop");
        QTest::addColumn<QString>("chain");
        const QString trim = enhance_filters::trimEnds;
        QTest::newRow("defaults, close-talk") << Texts{} << false << trim + u',' + kDefaultTail;
        QTest::newRow("defaults, tabletop") << Texts{} << true << trim + u',' + kDefaultTail;
        // The factor is capped before it is written with two decimals: 3 becomes 2 and then
        // "2.00". The speed-up comes after loudnorm.
        QTest::newRow("atempo 3 is held to double speed")
            << Texts{{"ffmpeg_atempo_enabled", "true"}, {"ffmpeg_atempo_factor", "3"}} << false
            << trim + u',' + kDefaultTail + QStringLiteral(",atempo=2.00");
        // Same settings as the row above, with only the tabletop flag changed, so the missing
        // atempo can come from nothing but that flag.
        QTest::newRow("a tabletop recording is never sped up")
            << Texts{{"ffmpeg_atempo_enabled", "true"}, {"ffmpeg_atempo_factor", "3"}} << true << trim + u',' + kDefaultTail;
        // A factor below 1 would slow the speech down. It drops the filter altogether instead of
        // being raised to 1.
        QTest::newRow("atempo 0.8 is no speed-up")
            << Texts{{"ffmpeg_atempo_enabled", "true"}, {"ffmpeg_atempo_factor", "0.8"}} << false
            << trim + u',' + kDefaultTail;
        QTest::newRow("atempo default factor")
            << Texts{{"ffmpeg_atempo_enabled", "true"}} << false << trim + u',' + kDefaultTail + QStringLiteral(",atempo=1.30");
        QTest::newRow("loudness target -14")
            << Texts{{"ffmpeg_loudnorm_target_lufs", "-14"}} << false
            << trim + QStringLiteral(",highpass=f=80,acompressor=threshold=-20dB:ratio=3:attack=20:release=200,"
                                     "loudnorm=I=-14.0:TP=-1.0:LRA=11");
        // A value that is no number must not reach the filter text or turn into 0. The chain comes
        // out as if the key were absent.
        QTest::newRow("unparsable loudness target keeps -16")
            << Texts{{"ffmpeg_loudnorm_target_lufs", "loud"}} << false << trim + u',' + kDefaultTail;
        // Collapsing pauses takes the place of trimming the ends, so the chain starts with one
        // silence filter and not two.
        QTest::newRow("pauses collapsed when talking close")
            << Texts{{"ffmpeg_silence_collapse_enabled", "true"}} << false
            << enhance_filters::collapsePauses + u',' + kDefaultTail;
        QTest::newRow("tabletop keeps its pauses")
            << Texts{{"ffmpeg_silence_collapse_enabled", "true"}} << true << trim + u',' + kDefaultTail;
        // The denoiser sits between the high-pass and the compressor, so it works on the recording
        // before its dynamics are evened out. The row below shows that the same switch does
        // nothing without the tabletop flag.
        QTest::newRow("denoiser on a tabletop recording")
            << Texts{{"ffmpeg_afftdn_enabled", "true"}} << true
            << trim + QStringLiteral(",highpass=f=80,afftdn=nr=12:nf=-25,acompressor=threshold=-20dB:ratio=3:attack=20:"
                                     "release=200,loudnorm=I=-16.0:TP=-1.0:LRA=11");
        QTest::newRow("no denoiser when talking close") << Texts{{"ffmpeg_afftdn_enabled", "true"}} << false
                                                        << trim + u',' + kDefaultTail;
        // With a speed-up as well, resampling still comes last. The atempo factor is not given
        // here, so 1.30 is the default.
        QTest::newRow("resampled last")
            << Texts{{"ffmpeg_resample_16k_enabled", "true"}, {"ffmpeg_atempo_enabled", "true"}} << false
            << trim + u',' + kDefaultTail + QStringLiteral(",atempo=1.30,aresample=16000");
    }
    void singleFileChainFollowsTheConfiguration()
    {
        QFETCH(Texts, texts);
        QFETCH(bool, tabletop);
        QFETCH(QString, chain);
        QCOMPARE(singleFileChain(configWith(texts), tabletop), chain);
    }

    void expectedOutputShrinksOnlyWithASpeedUp_data()
    {
        // These rows have to agree with the chain rows above: a case in which the chain leaves
        // atempo out must also leave the expected length alone.
        QTest::addColumn<Texts>("texts");
        QTest::addColumn<bool>("tabletop");
        QTest::addColumn<double>("seconds");
        const Texts fast{{"ffmpeg_atempo_enabled", "true"}, {"ffmpeg_atempo_factor", "3"}};
        // The same cap applies as in the chain. The configured factor 3 counts as 2, so 100 s
        // become 50 s, not 33.3 s.
        QTest::newRow("double speed halves 100 s") << fast << false << 50.0;
        QTest::newRow("tabletop keeps its length") << fast << true << 100.0;
        QTest::newRow("no speed-up configured") << Texts{} << false << 100.0;
        // Dividing by 0.8 would give 125 s, but the chain has no atempo for this factor, so the
        // length stays at 100 s.
        QTest::newRow("slower than normal is none")
            << Texts{{"ffmpeg_atempo_enabled", "true"}, {"ffmpeg_atempo_factor", "0.8"}} << false << 100.0;
    }
    void expectedOutputShrinksOnlyWithASpeedUp()
    {
        QFETCH(Texts, texts);
        QFETCH(bool, tabletop);
        QFETCH(double, seconds);
        QCOMPARE(expectedOutputSeconds(configWith(texts), tabletop, 100), seconds);
    }

    void chainFromOverride_data()
    {
        QTest::addColumn<EnhanceConfigOverride>("settings");
        QTest::addColumn<QString>("chain");
        // A default-constructed override has its switches off but still carries figures, which
        // come into play as soon as a row turns a switch on.
        const EnhanceConfigOverride off;
        // Starts from a fresh copy of off for each row, so a change made for one row cannot leak
        // into the next.
        const auto with = [&off](const std::function<void(EnhanceConfigOverride &)> &change) {
            EnhanceConfigOverride settings = off;
            change(settings);
            return settings;
        };
        QTest::newRow("every switch off: no filter part") << off << QString();
        // The preset must yield the same text as an unconfigured close-talk recording, including
        // the true peak of -1.0 dB from kDefaultTail, although a plain override uses -1.5.
        QTest::newRow("transcription preset")
            << EnhanceConfigOverride::transcriptionPreset() << enhance_filters::trimEnds + u',' + kDefaultTail;
        QTest::newRow("playback preset is the playback chain")
            << EnhanceConfigOverride::playbackPreset() << enhance_filters::playback;
        // With both silence switches on, only the collapsing filter appears. This matches the
        // single-file chain, where one replaces the other.
        QTest::newRow("collapsing wins over trimming") << with([](EnhanceConfigOverride &s) {
            s.silenceTrimEnds = true;
            s.silenceCollapseMidPauses = true;
        }) << enhance_filters::collapsePauses;
        // Figures are written with one decimal: -23.04 is rounded to -23.0, and -2 gains its ".0".
        // The loudness range is not set here and stays at 11.
        QTest::newRow("loudness with its own figures") << with([](EnhanceConfigOverride &s) {
            s.loudnormEnabled = true;
            s.loudnormI = -23.04;
            s.loudnormTP = -2;
        }) << QStringLiteral("loudnorm=I=-23.0:TP=-2.0:LRA=11");
        QTest::newRow("speed-up held to double speed") << with([](EnhanceConfigOverride &s) {
            s.atempoEnabled = true;
            s.atempoFactor = 2.5;
        }) << QStringLiteral("atempo=2.00");
        // The switch alone is not enough. The factor keeps its default, which asks for no change
        // of speed, so the filter is left out and the chain is empty.
        QTest::newRow("speed-up of 1 is none") << with([](EnhanceConfigOverride &s) { s.atempoEnabled = true; })
                                               << QString();
        // The fields are set in a different order from the filters, so the expected text shows
        // that the chain has an order of its own. The true peak of -1.5 is the override's default,
        // unlike the -1.0 of the configuration.
        QTest::newRow("every filter in order") << with([](EnhanceConfigOverride &s) {
            s.silenceTrimEnds = true;
            s.highpassEnabled = true;
            s.compressorEnabled = true;
            s.loudnormEnabled = true;
            s.afftdnEnabled = true;
            s.atempoEnabled = true;
            s.atempoFactor = 1.5;
            s.resample16kEnabled = true;
        }) << enhance_filters::trimEnds
                   + QStringLiteral(",highpass=f=80,afftdn=nr=12:nf=-25,acompressor=threshold=-20dB:ratio=3:"
                                    "attack=20:release=200,loudnorm=I=-16.0:TP=-1.5:LRA=11,atempo=1.50,aresample=16000");
    }
    void chainFromOverride()
    {
        QFETCH(EnhanceConfigOverride, settings);
        QFETCH(QString, chain);
        // The qualifier is needed: inside the class the plain name finds this test slot and hides
        // the free function.
        QCOMPARE(corvella::chainFromOverride(settings), chain);
    }

    void copyWithKeepsWhatIsNotGiven()
    {
        const EnhanceConfigOverride preset = EnhanceConfigOverride::playbackPreset();
        // Only the fields assigned in Changes count as given. The others must come from the
        // preset.
        EnhanceConfigOverride::Changes changes;
        changes.loudnormTP = -3.0;
        changes.afftdnEnabled = true;
        const EnhanceConfigOverride changed = preset.copyWith(changes);
        QCOMPARE(changed.loudnormTP, -3.0);
        QVERIFY(changed.afftdnEnabled);
        // The whole object is compared with a preset changed by hand, so a field that copyWith
        // forgot to carry over fails here even if no line names it. An empty set of changes must
        // give back an equal object.
        EnhanceConfigOverride expected = preset;
        expected.loudnormTP = -3.0;
        expected.afftdnEnabled = true;
        QCOMPARE(changed, expected);
        QCOMPARE(preset.copyWith({}), preset);
    }

    void mp3CodecFlags_data()
    {
        QTest::addColumn<int>("kbps");
        QTest::addColumn<QStringList>("flags");
        // The flags for 64 kbit/s also serve as the fallback for any rate in the rows other than
        // 32 and 48. They set no sample rate, so there is no -ar among them.
        const QStringList standard{"-c:a", "libmp3lame", "-b:a", "64k", "-ac", "1"};
        // The two low rates also bring the sample rate down to 16 kHz. The flags are compared as a
        // list, so their order counts too.
        QTest::newRow("32") << 32 << QStringList{"-c:a", "libmp3lame", "-b:a", "32k", "-ar", "16000", "-ac", "1"};
        QTest::newRow("48") << 48 << QStringList{"-c:a", "libmp3lame", "-b:a", "48k", "-ar", "16000", "-ac", "1"};
        // A rate between two offered ones is not rounded to the nearer: 50 becomes 64k, not 48k.
        // In the same way 128 comes down to 64k.
        QTest::newRow("50 is not offered") << 50 << standard;
        QTest::newRow("64") << 64 << standard;
        QTest::newRow("128") << 128 << standard;
    }
    void mp3CodecFlags()
    {
        QFETCH(int, kbps);
        QFETCH(QStringList, flags);
        QCOMPARE(corvella::mp3CodecFlags(kbps), flags);
    }

    void outputPathFor_data()
    {
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("output");
        QTest::newRow("recording") << "/a/rec_1.m4a" << "/a/rec_1.playback.mp3";
        QTest::newRow("no extension") << "/a/rec_1" << "/a/rec_1.playback.mp3";
        // Only a dot in the file name starts an extension. Cutting at the last dot of the whole
        // path would turn "/a.b/rec_1" into "/a.playback.mp3", in another folder.
        QTest::newRow("dot in a folder only") << "/a.b/rec_1" << "/a.b/rec_1.playback.mp3";
        // Just the last extension goes: "x.y.wav" keeps "x.y", so recordings that differ before
        // the last dot do not share an output.
        QTest::newRow("several dots") << "/a/x.y.wav" << "/a/x.y.playback.mp3";
    }
    void outputPathFor()
    {
        QFETCH(QString, input);
        QFETCH(QString, output);
        QCOMPARE(AudioEnhanceService::outputPathFor(input, QStringLiteral("playback"), QStringLiteral("mp3")), output);
    }

    void loudnessIsTheLastSummaryInTheLog_data()
    {
        QTest::addColumn<QString>("log");
        QTest::addColumn<double>("lufs");
        QTest::addColumn<ValidationVerdict>("verdict");
        // A progress line as FFmpeg's ebur128 filter prints it during the run. It holds an "I:"
        // figure of its own, -31.2, which must not be taken for the result.
        const QString running = QStringLiteral(
            "[Parsed_ebur128_0 @ 0x55] t: 0.4  TARGET:-23 LUFS    M: -30.1 S:-120.7     I: -31.2 LUFS       LRA:   0.0 LU\n");
        // The closing block, with the figure under test as the integrated loudness. Its threshold
        // line also ends in LUFS, so the unit alone does not identify the value.
        const auto summary = [](const QString &value) {
            return QStringLiteral("[Parsed_ebur128_0 @ 0x55] Summary:\n\n  Integrated loudness:\n    I:         %1 LUFS\n"
                                  "    Threshold: -33.3 LUFS\n\n  Loudness range:\n    LRA:         5.2 LU\n")
                .arg(value);
        };
        QTest::newRow("-23.0 is fine") << running + summary("-23.0") << -23.0 << ValidationVerdict::ok;
        // Below -40 and down to -50 counts as too quiet, and anything lower as silent: -45.2 falls
        // into the first band, -55.0 into the second.
        QTest::newRow("-45.2 is too quiet") << running + summary("-45.2") << -45.2 << ValidationVerdict::tooQuiet;
        QTest::newRow("-55.0 is silent") << running + summary("-55.0") << -55.0 << ValidationVerdict::silent;
        QTest::newRow("-70.0 is silent") << running + summary("-70.0") << -70.0 << ValidationVerdict::silent;
        // Both limits belong to the better verdict: exactly -40 is ok and exactly -50 is still too
        // quiet, not silent. This row also checks a figure without decimals and a log without
        // progress lines.
        QTest::newRow("-40 is fine") << summary("-40") << -40.0 << ValidationVerdict::ok;
        QTest::newRow("-50 is still speech") << summary("-50.0") << -50.0 << ValidationVerdict::tooQuiet;
    }
    void loudnessIsTheLastSummaryInTheLog()
    {
        QFETCH(QString, log);
        QFETCH(double, lufs);
        QFETCH(ValidationVerdict, verdict);
        const std::optional<double> found = integratedLoudness(log);
        // Has to come before the value is read: QVERIFY leaves the function on failure, so an
        // empty optional is never dereferenced below.
        QVERIFY(found);
        QCOMPARE(*found, lufs);
        QCOMPARE(verdictForLoudness(*found), verdict);
    }

    void noLoudnessInALogWithoutSummary()
    {
        QVERIFY(!integratedLoudness(QStringLiteral("Input #0, wav\n  Stream #0:0: Audio: pcm_s16le\n")));
        // A loudness of minus infinity is written as a word, not a number, and gives no value even
        // though the line otherwise has the right shape.
        QVERIFY(!integratedLoudness(QStringLiteral("    I:         -inf LUFS\n")));
        QCOMPARE(verdictForLoudness(-std::numeric_limits<double>::infinity()), ValidationVerdict::silent);
        // NaN compares false with every limit, so it would slip through a test that only asks
        // whether the value is below one. It has to end as silent, like minus infinity above.
        QCOMPARE(verdictForLoudness(std::numeric_limits<double>::quiet_NaN()), ValidationVerdict::silent);
    }

    void probeReadsContainerAndFirstAudioStream_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<std::optional<double>>("duration");
        QTest::addColumn<std::optional<int>>("sampleRate");
        // The rate comes from the first stream whose type is audio, here the second in the list.
        // Neither the video stream before it nor the 8000 Hz stream after it may decide. The
        // numbers are quoted, as ffprobe writes them.
        QTest::newRow("audio after video")
            << QByteArray(R"({"format":{"duration":"12.500000"},"streams":[{"codec_type":"video"},)"
                          R"({"codec_type":"audio","sample_rate":"44100"},{"codec_type":"audio","sample_rate":"8000"}]})")
            << std::optional<double>(12.5) << std::optional<int>(44100);
        QTest::newRow("no audio stream")
            << QByteArray(R"({"format":{"duration":"3.0"},"streams":[{"codec_type":"video"}]})")
            << std::optional<double>(3.0) << std::optional<int>();
        // Text that is no number leaves the field empty instead of 0, so a caller can tell an
        // unknown length from a length of zero.
        QTest::newRow("no duration, odd rate")
            << QByteArray(R"({"format":{"duration":"N/A"},"streams":[{"codec_type":"audio","sample_rate":"x"}]})")
            << std::optional<double>() << std::optional<int>();
    }
    void probeReadsContainerAndFirstAudioStream()
    {
        QFETCH(QByteArray, json);
        QFETCH(std::optional<double>, duration);
        QFETCH(std::optional<int>, sampleRate);
        // The size is passed in by the caller and not read from the JSON. It must come through
        // unchanged, also when the other two fields are empty.
        const AudioProbe probe = audioProbeFrom(QJsonDocument::fromJson(json).object(), 1234);
        QCOMPARE(probe.durationSeconds, duration);
        QCOMPARE(probe.sampleRateHz, sampleRate);
        QCOMPARE(probe.bytes, qint64(1234));
    }

    void shrinkTimeout_data()
    {
        QTest::addColumn<double>("seconds");
        QTest::addColumn<qint64>("timeout");
        QTest::addColumn<QString>("text");
        // The rows fit half the length held between 90 s and 1800 s: 100 s would give 50 and is
        // raised to 90, 600 s gives 300, and 10,000 s would give 5000 and is cut to 1800. An
        // unknown length, passed as 0, gets the lower limit.
        QTest::newRow("100 s") << 100.0 << qint64(90) << "0:01:30.000000";
        QTest::newRow("600 s") << 600.0 << qint64(300) << "0:05:00.000000";
        QTest::newRow("10,000 s") << 10000.0 << qint64(1800) << "0:30:00.000000";
        QTest::newRow("unknown length") << 0.0 << qint64(90) << "0:01:30.000000";
    }
    void shrinkTimeout()
    {
        QFETCH(double, seconds);
        QFETCH(qint64, timeout);
        QFETCH(QString, text);
        QCOMPARE(import_shrink::timeout(seconds).count(), timeout);
        // The text form has hours without a leading zero and six decimals, so 90 s read
        // "0:01:30.000000".
        QCOMPARE(import_shrink::durationText(import_shrink::timeout(seconds)), text);
    }

    void shrinkMustSaveAFifth_data()
    {
        QTest::addColumn<qint64>("shrunk");
        QTest::addColumn<bool>("kept");
        // Measured against an original of 1000 bytes: 800 saves exactly a fifth and is kept, while
        // 801 saves 199 bytes and is not.
        QTest::newRow("exactly 80 %") << qint64(800) << true;
        QTest::newRow("just above 80 %") << qint64(801) << false;
        QTest::newRow("half") << qint64(500) << true;
        // An empty result would be the greatest saving of all, yet it holds no audio and must be
        // turned down.
        QTest::newRow("empty") << qint64(0) << false;
    }
    void shrinkMustSaveAFifth()
    {
        QFETCH(qint64, shrunk);
        QFETCH(bool, kept);
        QCOMPARE(import_shrink::worthKeeping(shrunk, 1000), kept);
    }

    void estimatedImportUploadBytes_data()
    {
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<qint64>("bytes");
        QTest::addColumn<double>("seconds");
        QTest::addColumn<qint64>("estimate");
        // The estimate grows with the length, not with the original size: 3,780,000 bytes over 600
        // s are 6,300 bytes a second.
        QTest::newRow("10 MB over 600 s shrinks") << true << qint64(10'000'000) << 600.0 << qint64(3'780'000);
        // The same 600 s would again come to 3,780,000 bytes, more than the file has, so the
        // estimate stays at the 3,000,000 it already is.
        QTest::newRow("3 MB over 600 s is already small") << true << qint64(3'000'000) << 600.0 << qint64(3'000'000);
        // One second below the limit of 120 s, a file keeps its full size in the estimate, however
        // large it is. A length of 0 in the next row ends the same way.
        QTest::newRow("under 120 s is left") << true << qint64(10'000'000) << 119.0 << qint64(10'000'000);
        QTest::newRow("no duration") << true << qint64(10'000'000) << 0.0 << qint64(10'000'000);
        QTest::newRow("shrinking off") << false << qint64(10'000'000) << 600.0 << qint64(10'000'000);
        QTest::newRow("empty file") << true << qint64(0) << 600.0 << qint64(0);
    }
    void estimatedImportUploadBytes()
    {
        QFETCH(bool, enabled);
        QFETCH(qint64, bytes);
        QFETCH(double, seconds);
        QFETCH(qint64, estimate);
        AppConfig config = configWith({{"import_shrink_enabled", "true"}});
        // Overrides the value read from the map, so the row alone decides whether shrinking is on.
        config.importShrinkEnabled = enabled;
        QCOMPARE(AudioEnhanceService::estimatedImportUploadBytes(bytes, config, seconds), estimate);
    }
};

// Runs the slots with a QCoreApplication, so no display is needed. The moc file is included below
// because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestEnhanceRules)
#include "tst_enhance_rules.moc"
