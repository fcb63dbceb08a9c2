/*
 * Creates FFmpeg jobs, keeps a list of them for cancelling, and runs FFprobe. Work comes in two
 * forms, coroutines that suspend and "Here" methods that block, and both share createJob() or
 * probeArguments() and probeOf(), so arguments and verdicts agree. The job list, guarded by its
 * mutex, is the only state that changes after construction. Probes use a local QProcess outside
 * that list, so cancel() does not reach them and only their time limit cuts them short.
 */
#include "ffmpeg/ffmpeg_runner.h"

#include "ffmpeg/ffmpeg_files.h"
#include "ffmpeg/ffmpeg_inputs.h"
#include "logging/log.h"

#include <QEventLoop>
#include <QFileInfo>
#include <QMetaObject>
#include <QMutex>
#include <QProcess>
#include <QStandardPaths>

#include <QCoro/QCoroProcess>
#include <QCoro/QCoroSignal>

#include <vector>

namespace corvella {

namespace {

const QString ffmpegRunnerLogTag = QStringLiteral("FFmpeg");

bool programFound(const QString &program)
{
    // A name with a slash is checked as a path, while a bare one such as "ffmpeg" is looked up on
    // the search path.
    return program.contains(u'/') ? QFileInfo(program).isExecutable()
                                  : !QStandardPaths::findExecutable(program).isEmpty();
}

} // namespace

// The jobs that are running, so that cancel() can reach them from any thread. A job takes itself out when it is
// destroyed; the registry outlives the runner while jobs hold it.
struct FfmpegRunner::Registry
{
    struct Entry
    {
        FfmpegJob *job;
        // A copy, so that matching never has to read from a job that lives in another thread.
        QString id;
    };
    QMutex mutex;
    std::vector<Entry> jobs;

    void add(FfmpegJob *job, const QString &id)
    {
        QMutexLocker lock(&mutex);
        jobs.push_back({job, id});
    }
    void remove(FfmpegJob *job)
    {
        QMutexLocker lock(&mutex);
        // Matched by address, not by id, because several jobs may share an id.
        std::erase_if(jobs, [job](const Entry &entry) { return entry.job == job; });
    }
    void cancelWhere(const std::function<bool(const QString &id)> &match)
    {
        // The lock is held while match runs, so match must not call back into the registry: the
        // mutex is not recursive.
        QMutexLocker lock(&mutex);
        for (const Entry &entry : jobs) {
            if (match(entry.id)) {
                // Queued: the job acts in its own thread. A job takes itself out of the list under this lock
                // before anything of it is destroyed, so it is whole while the call is posted; Qt drops a call
                // posted to a job that is gone before it runs.
                QMetaObject::invokeMethod(entry.job, &FfmpegJob::cancel, Qt::QueuedConnection);
            }
        }
    }
};

FfmpegRunner::FfmpegRunner()
    : FfmpegRunner(Programs{})
{
}

FfmpegRunner::FfmpegRunner(Programs programs)
    : m_programs(std::move(programs))
    , m_registry(std::make_shared<Registry>())
{
}

FfmpegRunner::~FfmpegRunner() = default;

bool FfmpegRunner::isAvailable() const
{
    return programFound(m_programs.ffmpeg) && programFound(m_programs.ffprobe);
}

std::unique_ptr<FfmpegJob> FfmpegRunner::createJob(FfmpegRequest request) const
{
    const QString id = request.id;
    // The callback has to exist before the job it removes, so it holds this shared cell, which
    // gets the job's address once the job is made.
    const std::shared_ptr<FfmpegJob *> self = std::make_shared<FfmpegJob *>(nullptr);
    // The callback holds the registry weakly: a job that outlives the runner finds it gone and
    // skips the removal.
    auto job = std::make_unique<FfmpegJob>(m_programs.ffmpeg, std::move(request),
                                           [registry = std::weak_ptr<Registry>(m_registry), self] {
                                               if (const auto alive = registry.lock()) {
                                                   alive->remove(*self);
                                               }
                                           });
    *self = job.get();
    // Listed before it starts, so cancel() reaches a waiting job too; that job finishes as
    // Cancelled and a later start() does nothing.
    m_registry->add(job.get(), id);
    return job;
}

QCoro::Task<FfmpegResult> FfmpegRunner::run(FfmpegRequest request, std::function<void(double)> onProgress) const
{
    std::unique_ptr<FfmpegJob> job = createJob(std::move(request));
    if (onProgress) {
        QObject::connect(job.get(), &FfmpegJob::progressed, job.get(), onProgress);
    }
    job->start();
    // start() can finish the job before it returns, for example when the output cannot be named.
    // The signal has then already gone, and waiting for it would never end.
    if (!job->isFinished()) {
        co_await qCoro(job.get(), &FfmpegJob::finished);
    }
    co_return job->result();
}

FfmpegResult FfmpegRunner::runHere(FfmpegRequest request, std::function<void(const QByteArray &)> onOutput,
                                   std::function<void(double)> onProgress) const
{
    std::unique_ptr<FfmpegJob> job = createJob(std::move(request));
    if (onOutput) {
        QObject::connect(job.get(), &FfmpegJob::outputAvailable, job.get(), onOutput);
    }
    if (onProgress) {
        QObject::connect(job.get(), &FfmpegJob::progressed, job.get(), onProgress);
    }
    QEventLoop loop;
    QObject::connect(job.get(), &FfmpegJob::finished, &loop, &QEventLoop::quit);
    job->start();
    // quit() has no effect on a loop that is not running yet, so a job that finished inside
    // start() must not enter exec(). The loop also delivers the cancel() calls queued from other
    // threads.
    if (!job->isFinished()) {
        loop.exec();
    }
    return job->result();
}

void FfmpegRunner::cancel(const QString &id) const
{
    // Only posts the request, so the jobs may still be running when this returns.
    m_registry->cancelWhere([&id](const QString &jobId) { return jobId == id; });
}

void FfmpegRunner::cancelAll() const
{
    m_registry->cancelWhere([](const QString &) { return true; });
}

QStringList FfmpegRunner::probeArguments(const QString &path, bool *ok) const
{
    // When the path cannot be named, ok becomes false and the list ends in an empty string;
    // callers must check ok before they run it.
    const std::optional<QString> input = ffmpeg_files::argument(path);
    *ok = input.has_value();
    return QStringList{QStringLiteral("-v"), QStringLiteral("error")} + ffmpeg_inputs::pinningOptions()
           + QStringList{QStringLiteral("-of"), QStringLiteral("json"), QStringLiteral("-show_format"),
                         QStringLiteral("-show_streams"), input.value_or(QString())};
}

// The path is taken by value because the coroutine can outlive the caller's string.
QCoro::Task<FfmpegProbe> FfmpegRunner::inspect(QString path, std::chrono::milliseconds timeout) const
{
    bool ok = false;
    const QStringList arguments = probeArguments(path, &ok);
    if (!ok) {
        co_return FfmpegProbe::failed(FfmpegProbe::Failure::Unreadable);
    }
    QProcess process;
    // With the null device as its input, FFprobe meets end of file at once instead of waiting for
    // data.
    process.setStandardInputFile(QProcess::nullDevice());
    auto coProcess = qCoro(process);
    if (!co_await coProcess.start(m_programs.ffprobe, arguments, QIODevice::ReadOnly)) {
        logLine(ffmpegRunnerLogTag, QStringLiteral("ffprobe could not be started"));
        co_return FfmpegProbe::failed(FfmpegProbe::Failure::NotStarted);
    }
    // The limit counts from the moment the process has started, not from the call.
    if (!co_await coProcess.waitForFinished(timeout)) {
        process.kill();
        // Gives the killed process up to two seconds to go before the QProcess is destroyed; this
        // blocks the thread even in the coroutine.
        process.waitForFinished(2000);
        logLine(ffmpegRunnerLogTag, QStringLiteral("ffprobe timed out"));
        co_return FfmpegProbe::failed(FfmpegProbe::Failure::TimedOut);
    }
    co_return probeOf(process);
}

FfmpegProbe FfmpegRunner::inspectHere(const QString &path, std::chrono::milliseconds timeout) const
{
    bool ok = false;
    const QStringList arguments = probeArguments(path, &ok);
    if (!ok) {
        return FfmpegProbe::failed(FfmpegProbe::Failure::Unreadable);
    }
    QProcess process;
    process.setStandardInputFile(QProcess::nullDevice());
    process.start(m_programs.ffprobe, arguments, QIODevice::ReadOnly);
    // This wait has Qt's own default limit; the caller's timeout applies only to the wait for the
    // end.
    if (!process.waitForStarted()) {
        logLine(ffmpegRunnerLogTag, QStringLiteral("ffprobe could not be started"));
        return FfmpegProbe::failed(FfmpegProbe::Failure::NotStarted);
    }
    if (!process.waitForFinished(int(timeout.count()))) {
        process.kill();
        process.waitForFinished(2000);
        logLine(ffmpegRunnerLogTag, QStringLiteral("ffprobe timed out"));
        return FfmpegProbe::failed(FfmpegProbe::Failure::TimedOut);
    }
    return probeOf(process);
}

FfmpegProbe FfmpegRunner::probeOf(QProcess &finished)
{
    // The exit code means something only after a normal exit, so both are needed. The process must
    // have finished before this is called.
    const bool exitedWell = finished.exitStatus() == QProcess::NormalExit && finished.exitCode() == 0;
    FfmpegProbe probe =
        FfmpegProbe::fromRun(exitedWell, finished.readAllStandardOutput(), finished.readAllStandardError());
    if (probe.refused()) {
        logLine(ffmpegRunnerLogTag, QStringLiteral("ffprobe refused a file of a format it may not read"));
    }
    return probe;
}

QCoro::Task<std::optional<QJsonObject>> FfmpegRunner::probe(QString path, std::chrono::milliseconds timeout) const
{
    auto inspecting = inspect(std::move(path), timeout);
    const FfmpegProbe probed = co_await std::move(inspecting);
    // The reason for a failure is dropped here; callers that need it use inspect().
    co_return probed.probed() ? probed.description : std::nullopt;
}

std::optional<QJsonObject> FfmpegRunner::probeHere(const QString &path, std::chrono::milliseconds timeout) const
{
    const FfmpegProbe probed = inspectHere(path, timeout);
    return probed.probed() ? probed.description : std::nullopt;
}

std::optional<double> FfmpegRunner::durationSeconds(const QJsonObject &probe)
{
    bool ok = false;
    // FFprobe writes the duration as a JSON string, so "12.5" is read as text and becomes 12.5. A
    // missing duration gives an empty string, which does not convert and yields none; zero is
    // passed on as a valid length.
    const double seconds =
        probe.value(QStringLiteral("format")).toObject().value(QStringLiteral("duration")).toString().toDouble(&ok);
    if (!ok || seconds < 0) {
        return std::nullopt;
    }
    return seconds;
}

} // namespace corvella
