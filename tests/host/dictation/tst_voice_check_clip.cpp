#include "audio/file_audio_capture.h"
#include "dictation_samples.h"
#include "ffmpeg/ffmpeg_runner.h"
#include "host/dictation/dictation_recorder.h"
#include "host/dictation/voice_check.h"
#include "test_speech.h"

#include <QTemporaryDir>
#include <QTest>

using namespace corvella;
using namespace corvella::test;

namespace {

using VoiceCheck::Verdict;

std::vector<qint16> scaled(const std::vector<qint16> &samples, double gain)
{
    std::vector<qint16> out(samples.size());
    for (std::size_t i = 0; i < samples.size(); ++i)
        out[i] = qint16(std::clamp(std::lround(samples[i] * gain), -32768L, 32767L));
    return out;
}

} // namespace

// A spoken sentence through the microphone's stand-in (a file) and the check: what the transcriber would get.
class TestVoiceCheckClip : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        const QString missing = speechToolsMissing();
        if (!missing.isEmpty())
            QSKIP(qPrintable(missing));
        QVERIFY(m_dir.isValid());
        const QString file = m_dir.filePath(QStringLiteral("sentence.wav"));
        QVERIFY(speakInto(file, QStringLiteral("Please move the meeting with the design team to Thursday morning.")));
        // Recorded the way a take is: the file stands in for the microphone, decoded to 16 kHz as it plays.
        FileAudioCapture *source = nullptr;
        DictationRecorder recorder([&]() -> std::unique_ptr<AudioCapture> {
            auto made = std::make_unique<FileAudioCapture>(m_runner, file, FileAudioCapture::Pacing::AsFastAsPossible,
                                                           PcmFormat{16000, 1});
            source = made.get();
            return made;
        });
        recorder.start();
        QVERIFY(source);
        bool ended = false;
        connect(source, &AudioCapture::ended, this, [&] { ended = true; });
        QVERIFY(QTest::qWaitFor([&] { return ended; }, 20000));
        recorder.stop();
        m_speech = recorder.samples();
        QVERIFY2(m_speech.size() > 16000, "espeak-ng gave less than a second of speech");
        QVERIFY(recorder.voicedFrames() > 10);
    }

    void speechPassesAndComesBackFromFlacUnchanged()
    {
        // GIVEN the sentence over faint room noise, with a second of that room before and after
        std::vector<qint16> clip = noise(16000, -65);
        clip.insert(clip.end(), m_speech.begin(), m_speech.end());
        const std::vector<qint16> after = noise(16000, -65, 11);
        clip.insert(clip.end(), after.begin(), after.end());
        const std::vector<qint16> room = noise(qsizetype(clip.size()), -65, 13);
        for (std::size_t i = 16000; i < clip.size() - 16000; ++i)
            clip[i] = qint16(std::clamp(int(clip[i]) + int(room[i]), -32768, 32767));
        // WHEN it is checked and encoded
        const VoiceCheck::Result result = VoiceCheck::analyze(clip);
        QCOMPARE(result.verdict, Verdict::speech);
        QVERIFY(result.speechSeconds > 0.5);
        QVERIFY(result.mutedSeconds > 0.5);
        // THEN the room before the speech is silenced beyond the six-frame margin, and the speech is kept
        QVERIFY(std::all_of(result.samples.begin(), result.samples.begin() + 8000, [](qint16 s) { return s == 0; }));
        QVERIFY(std::any_of(result.samples.begin() + 16000, result.samples.end() - 16000, [](qint16 s) { return s != 0; }));
        const std::optional<QByteArray> flac = VoiceCheck::flac(result.samples);
        QVERIFY(flac);
        QCOMPARE(flac->left(4), QByteArray("fLaC"));
        QVERIFY(flac->size() < qsizetype(result.samples.size()) * 2);
        // AND FFmpeg decodes the FLAC to the very same samples
        const std::optional<std::vector<qint16>> decoded = decodedBy16kFfmpeg(*flac);
        QVERIFY(decoded);
        QCOMPARE(decoded->size(), result.samples.size());
        QVERIFY(*decoded == result.samples);
        // AND the WAV fallback decodes the same way
        QVERIFY(decodedBy16kFfmpeg(VoiceCheck::wav(result.samples)) == result.samples);
    }

    void whatIsNotSpeechIsNotSent_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("verdict");
        QTest::newRow("room noise") << 0 << "noSpeech";
        QTest::newRow("all zeros") << 1 << "silentMic";
        QTest::newRow("speech at -45 dBFS") << 2 << "farOnly";
    }

    void whatIsNotSpeechIsNotSent()
    {
        QFETCH(int, kind);
        QFETCH(QString, verdict);
        std::vector<qint16> clip;
        if (kind == 0)
            clip = noise(3 * 16000, -50);
        else if (kind == 1)
            clip = std::vector<qint16>(3 * 16000, 0);
        else
            clip = scaled(m_speech, std::pow(10.0, (-45.0 - VoiceCheck::analyze(m_speech).speechLevel) / 20.0));
        const VoiceCheck::Result result = VoiceCheck::analyze(clip);
        QCOMPARE(VoiceCheck::verdictName(result.verdict), verdict);
        // Nothing that is not sent is altered.
        QVERIFY(result.samples == clip);
        if (result.verdict == Verdict::farOnly)
            QVERIFY2(std::abs(result.speechLevel + 45.0) < 1.5, qPrintable(result.summary()));
    }

private:
    QTemporaryDir m_dir;
    FfmpegRunner m_runner;
    std::vector<qint16> m_speech;
};

QTEST_GUILESS_MAIN(TestVoiceCheckClip)
#include "tst_voice_check_clip.moc"
