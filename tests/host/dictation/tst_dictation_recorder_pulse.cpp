#include "audio/media_backend.h"
#include "host/dictation/dictation_audio_queue.h"
#include "host/dictation/dictation_recorder.h"
#include "host/dictation/dictation_error.h"
#include "private_sound_server.h"

#include <QTest>

using namespace corvella;

// The real capture path: the system's default input through the sound server, asked for 16 kHz mono, on
// dictation's audio thread.
class TestDictationRecorderPulse : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // The server's input runs at 48 kHz: the conversion to 16 kHz is the server's.
        m_server = std::make_unique<PrivateSoundServer>(SoundServerSetup{.rate = 48000});
        const QString problem = m_server->start();
        if (!problem.isEmpty())
            QSKIP(qPrintable(QStringLiteral("no private sound server for this test: ") + problem));
    }

    void theDefaultInputGivesSixteenKilohertzSamplesAndLevels()
    {
        DictationAudioQueue queue;
        DictationRecorder recorder([] { return makeMicrophoneCaptureAt(PcmFormat{DictationRecorder::kRate, 1}); });
        // GIVEN a tone played into the default input
        m_server->playTone(440);
        QString failure;
        queue.postAndWait([&] {
            try {
                recorder.start();
            } catch (const DictationError &error) {
                failure = error.description();
            }
        });
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
        // WHEN about a second and a half has been taken
        QVERIFY(QTest::qWaitFor([&] { return recorder.samples().size() >= 8000; }, 10000));
        QTest::qWait(1000);
        // THEN the level is up and the loud blocks are counted while it runs
        QVERIFY(recorder.level() > 0.5f);
        QVERIFY(recorder.voicedFrames() > 5);
        queue.postAndWait([&] { recorder.stop(); });
        m_server->stopPlaying();
        const std::vector<qint16> samples = recorder.samples();
        // AND what was taken is 16 kHz audio: the tone's zero crossings come 880 times a second
        const std::size_t second = std::min<std::size_t>(samples.size(), 16000);
        QVERIFY(second >= 8000);
        int crossings = 0;
        for (std::size_t i = samples.size() - second + 1; i < samples.size(); ++i)
            crossings += (samples[i - 1] < 0) != (samples[i] < 0) ? 1 : 0;
        const double perSecond = crossings * 16000.0 / double(second);
        QVERIFY2(std::abs(perSecond - 880) < 60, qPrintable(QString::number(perSecond)));
    }

private:
    std::unique_ptr<PrivateSoundServer> m_server;
};

QTEST_GUILESS_MAIN(TestDictationRecorderPulse)
#include "tst_dictation_recorder_pulse.moc"
