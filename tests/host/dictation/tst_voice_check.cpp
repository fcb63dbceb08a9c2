/*
 * Checks VoiceCheck on synthetic clips whose levels are known exactly, so verdicts, summaries and
 * muted frames can be worked out by hand. loudAmong lists a level per frame, framesAt turns the
 * list into samples, and analyze() judges them. The mute window, the percentile and the WAV and
 * FLAC encoders are also called directly, apart from a whole analysis. Lengths are counted in
 * frames of 0.03 s.
 */
#include "dictation_samples.h"
#include "host/dictation/voice_check.h"

#include <QTest>
#include <QtEndian>

using namespace corvella;
using namespace corvella::test;

namespace {

using VoiceCheck::Verdict;

constexpr qsizetype kFrame = VoiceCheck::kFrameSamples;

// A clip of frames, each a square wave at its level (none: digital silence).
std::vector<qint16> framesAt(const std::vector<std::optional<double>> &levels)
{
    std::vector<qint16> samples;
    for (const std::optional<double> &level : levels) {
        // Digital silence has no finite dBFS level, which is why an empty optional stands for it
        // instead of a very low number.
        const std::vector<qint16> frame = level ? square(kFrame, amplitudeForDbfs(*level)) : std::vector<qint16>(kFrame, 0);
        samples.insert(samples.end(), frame.begin(), frame.end());
    }
    return samples;
}

// count frames at the level, then count frames of the background.
std::vector<std::optional<double>> loudAmong(int loud, double level, int quiet, std::optional<double> background)
{
    std::vector<std::optional<double>> levels(std::size_t(loud), level);
    levels.insert(levels.end(), std::size_t(quiet), background);
    return levels;
}

} // namespace

// The check of a finished take: whether it is sent, and the clip that is.
class TestVoiceCheck : public QObject
{
    Q_OBJECT

private slots:
    void verdicts_data()
    {
        QTest::addColumn<std::vector<qint16>>("samples");
        QTest::addColumn<QString>("verdict");
        QTest::addColumn<QString>("summary");
        // Whether the returned clip equals the input. It holds for each verdict but speech, and
        // for speech too when the muted frames were already zero.
        QTest::addColumn<bool>("unchanged");
        // -120 dB is the value shown when there is no level to report, here for both voice and
        // room.
        QTest::newRow("empty clip") << std::vector<qint16>() << "silentMic"
                                    << "speech 0.0 s, muted 0.0 s, voice -120 dB, room -120 dB" << true;
        QTest::newRow("peak 39") << square(4800, 39) << "silentMic"
                                 << "speech 0.0 s, muted 0.0 s, voice -120 dB, room -58 dB" << true;
        // The same clip one step louder is looked at: an even hum, so no frame stands out from the room.
        QTest::newRow("peak 40") << square(4800, 40) << "noSpeech"
                                 << "speech 0.0 s, muted 0.0 s, voice -120 dB, room -58 dB" << true;
        // Nine frames at -20 dBFS are one too few: the verdict is noSpeech and the voice level
        // stays at -120 instead of showing -20.
        QTest::newRow("9 voiced frames") << framesAt(loudAmong(9, -20, 40, std::nullopt)) << "noSpeech"
                                         << "speech 0.0 s, muted 0.0 s, voice -120 dB, room -120 dB" << true;
        // Ten loud frames make 0.3 s of speech. They and the six after them are kept, so 34 of 50
        // frames are muted: 34 * 0.03 = 1.02 s. Those were zeros already, hence unchanged.
        QTest::newRow("10 voiced frames") << framesAt(loudAmong(10, -20, 40, std::nullopt)) << "speech"
                                          << "speech 0.3 s, muted 1.0 s, voice -20 dB, room -120 dB" << true;
        // A quiet room takes the fixed floor: -54 dBFS is voiced there, but only as a distant voice.
        QTest::newRow("room -70, voice -54") << framesAt(loudAmong(20, -54, 80, -70)) << "farOnly"
                                             << "speech 0.0 s, muted 0.0 s, voice -54 dB, room -70 dB" << true;
        // A noisy room at -50 dBFS needs frames above -38.
        QTest::newRow("room -50, voice -40") << framesAt(loudAmong(20, -40, 80, -50)) << "noSpeech"
                                             << "speech 0.0 s, muted 0.0 s, voice -120 dB, room -50 dB" << true;
        // Then the room is within 14 dB of the voice: all of it counts as speech and nothing is muted.
        QTest::newRow("room -50, voice -37") << framesAt(loudAmong(20, -37, 80, -50)) << "speech"
                                             << "speech 3.0 s, muted 0.0 s, voice -37 dB, room -50 dB" << true;
        // Loud enough to be voiced, yet too faint for a near voice; a farOnly clip reports no
        // speech seconds and is not muted.
        QTest::newRow("voice -43") << framesAt(loudAmong(20, -43, 80, std::nullopt)) << "farOnly"
                                   << "speech 0.0 s, muted 0.0 s, voice -43 dB, room -120 dB" << true;
        // -41.98 prints as -42 and lies just on the near side of the limit. Of 100 frames 26 are
        // kept and 74 muted, 2.22 s, and since the room at -70 is not zero the clip does change.
        QTest::newRow("voice -42") << framesAt(loudAmong(20, -41.98, 80, -70)) << "speech"
                                   << "speech 0.6 s, muted 2.2 s, voice -42 dB, room -70 dB" << false;
    }

    void verdicts()
    {
        QFETCH(std::vector<qint16>, samples);
        QFETCH(QString, verdict);
        QFETCH(QString, summary);
        QFETCH(bool, unchanged);
        const VoiceCheck::Result result = VoiceCheck::analyze(samples);
        QCOMPARE(VoiceCheck::verdictName(result.verdict), verdict);
        QCOMPARE(result.summary(), summary);
        QCOMPARE(result.samples == samples, unchanged);
        // Muting writes zeros and cuts nothing, so the length holds for every verdict.
        QCOMPARE(result.samples.size(), samples.size());
        QVERIFY(!result.speechConfidence);
    }

    // The loud frames are 30 to 39, so 24 to 45 stay. That is 22 of 70 frames, leaving 48 muted.
    void speechKeepsSixFramesEitherSide()
    {
        // GIVEN ten loud frames in the middle of a quiet room
        std::vector<std::optional<double>> levels(30, -70.0);
        levels.insert(levels.end(), 10, -20.0);
        levels.insert(levels.end(), 30, -70.0);
        const VoiceCheck::Result result = VoiceCheck::analyze(framesAt(levels));
        // THEN the loud frames and six on each side stay, the rest is zero
        QCOMPARE(result.verdict, Verdict::speech);
        for (qsizetype frame = 0; frame < 70; ++frame) {
            const bool kept = frame >= 24 && frame < 46;
            // One sample per frame is enough: the room at -70 dBFS is faint but not zero, so a
            // zero here means the frame was muted.
            const bool zero = result.samples[std::size_t(frame * kFrame)] == 0;
            QVERIFY2(kept != zero, qPrintable(QString::number(frame)));
        }
        QCOMPARE(result.mutedSeconds, 48 * 0.03);
    }

    // One speech frame keeps six on each side, 50 - 6 = 44 to 50 + 6 = 56. At either end of the
    // clip the window is cut off, leaving 7 frames.
    void theWindowAroundOneSpeechFrame_data()
    {
        QTest::addColumn<int>("speechFrame");
        QTest::addColumn<int>("firstKept");
        QTest::addColumn<int>("lastKept");
        QTest::newRow("mid-clip keeps 13 frames") << 50 << 44 << 56;
        QTest::newRow("at the first frame keeps 0 to 6") << 0 << 0 << 6;
        QTest::newRow("at the last frame") << 99 << 93 << 99;
    }

    void theWindowAroundOneSpeechFrame()
    {
        QFETCH(int, speechFrame);
        QFETCH(int, firstKept);
        QFETCH(int, lastKept);
        std::vector<qint16> samples(100 * kFrame, 1000);
        // The last frame is short, and still counts.
        samples.resize(samples.size() - 100);
        std::vector<bool> speech(100, false);
        speech[std::size_t(speechFrame)] = true;
        // Mutes the samples in place and returns the number of frames muted, not samples: 100 - 13
        // = 87 for the mid-clip row.
        const qsizetype muted = VoiceCheck::muteAroundSpeech(samples, speech);
        QCOMPARE(muted, 100 - (lastKept - firstKept + 1));
        for (int frame = 0; frame < 100; ++frame) {
            const bool kept = frame >= firstKept && frame <= lastKept;
            QCOMPARE(samples[std::size_t(frame * kFrame)] != 0, kept);
        }
    }

    // The confidence part is appended only when a value is set; the summaries in verdicts() end
    // after the room level. The fraction 0.19 is shown as 19%.
    void aConfidenceShowsInTheSummary()
    {
        VoiceCheck::Result result;
        result.speechConfidence = 0.19;
        QCOMPARE(result.summary(), QStringLiteral("speech 0.0 s, muted 0.0 s, voice -120 dB, room -120 dB, speech 19%"));
    }

    void percentiles_data()
    {
        QTest::addColumn<std::vector<double>>("values");
        QTest::addColumn<double>("fraction");
        QTest::addColumn<double>("expected");
        QTest::newRow("none") << std::vector<double>() << 0.2 << -120.0;
        QTest::newRow("one") << std::vector<double>{-30} << 0.9 << -30.0;
        // The values are given unsorted. In order they are -50, -40, -30, -20, -10, and 0.9 * 4 =
        // 3.6 truncates to index 3, which is -20; rounding would pick -10.
        QTest::newRow("truncated index") << std::vector<double>{-10, -50, -40, -30, -20} << 0.9 << -20.0;
        // 0.2 * 4 = 0.8 truncates to index 0, the lowest value.
        QTest::newRow("twentieth") << std::vector<double>{-10, -50, -40, -30, -20} << 0.2 << -50.0;
    }

    void percentiles()
    {
        QFETCH(std::vector<double>, values);
        QFETCH(double, fraction);
        QFETCH(double, expected);
        QCOMPARE(VoiceCheck::percentile(values, fraction), expected);
    }

    // A 44-byte header and one 16-bit sample make 46 bytes. The numbers are read as little-endian
    // at fixed offsets, so an added header chunk would shift them.
    void wavOfOneSample()
    {
        const QByteArray wav = VoiceCheck::wav({-2});
        QCOMPARE(wav.size(), 46);
        QCOMPARE(wav.left(4), QByteArray("RIFF"));
        // The RIFF size leaves out the first eight bytes: 46 - 8 = 38.
        QCOMPARE(qFromLittleEndian<quint32>(wav.constData() + 4), 38u);
        QCOMPARE(wav.mid(8, 8), QByteArray("WAVEfmt "));
        QCOMPARE(qFromLittleEndian<quint32>(wav.constData() + 24), 16000u);
        // Bytes per second: 16000 samples of two bytes in one channel.
        QCOMPARE(qFromLittleEndian<quint32>(wav.constData() + 28), 32000u);
        QCOMPARE(qFromLittleEndian<quint32>(wav.constData() + 40), 2u);
        QCOMPARE(qFromLittleEndian<qint16>(wav.constData() + 44), qint16(-2));
    }

    // With no samples the result is an empty optional, so callers have to test it before reading
    // the bytes.
    void flacOfNothingIsNothing() { QVERIFY(!VoiceCheck::flac({})); }
};

QTEST_GUILESS_MAIN(TestVoiceCheck)
#include "tst_voice_check.moc"
