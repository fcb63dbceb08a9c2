// Records a file played in real time through the app's recorder until it is killed, printing the take's path
// once the take runs, then "fed MS" every 100 ms with the milliseconds of the source its input has delivered.
// Tests kill it to see what a take left behind by an app that died looks like.
#include "file_fed_recorder.h"

#include <QCoreApplication>
#include <QPointer>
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
    MacMeetingAudio meeting;
    QPointer<FileAudioCapture> input;
    const std::unique_ptr<AudioService> recorder =
        test::fileFedAudioService(source, folder, meeting, [&input](FileAudioCapture &made) { input = &made; });
    AudioService &service = *recorder;
    // A busy machine can start the input late, so tests wait for what was fed rather than for a time.
    QTimer fed;
    fed.setInterval(100);
    QObject::connect(&fed, &QTimer::timeout, &app, [&input] {
        if (!input)
            return;
        std::printf("fed %lld\n", input->deliveredBytes() * 1000 / input->format().bytesPerSecond());
        std::fflush(stdout);
    });
    QTimer::singleShot(0, &app, [&service, &fed] {
        [](AudioService &service, QTimer &fed) -> QCoro::Task<void> {
            try {
                co_await service.startRecording();
                std::printf("%s\n", qPrintable(*service.currentPath()));
                std::fflush(stdout);
                fed.start();
            } catch (const std::exception &error) {
                std::fprintf(stderr, "start failed: %s\n", error.what());
                QCoreApplication::exit(1);
            }
        }(service, fed);
    });
    return app.exec();
}
