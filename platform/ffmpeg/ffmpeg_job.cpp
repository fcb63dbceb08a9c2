/*
 * Turns one request into an FFmpeg command line, runs it in a QProcess and folds the ways the run
 * can end into one result. start() lays out the arguments and launches; the read slots then drain
 * the two pipes into progress signals, raw output and a bounded log. cancel() and the timeout both
 * go through stopWith(), which records the reason before it kills, so that onProcessFinished() can
 * tell a wanted kill from a crash. The endings meet in finish(), which lets only the first one
 * through.
 */
#include "ffmpeg/ffmpeg_job.h"

#include "ffmpeg/ffmpeg_files.h"
#include "ffmpeg/ffmpeg_inputs.h"
#include "logging/log.h"

#include <QFile>

#include <algorithm>

namespace corvella {

namespace {

const QString logTag = QStringLiteral("FFmpeg");
// The log is kept for callers that read results out of it (loudness, errors); its tail is what matters.
constexpr qsizetype maxLogBytes = 4 * 1024 * 1024;

} // namespace

FfmpegJob::FfmpegJob(QString program, FfmpegRequest request, std::function<void()> onDestroying, QObject *parent)
    : QObject(parent)
    , m_program(std::move(program))
    , m_onDestroying(std::move(onDestroying))
    , m_request(std::move(request))
{
    m_timeout.setSingleShot(true);
    connect(&m_timeout, &QTimer::timeout, this, [this] { stopWith(FfmpegOutcome::TimedOut); });
    connect(&m_process, &QProcess::readyReadStandardOutput, this, &FfmpegJob::readStandardOutput);
    connect(&m_process, &QProcess::readyReadStandardError, this, &FfmpegJob::readStandardError);
    connect(&m_process, &QProcess::finished, this, &FfmpegJob::onProcessFinished);
    // Needed beside finished(): QProcess does not emit finished() for a program that fails to
    // start.
    connect(&m_process, &QProcess::errorOccurred, this, &FfmpegJob::onProcessError);
}

FfmpegJob::~FfmpegJob()
{
    if (m_onDestroying) {
        m_onDestroying();
    }
    if (m_process.state() != QProcess::NotRunning) {
        // The signals are cut before the kill, since waitForFinished() would otherwise deliver
        // finished() and a job in its destructor would still report a result.
        m_process.disconnect(this);
        m_process.kill();
        m_process.waitForFinished(2000);
        // Set only for FfmpegOutput::WorkFile, so the partial file of a Direct run stays where it
        // is.
        if (!m_workFile.isEmpty()) {
            QFile::remove(m_workFile);
        }
    }
}

void FfmpegJob::start()
{
    if (m_finished || m_process.state() != QProcess::NotRunning) {
        return; // cancelled before it started, or started already
    }
    // Order matters from here on: FFmpeg applies an option to the next file named after it, so the
    // list runs shared flags, inputs, output limit, output.
    QStringList arguments{QStringLiteral("-hide_banner"), QStringLiteral("-nostats"), QStringLiteral("-y")};
    if (!m_request.feedsStandardInput) {
        arguments.prepend(QStringLiteral("-nostdin"));
    }
    if (m_request.output != FfmpegOutput::StandardOutput) {
        arguments << QStringLiteral("-progress") << QStringLiteral("pipe:1");
    }
    arguments << ffmpeg_inputs::pinned(m_request.arguments);
    // After the inputs and before the output name, "-t" limits what is written rather than what is
    // read.
    if (m_request.inputSeconds && m_request.output != FfmpegOutput::None) {
        arguments << QStringLiteral("-t")
                  << QString::number(ffmpeg_inputs::decodeSecondsFor(*m_request.inputSeconds), 'f', 3);
    }

    switch (m_request.output) {
    case FfmpegOutput::WorkFile:
    case FfmpegOutput::Direct: {
        const QString written = m_request.output == FfmpegOutput::WorkFile ? ffmpeg_files::workPath(m_request.outputPath)
                                                                            : m_request.outputPath;
        const std::optional<QString> argument = ffmpeg_files::argument(written);
        if (!argument) {
            logLine(logTag, QStringLiteral("%1: the output cannot be named to FFmpeg").arg(m_request.id));
            // The default result already says NotStarted with exit code -1. finished() is emitted
            // inside start() here, so a caller has to check isFinished() before it waits for the
            // signal.
            finish(FfmpegResult{});
            return;
        }
        if (m_request.output == FfmpegOutput::WorkFile) {
            m_workFile = written;
            QFile::remove(m_workFile); // a stale work file of an earlier run that died
        }
        arguments << *argument;
        break;
    }
    case FfmpegOutput::StandardOutput:
        arguments << QStringLiteral("pipe:1");
        break;
    case FfmpegOutput::None:
        break;
    }

    m_arguments = arguments;
    // The clock starts before the launch, so a slow start counts against the limit too.
    if (m_request.timeout) {
        m_timeout.start(*m_request.timeout);
    }
    m_process.setProgram(m_program);
    m_process.setArguments(m_arguments);
    m_process.start(m_request.feedsStandardInput ? QIODevice::ReadWrite : QIODevice::ReadOnly);
}

void FfmpegJob::writeInput(const QByteArray &bytes)
{
    if (m_finished || m_inputClosed || !m_request.feedsStandardInput || m_process.state() == QProcess::NotRunning) {
        return;
    }
    // write() only queues the bytes. The accepted count is added up so that inputBytesTaken() can
    // subtract the queue: 10000 written with 4000 still waiting gives 6000.
    const qint64 written = m_process.write(bytes);
    if (written > 0) {
        m_inputWritten += written;
    }
}

qint64 FfmpegJob::inputBytesTaken() const
{
    return std::max<qint64>(0, m_inputWritten - m_process.bytesToWrite());
}

void FfmpegJob::closeInput()
{
    if (m_inputClosed) {
        return;
    }
    m_inputClosed = true;
    if (m_process.state() != QProcess::NotRunning) {
        // Qt closes the channel only once the queued bytes are written, so the end of the input is
        // not cut off.
        m_process.closeWriteChannel();
    }
}

void FfmpegJob::cancel()
{
    stopWith(FfmpegOutcome::Cancelled);
}

void FfmpegJob::stopWith(FfmpegOutcome outcome)
{
    // The first reason wins: a cancel() that comes after the timeout has fired still ends as
    // TimedOut.
    if (m_finished || m_stopReason) {
        return;
    }
    m_stopReason = outcome;
    // Without a process no finished() will come from QProcess, so the job ends here. Otherwise the
    // kill is reported later, through onProcessFinished().
    if (m_process.state() == QProcess::NotRunning) {
        FfmpegResult result;
        result.outcome = outcome;
        finish(result);
        return;
    }
    m_process.kill();
}

void FfmpegJob::readStandardOutput()
{
    const QByteArray bytes = m_process.readAllStandardOutput();
    if (m_request.output == FfmpegOutput::StandardOutput) {
        // Once a stop is asked for, the pipe is still emptied but the bytes are dropped.
        if (!m_stopReason) {
            Q_EMIT outputAvailable(bytes);
        }
        return;
    }
    // A read can end in the middle of a line, so the rest waits for the next one: "out_time_us=15"
    // and then "00000" with its newline together give 1500000, reported as 1.5 seconds.
    m_progressBuffer += bytes;
    qsizetype newline;
    while ((newline = m_progressBuffer.indexOf('\n')) >= 0) {
        handleProgressLine(m_progressBuffer.left(newline).trimmed());
        m_progressBuffer.remove(0, newline + 1);
    }
}

void FfmpegJob::handleProgressLine(const QByteArray &line)
{
    static const QByteArray key("out_time_us=");
    if (!line.startsWith(key)) {
        return;
    }
    bool ok = false;
    const qint64 microseconds = line.mid(key.size()).toLongLong(&ok);
    // A value that is not a number, such as "N/A", or is below zero is skipped, and the listener
    // keeps its last position.
    if (ok && microseconds >= 0) {
        Q_EMIT progressed(double(microseconds) / 1e6);
    }
}

void FfmpegJob::readStandardError()
{
    m_log += m_process.readAllStandardError();
    // Drops the oldest bytes: a log 100 bytes over the limit loses its first 100.
    if (m_log.size() > maxLogBytes) {
        m_log.remove(0, m_log.size() - maxLogBytes);
    }
}

void FfmpegJob::onProcessError(QProcess::ProcessError error)
{
    if (error != QProcess::FailedToStart || m_finished) {
        return; // crashes and kills arrive through finished()
    }
    logLine(logTag, QStringLiteral("%1: %2 could not be started").arg(m_request.id, m_program));
    FfmpegResult result;
    // A job stopped while the program was still starting reports that stop, not NotStarted.
    result.outcome = m_stopReason.value_or(FfmpegOutcome::NotStarted);
    finish(result);
}

void FfmpegJob::onProcessFinished(int exitCode, QProcess::ExitStatus status)
{
    // Bytes may still be waiting in the pipes when the process ends. They are read first, because
    // the outcome below depends on the log and nothing may be emitted after finished().
    readStandardOutput();
    readStandardError();

    FfmpegResult result;
    result.exitCode = status == QProcess::NormalExit ? exitCode : -1;
    // Checked before the exit status, since a killed process looks like a crash and would count as
    // Failed. A run that ends well just after a stop was asked for also counts as stopped, and its
    // work file is removed.
    if (m_stopReason) {
        result.outcome = *m_stopReason;
    } else if (status != QProcess::NormalExit || exitCode != 0) {
        result.outcome = ffmpeg_inputs::logRefusedInput(QString::fromUtf8(m_log)) ? FfmpegOutcome::RefusedInput
                                                                                   : FfmpegOutcome::Failed;
    } else {
        result.outcome = FfmpegOutcome::Completed;
    }

    if (m_request.output == FfmpegOutput::WorkFile) {
        if (result.outcome == FfmpegOutcome::Completed) {
            if (ffmpeg_files::publish(m_workFile, m_request.outputPath)) {
                result.outputPath = m_request.outputPath;
            } else {
                result.outcome = FfmpegOutcome::EmptyOutput;
            }
        } else {
            QFile::remove(m_workFile);
        }
    } else if (m_request.output == FfmpegOutput::Direct && result.outcome == FfmpegOutcome::Completed) {
        // A Direct file is already in its place, so only its size is checked; a missing file has
        // size 0 as well.
        if (QFile(m_request.outputPath).size() > 0) {
            result.outputPath = m_request.outputPath;
        } else {
            result.outcome = FfmpegOutcome::EmptyOutput;
        }
    }
    finish(result);
}

void FfmpegJob::finish(FfmpegResult result)
{
    if (m_finished) {
        return;
    }
    m_finished = true;
    m_timeout.stop();
    result.log = QString::fromUtf8(m_log);
    m_result = result;
    if (!result.completed()) {
        logLine(logTag, QStringLiteral("%1: %2").arg(m_request.id, result.describe()));
    }
    // Emitted last, when isFinished() and result() already give their final answers to the
    // receivers.
    Q_EMIT finished(m_result);
}

} // namespace corvella
