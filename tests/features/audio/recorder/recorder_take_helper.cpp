// Records a file played in real time through the app's recorder until it is killed, printing the take's path
// once the take runs. Tests kill it to see what a take left behind by an app that died looks like.
#include "audio/file_audio_capture.h"
#include "features/audio/recorder/audio_service.h"
#include "features/audio/recorder/capture_recorder.h"
#include "ffmpeg/ffmpeg_runner.h"

#include <QCoreApplication>
#include <QTimer>

#include <cstdio>

using namespace corvella;

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    if (arguments.size() != 3) {
        std::fprintf(stderr, "usage: recorder_take_helper SOURCE FOLDER\n");
        return 2;
    }
    const QString source = arguments.at(1);
    const QString folder = arguments.at(2);
    auto runner = std::make_shared<const FfmpegRunner>();
    MacMeetingAudio meeting;
    AudioService::Seams seams;
    seams.makeRecorder = [runner, source] {
        return std::make_unique<CaptureRecorder>(runner, [runner, source] {
            return std::make_unique<FileAudioCapture>(*runner, source, FileAudioCapture::Pacing::RealTime);
        });
    };
    seams.temporaryFolder = [folder] { return folder; };
    seams.meeting = &meeting;
    AudioService service([] { return false; }, std::move(seams));
    QTimer::singleShot(0, &app, [&service] {
        [](AudioService &service) -> QCoro::Task<void> {
            try {
                co_await service.startRecording();
                std::printf("%s\n", qPrintable(*service.currentPath()));
                std::fflush(stdout);
            } catch (const std::exception &error) {
                std::fprintf(stderr, "start failed: %s\n", error.what());
                QCoreApplication::exit(1);
            }
        }(service);
    });
    return app.exec();
}
