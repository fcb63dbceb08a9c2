#pragma once

#include "ffmpeg/ffmpeg_request.h"

#include <QObject>
#include <QProcess>
#include <QTimer>

#include <functional>

namespace corvella {

// One running FFmpeg process. Lives in the thread that made it and reports through signals there; start()
// once, then finished() comes exactly once (also when the program cannot start).
class FfmpegJob : public QObject
{
    Q_OBJECT

public:
    // onDestroying runs first thing in the destructor (the runner takes the job out of its list there).
    FfmpegJob(QString program, FfmpegRequest request, std::function<void()> onDestroying = {},
              QObject *parent = nullptr);
    ~FfmpegJob() override;

    const FfmpegRequest &request() const { return m_request; }
    bool isFinished() const { return m_finished; }
    const FfmpegResult &result() const { return m_result; }

    // The full argument list handed to the program (after start()).
    QStringList commandArguments() const { return m_arguments; }

    // Starts the program; does nothing once started or finished (a job cancelled before it starts never runs).
    void start();
    // Feeds standard input (requests with feedsStandardInput). Writes after closeInput() are dropped.
    void writeInput(const QByteArray &bytes);
    // The bytes of standard input the program has taken so far: what was written, less what still waits in
    // the pipe's buffer on this side.
    qint64 inputBytesTaken() const;
    // Ends standard input; an encoder then completes its file and exits.
    void closeInput();
    // Stops the run; finished() reports Cancelled. Nothing happens once finished.
    void cancel();

Q_SIGNALS:
    // Seconds of media processed so far, from FFmpeg's progress lines ("out_time_us").
    void progressed(double processedSeconds);
    // Bytes on standard output (FfmpegOutput::StandardOutput only).
    void outputAvailable(const QByteArray &bytes);
    void finished(const corvella::FfmpegResult &result);

private:
    void readStandardOutput();
    void readStandardError();
    void onProcessFinished(int exitCode, QProcess::ExitStatus status);
    void onProcessError(QProcess::ProcessError error);
    void stopWith(FfmpegOutcome outcome);
    void finish(FfmpegResult result);
    void handleProgressLine(const QByteArray &line);

    QString m_program;
    std::function<void()> m_onDestroying;
    FfmpegRequest m_request;
    QStringList m_arguments;
    QString m_workFile;
    QProcess m_process;
    QTimer m_timeout;
    QByteArray m_progressBuffer;
    QByteArray m_log;
    std::optional<FfmpegOutcome> m_stopReason;
    qint64 m_inputWritten = 0;
    bool m_inputClosed = false;
    bool m_finished = false;
    FfmpegResult m_result;
};

} // namespace corvella
