/*
 * Cuts ten minutes of a sine tone into parts with the real encoder and chunk manager, then joins
 * them and compares durations. Time is simulated: each second of PCM fed moves a fake clock by one
 * second, so the cuts depend on the audio fed and not on how fast the test runs. Every part passes
 * through finish, commitChunk and resetChunkTimer, and the metadata on disk is compared with the
 * manager's list before the next part starts.
 */
#include "features/audio/chunks/chunk_files.h"
#include "features/audio/chunks/chunk_joiner.h"
#include "features/audio/chunks/chunk_manager.h"
#include "features/audio/chunks/chunk_metadata.h"

#include "await_task.h"
#include "chunk_test_environment.h"
#include "chunk_test_media.h"
#include "part_encoder.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

using namespace corvella;
using namespace std::chrono_literals;

class TestChunkTake : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        if (!FfmpegRunner().isAvailable()) {
            QSKIP("ffmpeg and ffprobe are not installed (scripts/install-deps.sh installs them)");
        }
    }

    void aTenMinuteTakeCutEveryThreeMinutes()
    {
        // GIVEN ten minutes of audio fed as fast as possible, the part clock moved by the audio fed
        const std::optional<QByteArray> pcm =
            part_encoder::decodeToPcm(QStringLiteral("sine=frequency=440:sample_rate=32000:duration=600"), true);
        QVERIFY(pcm);
        QTemporaryDir temporary;
        auto clock = std::make_shared<FakeChunkClock>();
        ChunkManager manager(testChunkEnvironment(temporary.path(), clock));
        awaitTask(manager.startSession());
        part_encoder::Encoder encoder(std::make_shared<FfmpegRunner>());
        int parts = 0;
        auto startPart = [&] {
            // The loop below moves only the steady clock, so the part count is added to keep the
            // file names apart.
            encoder.start(QDir(temporary.path()).filePath(QStringLiteral("rec_%1.m4a").arg(clock->wallMs + parts)));
        };
        auto commitPart = [&] {
            const std::optional<QByteArray> bytes = awaitTask(encoder.finish());
            QVERIFY(bytes);
            awaitTask(manager.commitChunk(*bytes));
            manager.resetChunkTimer();
            ++parts;
            // THEN the metadata on disk parses after every commit and lists every part so far
            awaitTask(manager.waitForDiskWrites());
            const QString metadata = QDir(manager.sessionFolder()).filePath(QStringLiteral("metadata.json"));
            const ChunkSessionMetadata stored = decodeChunkMetadata(readWholeFile(metadata));
            QCOMPARE(stored.chunks, manager.chunks());
        };

        // WHEN the take is cut as soon as the part is long enough
        startPart();
        // One step is one second of audio, 64,000 bytes, so the loop runs 600 times and the clock
        // moves in step with it.
        for (qsizetype at = 0; at < pcm->size(); at += part_encoder::kBytesPerSecond) {
            encoder.feed(pcm->mid(at, part_encoder::kBytesPerSecond));
            clock->steady += 1s;
            // Cuts fall after 180, 360 and 540 seconds, since resetChunkTimer restarts the
            // measurement each time.
            if (manager.shouldConsiderCutting()) {
                commitPart();
                startPart();
            }
        }
        // The last 60 seconds never reach the cutting length, so the fourth part is committed
        // here.
        commitPart();

        // THEN four parts lie in the session
        QCOMPARE(parts, 4);
        QStringList names;
        for (const ChunkRecord &record : manager.chunks()) {
            names.append(QFileInfo(record.filePath).fileName());
        }
        QCOMPARE(names, QStringList({QStringLiteral("chunk_000.m4a"), QStringLiteral("chunk_001.m4a"),
                                     QStringLiteral("chunk_002.m4a"), QStringLiteral("chunk_003.m4a")}));
        QCOMPARE(manager.chunks().first().durationMs, 180'000);
        QCOMPARE(manager.chunks().last().durationMs, 60'000);
        // AND their join lasts their sum
        double sum = 0;
        for (const QString &path : manager.chunkFilePaths()) {
            // A part that cannot be probed counts as 0 seconds, which makes the sum check below
            // fail.
            sum += probedSeconds(path).value_or(0);
        }
        // AAC is coded in frames of 1024 samples, 32 ms at 32 kHz, so a part's length can differ
        // slightly from the audio fed; the margin covers all four parts together.
        QVERIFY(qAbs(sum - 600.0) <= 0.4);
        const std::optional<QByteArray> joined = awaitTask(ChunkJoiner().join(manager.chunkFilePaths()));
        QVERIFY(joined);
        const std::optional<double> joinedSeconds =
            probedSeconds(QDir(manager.sessionFolder()).filePath(QStringLiteral("joined.m4a")));
        QVERIFY(joinedSeconds);
        QVERIFY2(qAbs(*joinedSeconds - sum) <= 0.4, qPrintable(QString::number(*joinedSeconds)));
    }
};

QTEST_GUILESS_MAIN(TestChunkTake)
#include "tst_chunk_take.moc"
