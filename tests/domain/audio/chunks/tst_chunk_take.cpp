#include "audio/file_audio_capture.h"
#include "settled_file.h"
#include "core/files/whole_file.h"
#include "domain/audio/chunks/chunk_joiner.h"
#include "domain/audio/chunks/chunk_manager.h"
#include "domain/audio/chunks/chunk_metadata.h"
#include "domain/audio/recorder/audio_service.h"
#include "domain/audio/recorder/capture_recorder.h"
#include "logging/log.h"

#include "await_task.h"
#include "chunk_test_environment.h"
#include "chunk_test_media.h"
#include "../recorder/fake_audio_service_parts.h"

#include <QDir>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>

using namespace corvella;
using namespace std::chrono_literals;

namespace {


// The recorder fed from a file as fast as it decodes, held back at each cut so that a part ends where the test
// wants it to.
struct FileFedTake
{
    std::shared_ptr<const FfmpegRunner> runner = std::make_shared<const FfmpegRunner>();
    QString source;
    QPointer<FileAudioCapture> capture;
    // The capture stalls once it has delivered this many bytes.
    qint64 holdAt = 0;
    // Bytes delivered so far; kept here because the capture goes when the take stops.
    qint64 delivered = 0;
    bool held = false;
    bool ended = false;
    MacMeetingAudio meeting;
    std::unique_ptr<AudioService> service;

    void make(const QString &temporaryFolder)
    {
        auto parts = std::make_unique<test::FakeAudioServiceParts>();
        std::chrono::milliseconds stopTimeout = AudioService::kStopTimeout;
        parts->recorders = [this] {
            return std::make_unique<CaptureRecorder>(runner, [this] {
                auto made = std::make_unique<FileAudioCapture>(*runner, source,
                                                               FileAudioCapture::Pacing::AsFastAsPossible);
                capture = made.get();
                // Connected before the recorder's own slot, so the block that reaches the mark is the last
                // delivered before the stall.
                QObject::connect(made.get(), &AudioCapture::blockCaptured, made.get(), [this] {
                    delivered = capture->deliveredBytes();
                    if (!held && delivered >= holdAt) {
                        held = true;
                        capture->setStalled(true);
                    }
                });
                QObject::connect(made.get(), &AudioCapture::ended, made.get(), [this] { ended = true; });
                return made;
            });
        };
        parts->folder = [temporaryFolder] { return temporaryFolder; };
        // Input fed faster than real time may leave the encoder seconds behind on a loaded machine.
        stopTimeout = std::chrono::seconds(60);
        service = std::make_unique<AudioService>(std::move(parts), meeting, stopTimeout);
    }

    void holdAfter(qint64 bytes)
    {
        holdAt = bytes;
        held = false;
        if (capture) {
            capture->setStalled(false);
        }
    }
};

} // namespace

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
        // GIVEN ten minutes of audio recorded from a file as fast as it decodes, the part clock moved by the
        // audio delivered
        QTemporaryDir media;
        QTemporaryDir temporary;
        FileFedTake take;
        take.source = media.filePath(QStringLiteral("ten_minutes.m4a"));
        QVERIFY(makeTone(take.source, 600.0));
        take.make(temporary.path());
        auto clock = std::make_shared<FakeChunkClock>();
        ChunkManager manager(testChunkEnvironment(temporary.path(), clock));
        awaitTask(manager.startSession());
        const qint64 bytesPerSecond = PcmFormat().bytesPerSecond();
        qint64 committedBytes = 0;
        auto commitPart = [&](const QByteArray &part, bool cutDue) {
            clock->steady += std::chrono::milliseconds((take.delivered - committedBytes) * 1000 / bytesPerSecond);
            committedBytes = take.delivered;
            QCOMPARE(manager.shouldConsiderCutting(), cutDue);
            awaitTask(manager.commitChunk(part));
            manager.resetChunkTimer();
            // THEN the metadata on disk parses after every commit and lists every part so far
            awaitTask(manager.waitForDiskWrites());
            const QString metadata = QDir(manager.sessionFolder()).filePath(QStringLiteral("metadata.json"));
            const ChunkSessionMetadata stored = decodeChunkMetadata(readWholeFile(metadata));
            QCOMPARE(stored.chunks, manager.chunks());
        };

        // WHEN the take is cut every three minutes of audio
        take.holdAfter(180 * bytesPerSecond);
        awaitTask(take.service->startRecording());
        for (int cut = 1; cut <= 3; ++cut) {
            QVERIFY(QTest::qWaitFor([&] { return take.held; }, 120'000));
            QVERIFY(test::waitUntilSettled(*take.service->currentPath()));
            const QByteArray part = awaitTask(take.service->stopAndRestart());
            QVERIFY(!part.isEmpty());
            commitPart(part, true);
            take.holdAfter((cut + 1) * 180 * bytesPerSecond);
        }
        QVERIFY(QTest::qWaitFor([&] { return take.ended; }, 120'000));
        QVERIFY(test::waitUntilSettled(*take.service->currentPath()));
        commitPart(awaitTask(take.service->stopRecording()), false);

        // THEN four parts lie in the session, three of them long enough to cut
        QStringList names;
        for (const ChunkRecord &record : manager.chunks()) {
            names.append(QFileInfo(record.filePath).fileName());
        }
        QCOMPARE(names, QStringList({QStringLiteral("chunk_000.m4a"), QStringLiteral("chunk_001.m4a"),
                                     QStringLiteral("chunk_002.m4a"), QStringLiteral("chunk_003.m4a")}));
        for (int i = 0; i < 3; ++i) {
            QVERIFY(manager.chunks().at(i).durationMs >= 180'000);
        }
        QVERIFY(qAbs(manager.chunks().last().durationMs - 60'000) < 1'000);
        // AND their join lasts their sum
        double sum = 0;
        for (const QString &path : manager.chunkFilePaths()) {
            sum += probedSeconds(path).value_or(0);
        }
        QVERIFY2(qAbs(sum - 600.0) <= 0.4, qPrintable(QString::number(sum)));
        QStringList logged;
        setLogSink([&logged](const QString &line) { logged.append(line); });
        const std::optional<QByteArray> joined = awaitTask(ChunkJoiner().join(manager.chunkFilePaths()));
        setLogSink({});
        QVERIFY(joined);
        // The recorder's parts are coded alike, so they join by stream copy.
        QVERIFY2(!logged.join(u'\n').contains(QStringLiteral("[ChunkJoiner]")), qPrintable(logged.join(u'\n')));
        const std::optional<double> joinedSeconds =
            probedSeconds(QDir(manager.sessionFolder()).filePath(QStringLiteral("joined.m4a")));
        QVERIFY(joinedSeconds);
        QVERIFY2(qAbs(*joinedSeconds - sum) <= 0.4, qPrintable(QString::number(*joinedSeconds)));
    }
};

QTEST_GUILESS_MAIN(TestChunkTake)
#include "tst_chunk_take.moc"
