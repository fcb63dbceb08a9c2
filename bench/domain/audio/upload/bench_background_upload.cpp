// Uploading a 50 MB recording to the stand-in backend through the background transfer service (task file,
// credentials asked for at the attempt, progress and status updates), beside a bare QNetworkAccessManager
// POST of the same file with the same headers. Goal: the transfer service's throughput at least 0.9x the
// bare request's, that is its time at most 1/0.9 of it.
#include "backend_fixture.h"
#include "background_transfer/background_transfer_service.h"
#include "bench_goals.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
#include <QJsonArray>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTemporaryDir>
#include <QUuid>

#include <benchmark/benchmark.h>
#include <qcoro/qcorotask.h>

#include <memory>

using namespace corvella;

namespace {

constexpr qint64 kRecordingBytes = 50 * 1024 * 1024;

// What both sides share for the whole run: one running backend, one signed-in account and one
// recording on disk. Using the same file and token on both sides leaves only the way of sending to
// differ.
struct World
{
    test::BackendFixture fixture;
    QTemporaryDir dir;
    QString token;
    QString userId;
    QString recording;

    // The order matters: the backend must be up before the sign-in, and the session gives both the
    // token and the user id that object paths start with. A failed start or an unwritable file
    // ends the program through qFatal, as no measurement is possible without them.
    World()
    {
        if (!fixture.start())
            qFatal("the stand-in backend did not start");
        const QJsonObject session = fixture.signInSession(QStringLiteral("bench-upload@example.com"));
        token = session.value(QStringLiteral("access_token")).toString();
        userId = test::BackendFixture::userIdOf(session);
        recording = dir.filePath(QStringLiteral("recording.m4a"));
        QFile file(recording);
        if (!file.open(QIODevice::WriteOnly))
            qFatal("cannot write the recording");
        QByteArray block(1024 * 1024, '\0');
        for (int i = 0; i < block.size(); ++i)
            block[i] = char(i * 31 % 251);
        // The block size divides the total evenly, so 50 writes of 1,048,576 bytes give exactly
        // 52,428,800. The file is closed when the constructor returns, before a benchmark opens
        // it.
        for (qint64 written = 0; written < kRecordingBytes; written += block.size())
            file.write(block);
    }

    // A fresh UUID for each upload keeps it from meeting an object left by another, which matters
    // as headers() sends x-upsert as false.
    QString newObjectPath() const
    {
        return userId + QStringLiteral("/voice_memos/") + QUuid::createUuid().toString(QUuid::WithoutBraces) + QStringLiteral(".m4a");
    }
    QUrl urlOf(const QString &path) const
    {
        return QUrl(fixture.url().toString() + QStringLiteral("/storage/v1/object/audio-recordings/") + path);
    }
    // Authorization is left out here: the service gets it through its attempt-headers callback,
    // and the bare request adds it itself.
    HeaderList headers() const
    {
        return {{"apikey", fixture.anonKey().toUtf8()}, {"x-upsert", "false"}, {"cache-control", "3600"}};
    }
    void remove(const QString &path)
    {
        fixture.requestJson("DELETE", QStringLiteral("/storage/v1/object/audio-recordings"),
                            QJsonObject{{QStringLiteral("prefixes"), QJsonArray{path}}}, token);
    }
};

// Not owned: main holds the World, sets this before the benchmarks run and clears it afterwards.
World *g_world = nullptr;

void transferService(benchmark::State &state)
{
    World &world = *g_world;
    // Declared before the service, so the folder with its store file is removed only after the
    // service is destroyed.
    QTemporaryDir tasks;
    BackgroundTransferService::Options options;
    options.storeFile = tasks.filePath(QStringLiteral("tasks.json"));
    BackgroundTransferService service(options);
    service.setAttemptHeaders([&world](UploadTask) -> QCoro::Task<std::optional<HeaderList>> {
        co_return HeaderList{{"Authorization", "Bearer " + world.token.toUtf8()}};
    });
    for (auto _ : state) {
        state.PauseTiming();
        const QString path = world.newObjectPath();
        UploadTask task;
        task.taskId = QUuid::createUuid().toString(QUuid::WithoutBraces);
        task.group = QStringLiteral("bench");
        task.url = world.urlOf(path);
        task.headers = world.headers();
        task.filePath = world.recording;
        task.mimeType = QStringLiteral("audio/mp4");
        task.retries = 5;
        QEventLoop loop;
        bool complete = false;
        // The loop is the connection's context, so the connection ends with the iteration and no
        // later update can reach the locals captured by reference. Any final status ends the wait,
        // but only complete counts as a landed upload.
        QObject::connect(&service, &TransferService::updated, &loop, [&](const TransferUpdate &update) {
            if (update.task.taskId == task.taskId && update.kind == TransferUpdate::Kind::status && isFinalTransferStatus(update.status)) {
                complete = update.status == TransferStatus::complete;
                loop.quit();
            }
        });
        state.ResumeTiming();
        if (!QCoro::waitFor(service.enqueue(task)))
            state.SkipWithError("the task was refused");
        loop.exec();
        state.PauseTiming();
        if (!complete)
            state.SkipWithError("the upload did not land");
        world.remove(path);
        // The timer must be running again here, because the next iteration begins by pausing it.
        state.ResumeTiming();
    }
    state.SetBytesProcessed(state.iterations() * kRecordingBytes);
}

void bareRequest(benchmark::State &state)
{
    World &world = *g_world;
    QNetworkAccessManager network;
    for (auto _ : state) {
        state.PauseTiming();
        const QString path = world.newObjectPath();
        state.ResumeTiming();
        // Opening the file and building the request are timed too. The file must outlive the
        // transfer, since the reply reads from it while the loop runs.
        QFile file(world.recording);
        file.open(QIODevice::ReadOnly);
        QNetworkRequest request(world.urlOf(path));
        for (const auto &[name, value] : world.headers())
            request.setRawHeader(name, value);
        request.setRawHeader("Authorization", "Bearer " + world.token.toUtf8());
        request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("audio/mp4"));
        request.setHeader(QNetworkRequest::ContentLengthHeader, file.size());
        QNetworkReply *reply = network.post(request, &file);
        QEventLoop loop;
        QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
        loop.exec();
        state.PauseTiming();
        // A request that got no HTTP response has no status attribute, which converts to 0 and so
        // fails here as well.
        if (reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() != 200)
            state.SkipWithError("the upload did not land");
        reply->deleteLater();
        world.remove(path);
        state.ResumeTiming();
    }
    state.SetBytesProcessed(state.iterations() * kRecordingBytes);
}

} // namespace

// Wall-clock time is used because the thread mostly waits in an event loop, which processor time
// would miss. One iteration is one upload; the repeats come from the rounds in main.
BENCHMARK(transferService)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(bareRequest)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("CORVELLA_BACKEND_BIN"))
        qputenv("CORVELLA_BACKEND_BIN", CORVELLA_BACKEND_BIN_PATH);
    QCoreApplication app(argc, argv);
    // Made after the application object, and so destroyed before it.
    auto world = std::make_unique<World>();
    g_world = world.get();
    // Both sides are mostly the stand-in's and the loopback's time for 50 MB, which on a shared machine moved up
    // to fourfold within a minute: in two series, such a change fell on one side only. Each round uploads once a
    // side, in a new order, and the rows compare the medians of the rounds.
    bench::Rounds rounds;
    rounds.count = 15;
    const int exitCode = bench::runInRoundsWithGoals(argc, argv, rounds, [](const bench::RecordingReporter &times) {
        // The names must match the registered functions. With a bare median of 900 ms, the service
        // may take up to 1,000 ms.
        bench::reportRatioGoal("A 50 MB recording uploaded through the transfer service vs a bare POST (time; throughput >= 0.9x)",
                               times.msPerIteration("transferService"), times.msPerIteration("bareRequest"), "ms", 1.0 / 0.9);
    });
    g_world = nullptr;
    return exitCode;
}
