#pragma once

#include "speech/speech_decoder.h"

#include <QList>
#include <QString>

#include <atomic>
#include <functional>

namespace corvella {
class FfmpegRunner;
}

namespace corvella::backend {

class RecogniserScript;

// How one audio file's transcription ended.
struct TranscriptionOutcome {
    enum class Kind { Completed, Cancelled, BadAudio, Failed };
    Kind kind = Kind::Failed;
    QList<Utterance> utterances;
    int windows = 0;
    QString detail; // what went wrong, for the job row's error_detail; never a path of this machine

    // The utterances joined by spaces; empty when nothing was said.
    QString transcript() const;
};

// Progress of one run, called on the worker thread.
struct TranscriptionProgress {
    std::function<void(int totalWindows)> started;  // after probing
    std::function<void(int doneWindows)> windowDone; // after each window
};

// Transcribes an audio file on the calling worker thread: probes it (a playlist or script that names other
// files is refused as bad audio, and nothing it names is opened), has FFmpeg stream it as 16 kHz mono PCM into
// this thread's decoder (loaded on first use and kept), up to the probed length and a margin, and counts
// windows of windowSeconds.
// The cancel flag is read after each window and while FFmpeg streams; a cancelled run stops there.
class AudioTranscriber
{
public:
    static constexpr int kWindowSeconds = 60;
    // The length a decode of a file whose header gives none may run to.
    static constexpr double kLongestUnmeasuredSeconds = 4 * 3600;

    AudioTranscriber(const FfmpegRunner *runner, SpeechModel model, RecogniserScript *script)
        : m_runner(runner), m_model(std::move(model)), m_script(script)
    {
    }

    TranscriptionOutcome run(const QString &path, const QString &runId, const std::atomic_bool &cancelled,
                             const TranscriptionProgress &progress = {}) const;

    // Windows in audio of this length: a last piece under half a second joins the window before.
    static int windowsFor(double seconds);

private:
    TranscriptionOutcome runScripted(double seconds, int windows, const std::atomic_bool &cancelled,
                                     const TranscriptionProgress &progress) const;
    TranscriptionOutcome runDecoder(const QString &path, const QString &runId, double seconds, int windows,
                                    const std::atomic_bool &cancelled, const TranscriptionProgress &progress) const;

    const FfmpegRunner *m_runner;
    SpeechModel m_model;
    RecogniserScript *m_script;
};

} // namespace corvella::backend
