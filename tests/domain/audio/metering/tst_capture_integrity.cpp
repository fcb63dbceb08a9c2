/*
 * Checks how the bytes of a captured recording are judged and how a file that is still being
 * written is read. Small builders put MP4 boxes together in memory, so a data row controls the
 * exact byte count or the size a box declares. The verdict rows weigh length, duration and the
 * presence of audio together, while the payload rows look at the box layout alone. The last tests
 * work on files in a temporary folder, two of them changed by timers while the read is awaited.
 */
#include "domain/audio/metering/capture_integrity.h"

#include "await_task.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QtEndian>

using namespace corvella;
using namespace std::chrono_literals;

Q_DECLARE_METATYPE(corvella::AudioCaptureVerdict)

namespace {

// One ISO base media box: a 4-byte big-endian size (the given one, or header plus payload), then the type.
QByteArray box(const char *type, const QByteArray &payload = {}, std::optional<quint32> declaredSize = {})
{
    QByteArray bytes(4, '\0');
    // A declared size that differs from the real one describes a special or broken box, such as
    // size 0 for a box that runs to the end of the data, or 1 for one with a 64-bit size.
    qToBigEndian<quint32>(declaredSize.value_or(quint32(8 + payload.size())), bytes.data());
    return bytes + QByteArray(type, 4) + payload;
}

QByteArray ftyp()
{
    // 8 header bytes plus 4 + 4 + 12 of payload make 28 bytes.
    return box("ftyp", QByteArray("M4A ") + QByteArray(4, '\0') + "M4A mp42isom");
}

// A recording of exactly `total` bytes: file type, a movie box, then a media data box with the rest.
QByteArray recordingOf(qsizetype total)
{
    const QByteArray head = ftyp() + box("moov", QByteArray(64, 'm'));
    // The head is 28 + 72 = 100 bytes and the mdat header takes 8 more, so total must be at least
    // 108; recordingOf(512) carries 404 bytes of audio.
    return head + box("mdat", QByteArray(total - head.size() - 8, 'a'));
}

} // namespace

class TestCaptureIntegrity : public QObject
{
    Q_OBJECT

private slots:
    void verdict_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<double>("duration");
        QTest::addColumn<AudioCaptureVerdict>("verdict");
        // Below 512 bytes the verdict is empty whatever the content; from 512 on, data that is not
        // MP4 passes.
        QTest::newRow("511 bytes of anything") << QByteArray(511, 'x') << 10.0 << AudioCaptureVerdict::empty;
        QTest::newRow("512 bytes that are not MP4") << QByteArray(512, 'x') << 10.0 << AudioCaptureVerdict::ok;
        QTest::newRow("511 bytes of a valid recording") << recordingOf(511) << 0.0 << AudioCaptureVerdict::empty;
        QTest::newRow("512 bytes of a valid recording") << recordingOf(512) << 0.0 << AudioCaptureVerdict::ok;
        // From 30 s on, a recording needs 800 bytes a second: 60 * 800 = 48,000 and 30 * 800 =
        // 24,000, so one byte less is truncated. At 29.9 s the rule does not apply yet and 1,000
        // bytes pass.
        QTest::newRow("60 s in 47,999 bytes") << recordingOf(47'999) << 60.0 << AudioCaptureVerdict::truncated;
        QTest::newRow("60 s in 48,000 bytes") << recordingOf(48'000) << 60.0 << AudioCaptureVerdict::ok;
        QTest::newRow("29.9 s in 1,000 bytes") << recordingOf(1'000) << 29.9 << AudioCaptureVerdict::ok;
        QTest::newRow("30 s in 23,999 bytes") << recordingOf(23'999) << 30.0 << AudioCaptureVerdict::truncated;
        QTest::newRow("no known duration") << recordingOf(600) << 0.0 << AudioCaptureVerdict::ok;
        // The data is 100,044 bytes long, but its mdat is a bare header, so length alone does not
        // make it ok.
        QTest::newRow("an MP4 without audio, however long")
            << ftyp() + box("moov", QByteArray(100'000, 'm')) + box("mdat") << 10.0 << AudioCaptureVerdict::empty;
    }
    void verdict()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(double, duration);
        QFETCH(AudioCaptureVerdict, verdict);
        QCOMPARE(verdictForCapturedAudio(bytes, duration), verdict);
    }

    void mp4WithoutAudioPayload_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("withoutPayload");
        // Seven bytes cannot hold one box header, and such data is not reported as lacking audio.
        QTest::newRow("fewer than 8 bytes") << QByteArray("\0\0\0\x08fty", 7) << false;
        QTest::newRow("not an MP4 file") << QByteArray("ID3\x04") + QByteArray(600, 'x') << false;
        QTest::newRow("ftyp only") << ftyp() << true;
        QTest::newRow("free, then an mdat of size 8") << ftyp() + box("free", "pad") + box("mdat") << true;
        QTest::newRow("an mdat of size 16 with 8 payload bytes") << ftyp() + box("mdat", "payload!") << false;
        // An mdat smaller than its own header counts as having no payload, whereas a moov that is
        // too small, further down, gives false.
        QTest::newRow("an mdat of size 2") << ftyp() + box("mdat", {}, 2) << true;
        QTest::newRow("an mdat running to the end with audio after it")
            << ftyp() + box("mdat", "audio", 0) << false;
        QTest::newRow("an mdat running to the end that ends the data") << ftyp() + box("mdat", {}, 0) << true;
        QTest::newRow("an mdat with a 64-bit size") << ftyp() + box("mdat", QByteArray(8, '\0'), 1) << false;
        // The declared 4096 bytes lead past the 12 that exist, so the walk ends without having met
        // an mdat.
        QTest::newRow("ftyp whose size walks past the end") << box("ftyp", "M4A ", 4096) << true;
        // Size 0 stretches moov to the end of the data, so the mdat behind it belongs to moov and
        // is not found.
        QTest::newRow("a box running to the end before any mdat")
            << ftyp() + box("moov", "movie", 0) + box("mdat", "audio") << true;
        QTest::newRow("a box with a 64-bit size") << ftyp() + box("moov", QByteArray(16, '\0'), 1) << false;
        QTest::newRow("a box too small for its header") << ftyp() + box("moov", {}, 4) << false;
        QTest::newRow("the data ends inside a box header") << ftyp() + QByteArray("\0\0\0", 3) << true;
        QTest::newRow("a movie box first, audio after") << ftyp() + box("moov", "m") + box("mdat", "audio") << false;
    }
    void mp4WithoutAudioPayload()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, withoutPayload);
        QCOMPARE(isMp4WithoutAudioPayload(bytes), withoutPayload);
    }

    void readFinishedRecordingOfAMissingFileIsEmpty()
    {
        QTemporaryDir dir;
        QVERIFY(awaitTask(readFinishedRecording(dir.filePath("gone.m4a"), 200ms, 20ms)).isEmpty());
    }

    void readFinishedRecordingWaitsForAudio()
    {
        // GIVEN a recorder that has written the file's header but not yet its audio
        QTemporaryDir dir;
        const QString path = dir.filePath("rec.m4a");
        const QByteArray finished = recordingOf(4096);
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // These 108 bytes end in an mdat of size 8, which counts as having no audio, so the read
        // must not settle for them.
        file.write(ftyp() + box("moov", QByteArray(64, 'm')) + box("mdat"));
        file.close();
        // WHEN the audio lands a moment later
        QTimer::singleShot(150ms, this, [&] {
            // Opening for writing truncates the file, and the destructor of again flushes and
            // closes it when the lambda ends.
            QFile again(path);
            QVERIFY(again.open(QIODevice::WriteOnly));
            again.write(finished);
        });
        // THEN the finished bytes are read well before the deadline
        QCOMPARE(awaitTask(readFinishedRecording(path, 10s, 20ms)), finished);
    }

    void readFinishedRecordingGivesWhatIsThereAtTheDeadline()
    {
        // GIVEN a file that keeps growing
        QTemporaryDir dir;
        const QString path = dir.filePath("rec.m4a");
        QFile file(path);
        // Without Unbuffered the 100-byte pieces could wait in QFile's own buffer, and the read
        // would not see the file grow.
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
        file.write(ftyp());
        QTimer grow;
        connect(&grow, &QTimer::timeout, this, [&] { file.write(QByteArray(100, 'a')); });
        grow.start(5ms);
        // THEN after the deadline its bytes as they are are given
        const QByteArray read = awaitTask(readFinishedRecording(path, 300ms, 20ms));
        grow.stop();
        QVERIFY(read.startsWith(ftyp()));
        // More than the 28 bytes of the file type box shows that appended data was read too.
        QVERIFY(read.size() > ftyp().size());
    }
};

QTEST_GUILESS_MAIN(TestCaptureIntegrity)
#include "tst_capture_integrity.moc"
