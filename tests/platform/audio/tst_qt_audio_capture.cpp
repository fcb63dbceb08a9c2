/*
 * Checks the capture against a private sound server whose default input plays a known tone,
 * judging the recording by measured level and pitch. Each test connects to the capture's signals
 * before starting it, then waits inside the event loop so that blocks can arrive. The server is
 * started once and shared by the tests, so each one plays its own tone and stops it at the end. If
 * the server cannot start, the skip in the setup step skips the tests as well.
 */
#include "audio/pcm_level.h"
#include "audio/qt_audio_capture.h"

#include "private_sound_server.h"

#include <QTest>
#include <QtEndian>

using namespace corvella;

namespace {

constexpr int toneHz = 1000;

// Upward zero crossings per second of 16-bit mono samples: the frequency of a clean tone.
double crossingsPerSecond(const QByteArray &bytes, int sampleRate)
{
    const qsizetype count = bytes.size() / 2;
    int crossings = 0;
    qint16 previous = 0;
    for (qsizetype i = 0; i < count; ++i) {
        const qint16 sample = qFromLittleEndian<qint16>(bytes.constData() + 2 * i);
        // A clean tone passes here once per cycle. The starting value 0 is not negative, so the
        // first sample cannot count as a crossing.
        if (previous < 0 && sample >= 0) {
            ++crossings;
        }
        previous = sample;
    }
    // With 32000 samples at 32000 Hz, 1000 crossings give 1000 * 32000 / 32000 = 1000 Hz. Empty
    // input gives 0 instead of a division by zero.
    return count > 0 ? crossings * double(sampleRate) / double(count) : 0;
}

} // namespace

class TestQtAudioCapture : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        const QString problem = m_server.start();
        if (!problem.isEmpty()) {
            QSKIP(qPrintable(QStringLiteral("no private sound server for this test: ") + problem));
        }
    }

    void recordsWhatTheDefaultInputPlays()
    {
        // GIVEN the default input plays a tone
        m_server.playTone(toneHz);
        QtAudioCapture capture;
        QByteArray captured;
        PcmFormat format;
        QString failure;
        connect(&capture, &AudioCapture::blockCaptured, this, [&](const PcmBlock &block) {
            captured += block.bytes;
            format = block.format;
        });
        connect(&capture, &AudioCapture::failed, this, [&](const QString &reason) { failure = reason; });

        // WHEN the capture records for a while
        capture.start();
        QCOMPARE(capture.format(), (PcmFormat{32000, 1}));
        QTest::qWait(2500);
        capture.stop();
        m_server.stopPlaying();

        // THEN it got the tone: its level and its pitch
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
        QCOMPARE(format, (PcmFormat{32000, 1}));
        // One second is 32000 samples of two bytes, 64000 bytes; the 2.5 s wait leaves room for a
        // slow start.
        QVERIFY2(captured.size() > 32000 * 2, qPrintable(QString::number(captured.size())));
        // the last second, when the tone plays for certain
        const QByteArray lastSecond = captured.right(32000 * 2);
        // Half of full scale is 20 * log10(0.5) = -6.02 dBFS, the level expected of the tone.
        QVERIFY2(qAbs(peakDbfs(lastSecond) - (-6.02)) < 1.0, qPrintable(QString::number(peakDbfs(lastSecond))));
        const double pitch = crossingsPerSecond(lastSecond, 32000);
        QVERIFY2(qAbs(pitch - toneHz) < 20, qPrintable(QString::number(pitch)));
    }

    void suspendedDeliversNothing()
    {
        m_server.playTone(toneHz);
        QtAudioCapture capture;
        qsizetype captured = 0;
        connect(&capture, &AudioCapture::blockCaptured, this, [&](const PcmBlock &block) { captured += block.bytes.size(); });
        capture.start();
        QVERIFY(QTest::qWaitFor([&] { return captured > 0; }, 5000));
        capture.suspend();
        QTest::qWait(300);
        // Read only after 300 ms, so blocks already under way at the suspend do not count as
        // delivered during it.
        const qsizetype held = captured;
        QTest::qWait(500);
        QCOMPARE(captured, held);
        capture.resume();
        QVERIFY(QTest::qWaitFor([&] { return captured > held; }, 5000));
        capture.stop();
        m_server.stopPlaying();
    }

private:
    PrivateSoundServer m_server;
};

QTEST_GUILESS_MAIN(TestQtAudioCapture)
#include "tst_qt_audio_capture.moc"
