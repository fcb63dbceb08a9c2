// A stand-alone run of the background upload service against the stand-in backend, for tests that must stop
// the app the hard way: it restores the given session, starts the service over the given folder (taking up
// whatever an earlier run left there), optionally queues one recording, and prints one line per upload
// outcome ("outcome <noteId> <1|0> jobs <left in the queue>") before it quits. With --kill-at F it sends
// itself SIGKILL once F of a task's bytes have gone out.

#include "await_task.h"
#include "stand_in_uploads.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QTimer>

#include <csignal>
#include <cstdio>

using namespace corvella;

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    const QCommandLineOption backend("backend", "stand-in URL", "url");
    const QCommandLineOption anonKey("anon-key", "public key", "key");
    const QCommandLineOption sessionFile("session", "file holding the session JSON", "file");
    const QCommandLineOption folder("folder", "the app's data folder", "folder");
    const QCommandLineOption note("note", "queue this note's recording", "id");
    const QCommandLineOption recording("recording", "the recording to queue", "file");
    const QCommandLineOption duration("duration", "its duration in seconds", "seconds", "1");
    const QCommandLineOption killAt("kill-at", "SIGKILL after this part of the bytes went out", "fraction");
    parser.addOptions({backend, anonKey, sessionFile, folder, note, recording, duration, killAt});
    parser.process(app);

    QFile session(parser.value(sessionFile));
    if (!session.open(QIODevice::ReadOnly))
        return 2;
    auto storage = std::make_shared<InMemorySessionStorage>();
    awaitTask(storage->persistSession(QString::fromUtf8(session.readAll())));
    BackendClientOptions options;
    options.url = QUrl(parser.value(backend));
    options.publicKey = parser.value(anonKey);
    options.sessionStorage = storage;
    options.auth.autoRefreshToken = false;
    auto client = std::make_unique<BackendClient>(options);
    awaitTask(client->initialize());
    if (!client->auth().currentSession())
        return 3;

    test::StandInUploads uploads(std::move(client), parser.value(folder));
    if (parser.isSet(killAt)) {
        const double fraction = parser.value(killAt).toDouble();
        QObject::connect(uploads.transfers.get(), &TransferService::updated, [fraction](const TransferUpdate &update) {
            if (update.kind == TransferUpdate::Kind::progress && update.progress >= fraction)
                std::raise(SIGKILL);
        });
    }
    QObject::connect(uploads.service.get(), &AudioUploadService::outcome, &app, [&uploads](const UploadOutcome &outcome) {
        const int left = int(awaitTask(uploads.queue.all()).size());
        std::printf("outcome %s %d jobs %d\n", qPrintable(outcome.noteId), outcome.success ? 1 : 0, left);
        std::fflush(stdout);
        QCoreApplication::quit();
    });
    QTimer::singleShot(120000, &app, [] { QCoreApplication::exit(4); });

    awaitTask(uploads.service->init());
    if (parser.isSet(note)) {
        const QString userId = uploads.client->auth().currentSession()->user.id;
        awaitTask(uploads.service->enqueueVoiceMemoUpload(parser.value(note), userId, parser.value(recording),
                                                          parser.value(duration).toDouble(), false));
    }
    return app.exec();
}
