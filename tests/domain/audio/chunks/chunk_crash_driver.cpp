// Records a file played in real time through the app's recorder as a chunk session until it is killed, committing
// a part every 5 seconds. After each commit whose metadata is on disk it prints
// "committed <index> <sha-256 of the part>". The crash test kills it to see what a take of an app that died leaves.
// Usage: chunk_crash_driver <source file> <temporary folder>

#include "domain/audio/chunks/chunk_manager.h"
#include "file_fed_recorder.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QTimer>

#include <QCoro/QCoroTimer>

#include <cstdio>

using namespace corvella;
using namespace std::chrono_literals;

namespace {

QCoro::Task<> record(AudioService &service, ChunkManager &manager)
{
    try {
        co_await manager.startSession();
        co_await service.startRecording();
        for (;;) {
            co_await QCoro::sleepFor(5s);
            const QByteArray part = co_await service.stopAndRestart();
            const ChunkRecord record = co_await manager.commitChunk(part);
            manager.resetChunkTimer();
            co_await manager.waitForDiskWrites();
            std::printf("committed %d %s\n", record.index,
                        QCryptographicHash::hash(part, QCryptographicHash::Sha256).toHex().constData());
            std::fflush(stdout);
        }
    } catch (const std::exception &error) {
        std::fprintf(stderr, "recording failed: %s\n", error.what());
        QCoreApplication::exit(1);
    }
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    if (arguments.size() != 3) {
        std::fprintf(stderr, "usage: chunk_crash_driver SOURCE FOLDER\n");
        return 2;
    }
    const QString source = arguments.at(1);
    const QString folder = arguments.at(2);
    MacMeetingAudio meeting;
    const std::unique_ptr<AudioService> recorder = test::fileFedAudioService(source, folder, meeting);
    AudioService &service = *recorder;
    ChunkSessionEnvironment environment;
    environment.temporaryFolder = [folder] { return folder; };
    ChunkManager manager(environment);
    QTimer::singleShot(0, &app, [&service, &manager] { record(service, manager); });
    return app.exec();
}
