#pragma once

#include "ffmpeg/ffmpeg_runner.h"
#include "speech/audio_transcriber.h"
#include "speech/recogniser_script.h"

#include <QHash>
#include <QJsonObject>
#include <QObject>

#include <atomic>
#include <functional>
#include <memory>

namespace corvella::backend {

struct BackendContext;
class ChildProcessPool;

// Runs speech recognition off the event loop: the workers of the server's child-process pool, each keeping
// its own decoder, decode audio files; results and job progress come back to the event loop, which alone
// writes rows.
//
// A job (a row of transcription_jobs with its stored request) goes processing -> transcribing (counts after
// each window) -> refining -> completed, the note written in the same transaction as "completed"; or to
// error with error_message and error_detail. A cancelled row stops its job at the next window and nothing
// more is written. Jobs left running by a stop run again from the start when the server starts.
class TranscriptionJobs : public QObject
{
    Q_OBJECT

public:
    TranscriptionJobs(BackendContext *context, SpeechModel model, ChildProcessPool &workers, QObject *parent = nullptr);
    ~TranscriptionJobs() override;

    RecogniserScript &script() { return m_script; }
    // Where audio received in a request is written while it is decoded; emptied at start.
    QString workFolder() const;

    // Transcribes a file on a worker; done runs on the event loop afterwards (not when this object is gone).
    // False, and done never runs, when the pool's queue is full.
    bool transcribe(const QString &path, std::function<void(const TranscriptionOutcome &)> done);

    // Starts the stored job on a worker.
    void start(const QString &jobId);
    // Tells a running job to stop at its next window (its row says "cancelled" already).
    void cancel(const QString &jobId);
    // Runs again every job a stop cut off.
    void resumeUnfinished();

    // The user-facing text and the detail for a transcription that gave no note.
    static QString failureMessage(const TranscriptionOutcome &outcome);
    static QString failureDetail(const TranscriptionOutcome &outcome);

private:
    void onStarted(const QString &jobId, int totalWindows);
    void onWindowDone(const QString &jobId, int doneWindows);
    void onFinished(const QString &jobId, const TranscriptionOutcome &outcome);
    // The job's row, when it is still running (not cancelled, finished or gone).
    std::optional<qint64> runningRow(const QString &jobId);
    void failJob(qint64 rowid, const QString &message, const QString &detail);

    BackendContext *m_context;
    SpeechModel m_model;
    FfmpegRunner m_runner;
    RecogniserScript m_script;
    ChildProcessPool &m_workers;
    QHash<QString, std::shared_ptr<std::atomic_bool>> m_cancelFlags;
};

} // namespace corvella::backend
