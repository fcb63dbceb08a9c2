// A transcription job on two minutes of speech (the librivox recordings of pocketsphinx-testdata joined and
// repeated, 16 kHz mono WAV) against the stand-in backend: from the "transcribe-file" request to the job row
// saying "completed", beside pocketsphinx_continuous decoding the same file with the same model. The job adds
// the request, probing, FFmpeg's streaming, the row writes and the polling on top of the decoding. The
// backend's workers have loaded their decoders before the timing starts, as a running server has; the
// command-line recogniser loads its model on every run. An MP3 copy of the same audio is reported beside.
// Goal: the job within 1.2x of the command-line recogniser.
#include "backend_fixture.h"
#include "bench_goals.h"
#include "speech_media.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

using namespace corvella;
namespace media = corvella::test::speech_media;

namespace {

constexpr double kSeconds = 120;
constexpr int kRounds = 3;

struct Setup
{
    QTemporaryDir dir;
    test::BackendFixture fixture;
    QString token;
    QString userId;
    QString wavPath;
    QString mp3Path;
    int submitted = 0;

    QString file(const QString &name) const { return dir.filePath(name); }

    bool upload(const QString &local, const QString &name, QString *stored)
    {
        QFile source(local);
        if (!source.open(QIODevice::ReadOnly))
            return false;
        *stored = userId + QStringLiteral("/bench/") + name;
        return fixture.request("POST", QStringLiteral("/storage/v1/object/audio-recordings/") + *stored, source.readAll(), token,
                               {{"Content-Type", "audio/wav"}})
                   .status
            == 200;
    }

    // Submits a job on the stored file and waits until its row has ended; false unless it completed.
    bool transcribe(const QString &storagePath)
    {
        const QJsonObject body{{"storagePath", storagePath}, {"mimeType", "audio/wav"}, {"durationSeconds", kSeconds},
                               {"inputLanguage", "auto"}, {"language", "NONE"}, {"fileName", "bench.wav"},
                               {"idempotencyKey", QStringLiteral("bench:%1").arg(++submitted)}};
        const QString jobId = fixture.requestJson("POST", QStringLiteral("/functions/v1/transcribe-file"), body, token).object().value("jobId").toString();
        if (jobId.isEmpty())
            return false;
        QDeadlineTimer deadline(600000);
        while (!deadline.hasExpired()) {
            const QString status = fixture.request("GET", QStringLiteral("/rest/v1/transcription_jobs?select=status&id=eq.") + jobId, {}, token)
                                       .array().first().toObject().value("status").toString();
            if (status == QLatin1String("completed"))
                return true;
            if (status == QLatin1String("error") || status == QLatin1String("cancelled"))
                return false;
            QThread::msleep(20);
        }
        return false;
    }

    QString wavStored;
    QString mp3Stored;
    QString warmStored;

    bool prepare()
    {
        wavPath = file(QStringLiteral("two-minutes.wav"));
        mp3Path = file(QStringLiteral("two-minutes.mp3"));
        const QString warm = file(QStringLiteral("warm.wav"));
        if (!media::joinedRecordings(wavPath, kSeconds) || !media::convert(wavPath, mp3Path, {"-c:a", "libmp3lame", "-b:a", "64k"})
            || !media::joinedRecordings(warm, 3))
            return false;
        if (!fixture.start())
            return false;
        const QJsonObject session = fixture.signInSession(QStringLiteral("bench@example.com"));
        token = session.value(QStringLiteral("access_token")).toString();
        userId = test::BackendFixture::userIdOf(session);
        return upload(wavPath, QStringLiteral("two-minutes.wav"), &wavStored) && upload(mp3Path, QStringLiteral("two-minutes.mp3"), &mp3Stored)
            && upload(warm, QStringLiteral("warm.wav"), &warmStored);
    }

    // Two short jobs at once, so that both workers load their decoders before anything is timed.
    bool warmUp()
    {
        const QJsonObject base{{"storagePath", warmStored}, {"mimeType", "audio/wav"}, {"durationSeconds", 3.0}, {"inputLanguage", "auto"},
                               {"language", "NONE"}, {"fileName", "warm.wav"}};
        QStringList jobs;
        for (int i = 0; i < 2; ++i) {
            QJsonObject body = base;
            body.insert(QStringLiteral("idempotencyKey"), QStringLiteral("warm:%1").arg(i));
            jobs << fixture.requestJson("POST", QStringLiteral("/functions/v1/transcribe-file"), body, token).object().value("jobId").toString();
        }
        for (const QString &jobId : std::as_const(jobs)) {
            QDeadlineTimer deadline(120000);
            QString status;
            while (status != QLatin1String("completed") && !deadline.hasExpired()) {
                QThread::msleep(50);
                status = fixture.request("GET", QStringLiteral("/rest/v1/transcription_jobs?select=status&id=eq.") + jobId, {}, token)
                             .array().first().toObject().value("status").toString();
            }
            if (status != QLatin1String("completed"))
                return false;
        }
        return true;
    }
};

Setup *g_setup = nullptr;

void jobToCompleted(benchmark::State &state, bool mp3)
{
    for (auto _ : state) {
        if (!g_setup->transcribe(mp3 ? g_setup->mp3Stored : g_setup->wavStored))
            state.SkipWithError("the job did not complete");
    }
}

bool runCommandLineRecogniser(const QString &wav)
{
    QProcess process;
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    process.start(QStringLiteral("pocketsphinx_continuous"), {"-infile", wav});
    return process.waitForStarted() && process.waitForFinished(600000) && process.exitCode() == 0;
}

void commandLineRecogniser(benchmark::State &state)
{
    for (auto _ : state) {
        if (!runCommandLineRecogniser(g_setup->wavPath))
            state.SkipWithError("pocketsphinx_continuous failed");
    }
}

} // namespace

BENCHMARK_CAPTURE(jobToCompleted, wav, false)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(commandLineRecogniser)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK_CAPTURE(jobToCompleted, mp3, true)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("CORVELLA_BACKEND_BIN"))
        qputenv("CORVELLA_BACKEND_BIN", CORVELLA_BACKEND_BIN_PATH);
    QCoreApplication app(argc, argv);
    if (!media::hasProgram(QStringLiteral("pocketsphinx_continuous")) || !media::hasProgram(QStringLiteral("ffmpeg")))
        qFatal("ffmpeg and pocketsphinx_continuous are needed: run scripts/install-deps.sh");
    auto setup = std::make_unique<Setup>();
    if (!setup->prepare() || !setup->warmUp())
        qFatal("the two-minute recording or the stand-in backend could not be prepared");
    g_setup = setup.get();
    // The runs take half a minute each: the jobs and the command-line recogniser take turns in rounds, so that a
    // change in the machine's load falls on both alike. The backend's decoders were loaded above; the
    // command-line recogniser's program and model files are read once before the first round.
    const bench::Rounds rounds{kRounds, [] { runCommandLineRecogniser(g_setup->file(QStringLiteral("warm.wav"))); }};
    const int exitCode = bench::runInRoundsWithGoals(argc, argv, rounds, [](const bench::RecordingReporter &times) {
        const auto commandLine = times.msPerIteration("commandLineRecogniser");
        bench::reportRatioGoal("Transcription job on 2 min of WAV, request to completed, vs pocketsphinx_continuous -infile",
                               times.msPerIteration("jobToCompleted/wav"), commandLine, "ms", 1.2);
        bench::reportRatioGoal("The same job on an MP3 copy (reported beside), vs pocketsphinx_continuous on the WAV",
                               times.msPerIteration("jobToCompleted/mp3"), commandLine, "ms", 1.2);
    });
    g_setup = nullptr;
    return exitCode;
}
