/*
 * Checks which recordings recordingFileLooksEmpty calls empty. The table builds fake files from
 * MP4 boxes, writes each to a temporary folder and compares the verdict. A long MP4 with no media
 * data counts as empty, while long data that cannot be followed as MP4 counts as having audio. Two
 * more tests cover a missing file and a take encoded by ffmpeg.
 */
#include "domain/audio/save/recording_integrity.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

using namespace corvella;

namespace {

// The declared size is independent of the body written, so a row can build a header that lies: 0,
// 1 or 3 in front of thousands of bytes.
QByteArray box(const char *type, quint32 declaredSize, qsizetype bodyBytes)
{
    QByteArray bytes(4, '\0');
    qToBigEndian<quint32>(declaredSize, bytes.data());
    bytes.append(type, 4);
    bytes.append(QByteArray(bodyBytes, '\x11'));
    return bytes;
}

// An honest box: the size counts the 8 header bytes too, so a 16-byte body declares 24.
QByteArray sized(const char *type, qsizetype bodyBytes)
{
    return box(type, quint32(bodyBytes + 8), bodyBytes);
}

} // namespace

class TestRecordingIntegrity : public QObject
{
    Q_OBJECT

private slots:
    void judgesFromHeaders_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("empty");
        const QByteArray ftyp = sized("ftyp", 16);
        const QByteArray bigMoov = sized("moov", 200'000);
        QTest::newRow("a few bytes") << QByteArray(100, 'x') << true;
        QTest::newRow("short, not MP4") << QByteArray(600, 'x') << false;
        QTest::newRow("long, not MP4") << QByteArray(200'000, 'x') << false;
        QTest::newRow("long MP4 with audio") << ftyp + bigMoov + sized("mdat", 50'000) << false;
        QTest::newRow("long MP4, media box empty") << ftyp + bigMoov + sized("mdat", 0) << true;
        // In MP4 a declared size of 0 means the box runs to the end of the file, so emptiness
        // depends on the bytes that follow.
        QTest::newRow("long MP4, media box runs to the end with nothing") << ftyp + bigMoov + box("mdat", 0, 0) << true;
        QTest::newRow("long MP4, media box to the end with audio") << ftyp + bigMoov + box("mdat", 0, 4096) << false;
        QTest::newRow("long MP4 ending before a media box") << ftyp + bigMoov << true;
        // A size of 3 is less than the header itself, so there is no valid next box to step to.
        QTest::newRow("long MP4 with a broken box size") << ftyp + box("free", 3, 200'000) << false;
        // A size of 1 announces a 64-bit size after the type; here the filler bytes stand in that
        // place.
        QTest::newRow("long MP4, large-size media box") << ftyp + bigMoov + box("mdat", 1, 4096) << false;
    }
    void judgesFromHeaders()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, empty);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("take.m4a"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        // Closing flushes the bytes before the function opens the file by its path.
        file.close();
        QCOMPARE(recordingFileLooksEmpty(path), empty);
    }

    void aMissingFileThrows()
    {
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, recordingFileLooksEmpty(QStringLiteral("/nonexistent/take.m4a")));
    }

    void aRealRecordingCarriesAudio()
    {
        const QString ffmpeg = QStandardPaths::findExecutable(QStringLiteral("ffmpeg"));
        if (ffmpeg.isEmpty())
            QSKIP("ffmpeg is not installed; scripts/install-deps.sh installs it");
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("take.m4a"));
        QProcess run;
        run.start(ffmpeg, {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-f"), QStringLiteral("lavfi"),
                           QStringLiteral("-i"), QStringLiteral("sine=frequency=440:duration=20"), QStringLiteral("-c:a"),
                           QStringLiteral("aac"), QStringLiteral("-b:a"), QStringLiteral("128k"), path});
        QVERIFY(run.waitForFinished(60'000));
        QCOMPARE(run.exitCode(), 0);
        QVERIFY(QFile(path).size() > 64 * 1024);
        QVERIFY(!recordingFileLooksEmpty(path));
    }
};

QTEST_GUILESS_MAIN(TestRecordingIntegrity)
#include "tst_recording_integrity.moc"
