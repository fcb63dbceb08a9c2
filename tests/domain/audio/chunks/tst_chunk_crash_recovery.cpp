#include "core/files/whole_file.h"
#include "domain/audio/chunks/chunk_joiner.h"
#include "domain/audio/chunks/chunk_manager.h"
#include "domain/audio/chunks/chunk_session_recovery.h"

#include "await_task.h"
#include "chunk_test_media.h"

#include <QCryptographicHash>
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace corvella;

namespace {

// A recording left in the folder that FFmpeg reads as audio: the driver's encoder has completed it.
bool unfinishedPartCompleted(const QString &folder)
{
    for (const QFileInfo &file : QDir(folder).entryInfoList({QStringLiteral("rec_*.m4a")}, QDir::Files)) {
        const std::optional<double> seconds = probedSeconds(file.absoluteFilePath());
        if (seconds && *seconds > 0) {
            return true;
        }
    }
    return false;
}

} // namespace

class TestChunkCrashRecovery : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        if (!FfmpegRunner().isAvailable()) {
            QSKIP("ffmpeg and ffprobe are not installed (scripts/install-deps.sh installs them)");
        }
    }

    void aKilledTakeIsRecoveredWhole()
    {
        // GIVEN a process recording a take, killed outright two seconds after its third part is committed
        QTemporaryDir media;
        const QString source = media.filePath(QStringLiteral("source.m4a"));
        QVERIFY(makeTone(source, 60.0));
        QTemporaryDir temporary;
        QProcess driver;
        driver.start(QStringLiteral(CHUNK_CRASH_DRIVER), {source, temporary.path()});
        QVERIFY2(driver.waitForStarted(), qPrintable(driver.errorString()));
        QStringList hashes;
        while (hashes.size() < 3) {
            QVERIFY2(driver.state() == QProcess::Running || driver.canReadLine(),
                     driver.readAllStandardError().constData());
            if (!driver.canReadLine() && !driver.waitForReadyRead(60'000)) {
                continue;
            }
            while (driver.canReadLine() && hashes.size() < 3) {
                const QList<QByteArray> fields = driver.readLine().trimmed().split(' ');
                QCOMPARE(fields.value(0), QByteArray("committed"));
                QCOMPARE(fields.value(1).toInt(), int(hashes.size()));
                hashes.append(QString::fromLatin1(fields.value(2)));
            }
        }
        // Into the fourth part, so that it holds audio.
        QTest::qWait(2000);
        driver.kill();
        QVERIFY(driver.waitForFinished());
        // The recorder's encoder of the part being recorded sees its input end and completes its file on its own.
        QTRY_VERIFY_WITH_TIMEOUT(unfinishedPartCompleted(temporary.path()), 60'000);

        // WHEN the app starts again
        ChunkSessionEnvironment environment;
        environment.temporaryFolder = [path = temporary.path()] { return path; };
        const std::unique_ptr<ChunkManager> manager = awaitTask(ChunkSessionRecovery(environment).recoverNewestSession());

        // THEN the three parts are there untouched, followed by the unfinished one
        QVERIFY(manager);
        const QList<ChunkRecord> chunks = manager->chunks();
        QCOMPARE(chunks.size(), 4);
        double seconds = 0;
        for (int i = 0; i < 4; ++i) {
            QCOMPARE(chunks.at(i).index, i);
            const QByteArray bytes = readWholeFile(chunks.at(i).filePath);
            if (i < 3) {
                QCOMPARE(QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex()),
                         hashes.at(i));
            }
            seconds += probedSeconds(chunks.at(i).filePath).value_or(0);
        }
        QCOMPARE(chunks.last().status, ChunkStatus::pending);
        QVERIFY(chunks.last().durationMs > 0);
        // AND their join plays from start to end
        const std::optional<QByteArray> joined = awaitTask(ChunkJoiner().join(manager->chunkFilePaths()));
        QVERIFY(joined);
        const QString output = QDir(manager->sessionFolder()).filePath(QStringLiteral("joined.m4a"));
        QVERIFY(decodesWhole(output));
        QVERIFY(qAbs(probedSeconds(output).value_or(0) - seconds) <= 0.4);
    }
};

QTEST_GUILESS_MAIN(TestChunkCrashRecovery)
#include "tst_chunk_crash_recovery.moc"
