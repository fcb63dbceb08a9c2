// Records a take as a chunk session until it is killed: audio fed in real time to an encoder, a part committed
// every 5 seconds. After each commit whose metadata is on disk it prints "committed <index> <sha-256 of the part>";
// as each part starts, "recording".
// Usage: chunk_crash_driver <temporary folder>

#include "features/audio/chunks/chunk_manager.h"
#include "part_encoder.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QTimer>

#include <QCoro/QCoroTimer>

#include <cstdio>

using namespace corvella;
using namespace std::chrono_literals;

namespace {

constexpr auto kBlock = 100ms;
constexpr int kBlocksPerPart = 50;

QCoro::Task<> record(QString folder, QByteArray pcm)
{
    ChunkSessionEnvironment environment;
    environment.temporaryFolder = [folder] { return folder; };
    ChunkManager manager(environment);
    co_await manager.startSession();
    part_encoder::Encoder encoder(std::make_shared<FfmpegRunner>());
    const qsizetype blockBytes = part_encoder::kBytesPerSecond / 10;
    qsizetype at = 0;
    QTimer pace;
    pace.start(kBlock);
    for (;;) {
        encoder.start(QDir(folder).filePath(QStringLiteral("rec_%1.m4a").arg(QDateTime::currentMSecsSinceEpoch())));
        std::printf("recording\n");
        std::fflush(stdout);
        for (int block = 0; block < kBlocksPerPart; ++block) {
            co_await qCoro(pace).waitForTimeout();
            if (at + blockBytes > pcm.size()) {
                at = 0;
            }
            encoder.feed(pcm.mid(at, blockBytes));
            at += blockBytes;
        }
        const std::optional<QByteArray> part = co_await encoder.finish();
        if (!part) {
            std::fprintf(stderr, "the encoder failed\n");
            QCoreApplication::exit(1);
            co_return;
        }
        const ChunkRecord record = co_await manager.commitChunk(*part);
        manager.resetChunkTimer();
        co_await manager.waitForDiskWrites();
        std::printf("committed %d %s\n", record.index,
                    QCryptographicHash::hash(*part, QCryptographicHash::Sha256).toHex().constData());
        std::fflush(stdout);
    }
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: chunk_crash_driver <temporary folder>\n");
        return 2;
    }
    const std::optional<QByteArray> pcm =
        part_encoder::decodeToPcm(QStringLiteral("sine=frequency=440:sample_rate=32000:duration=30"), true);
    if (!pcm) {
        std::fprintf(stderr, "no audio to feed\n");
        return 1;
    }
    QTimer::singleShot(0, [folder = QString::fromLocal8Bit(argv[1]), pcm = *pcm] { record(folder, pcm); });
    return app.exec();
}
