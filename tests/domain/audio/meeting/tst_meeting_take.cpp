#include "await_task.h"
#include "domain/audio/meeting/host_meeting_audio.h"
#include "fake_host_channels.h"
#include "file_fed_recorder.h"
#include "meeting_test_files.h"
#include "test_speech.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTest>

using namespace corvella;

namespace {

// The meeting's tone lies above the test voice's band (espeak-ng speaks at 22 kHz, so below 11 kHz), and below
// what the part's encoder keeps.
constexpr double kToneHz = 9000;

// The mean level in dB of a file's sound within a band; -100 when FFmpeg measures nothing.
double bandLevel(const QString &file, const QString &band)
{
    QProcess ffmpeg;
    ffmpeg.start(QStringLiteral("ffmpeg"), {"-hide_banner", "-nostats", "-i", *ffmpeg_files::argument(file), "-af",
                                            band + QStringLiteral(",volumedetect"), "-f", "null", "-"});
    if (!ffmpeg.waitForFinished(60000))
        return -100;
    const QRegularExpressionMatch found =
        QRegularExpression(QStringLiteral("mean_volume: (-?[0-9.]+) dB")).match(QString::fromUtf8(ffmpeg.readAllStandardError()));
    return found.hasMatch() ? found.captured(1).toDouble() : -100;
}

double toneLevel(const QString &file)
{
    return bandLevel(file, QStringLiteral("bandpass=f=%1:width_type=h:w=300").arg(kToneHz));
}

double voiceLevel(const QString &file)
{
    return bandLevel(file, QStringLiteral("highpass=f=200,lowpass=f=3000"));
}

} // namespace

class TestMeetingTake : public QObject
{
    Q_OBJECT

private slots:
    void aTakeHoldsTheVoiceAndTheOtherSideOfTheCall_data()
    {
        QTest::addColumn<bool>("mixFails");
        QTest::newRow("mixed") << false;
        QTest::newRow("the mix fails") << true;
    }
    void aTakeHoldsTheVoiceAndTheOtherSideOfTheCall()
    {
        QFETCH(bool, mixFails);
        if (const QString missing = test::missingSpeechTools(); !missing.isEmpty())
            QSKIP(qPrintable(missing));
        QTemporaryDir studio;
        QTemporaryDir takes;
        const QString source = test::makeSpeech(studio, 4);
        QVERIFY(!source.isEmpty());
        // GIVEN a host that captures the computer's sound a quarter second after the microphone starts
        test::FakeHostChannels host;
        host.offsetMs = 250;
        host.toneSeconds = 1.0;
        host.toneHz = kToneHz;
        FfmpegRunner::Programs programs;
        if (mixFails)
            programs.ffmpeg = test::fakeFfmpeg(studio, QStringLiteral("ffmpeg"), "echo 'mix refused' >&2; exit 1");
        const FfmpegRunner mixRunner(programs);
        HostMeetingAudio meeting(host.appEnd(HostChannels::audio), mixRunner);
        auto service = test::fileFedAudioService(source, takes.path(), meeting);

        // WHEN a take of two and a half seconds is recorded
        awaitTask(service->startRecording());
        QTest::qWait(2500);
        const QByteArray bytes = awaitTask(service->stopRecording());

        // THEN its part holds the voice, and the tone unless the mix failed
        QVERIFY(!bytes.isEmpty());
        const QString part = studio.filePath(QStringLiteral("part.m4a"));
        QVERIFY(test::writeBytes(part, bytes));
        QVERIFY2(voiceLevel(part) > -45, qPrintable(QString::number(voiceLevel(part))));
        if (mixFails)
            QVERIFY2(toneLevel(part) < -45, qPrintable(QString::number(toneLevel(part))));
        else
            QVERIFY2(toneLevel(part) > -35, qPrintable(QString::number(toneLevel(part))));
        // AND no meeting capture, mix or work file stays behind
        for (const QString &name : test::filesIn(takes.path())) {
            QVERIFY2(!name.startsWith(QLatin1String("meeting_")) && !name.contains(QLatin1String(".mixed."))
                         && !name.contains(QLatin1String(".tmp.")),
                     qPrintable(name));
        }
    }
};

QTEST_GUILESS_MAIN(TestMeetingTake)
#include "tst_meeting_take.moc"
