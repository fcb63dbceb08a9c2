/*
 * Turns one audio file into timed utterances and reports progress window by window. A short
 * readable text file is taken as the spoken words themselves; anything else is probed first, and
 * then either a script supplies the result of each window or FFmpeg streams PCM into a decoder
 * that belongs to the calling thread. The window total is fixed from the probed length before any
 * decoding, and both paths count up to it. The shared cancel flag is polled along the way, and a
 * run that sees it set ends as cancelled.
 */
#include "speech/audio_transcriber.h"

#include "ffmpeg/ffmpeg_files.h"
#include "ffmpeg/ffmpeg_inputs.h"
#include "ffmpeg/ffmpeg_runner.h"
#include "speech/recogniser_script.h"

#include <QFile>
#include <QJsonArray>
#include <QStringDecoder>
#include <QThread>

#include <cmath>
#include <map>
#include <memory>

namespace corvella::backend {
namespace {

using Kind = TranscriptionOutcome::Kind;

// This worker thread's decoder for the model, loaded the first time the thread needs it.
SpeechDecoder &workerDecoder(const SpeechModel &model)
{
    // One decoder per thread and model, so no lock is needed. A decoder stays in the map even if
    // its model did not load, which is why runDecoder asks isLoaded() on each run.
    thread_local std::map<QString, std::unique_ptr<SpeechDecoder>> decoders;
    auto &decoder = decoders[model.acousticModel + QLatin1Char('|') + model.languageModel + QLatin1Char('|') + model.dictionary];
    if (!decoder)
        decoder = std::make_unique<SpeechDecoder>(model);
    return *decoder;
}

// A probe without a "streams" array reads as an empty one and gives false; a video with a sound
// track passes.
bool hasAudioStream(const QJsonObject &probe)
{
    const QJsonArray streams = probe.value(QStringLiteral("streams")).toArray();
    return std::any_of(streams.begin(), streams.end(), [](const QJsonValue &stream) {
        return stream.toObject().value(QStringLiteral("codec_type")).toString() == QLatin1String("audio");
    });
}

// The outcome carries no utterances and a window count of 0; runDecoder fills in the count when
// decoding breaks off part way.
TranscriptionOutcome badAudio(const QString &detail)
{
    TranscriptionOutcome outcome;
    outcome.kind = Kind::BadAudio;
    outcome.detail = detail;
    return outcome;
}

// Tests of the app choose what was "said" by sending a short UTF-8 text instead of audio; real audio is
// never readable text (its headers hold control bytes).
std::optional<QString> typedSpeech(const QString &path)
{
    constexpr qint64 kLongestText = 64 * 1024;
    QFile file(path);
    if (file.size() > kLongestText || !file.open(QIODevice::ReadOnly))
        return std::nullopt;
    // Stateless makes a UTF-8 sequence cut off at the end of the file count as an error instead of
    // being held back for more input.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = decoder.decode(file.readAll());
    // The decoder's error state means something only after the text has been converted, so this
    // follows the line above. Newline is the one control character let through; a tab or carriage
    // return sends the file on to the probe.
    const bool readable = !decoder.hasError() && std::none_of(text.begin(), text.end(), [](QChar c) {
        return c.category() == QChar::Other_Control && c != QLatin1Char('\n');
    });
    if (!readable || text.trimmed().isEmpty())
        return std::nullopt;
    return text.trimmed();
}

} // namespace

QString TranscriptionOutcome::transcript() const
{
    QStringList texts;
    for (const Utterance &utterance : utterances) {
        // Blank utterances are skipped so that the join leaves no doubled spaces.
        if (!utterance.text.trimmed().isEmpty())
            texts << utterance.text.trimmed();
    }
    return texts.join(QLatin1Char(' '));
}

int AudioTranscriber::windowsFor(double seconds)
{
    // Written as a negation so that NaN, like zero and negative lengths, also gives one window.
    if (!(seconds > 0))
        return 1;
    // 60.5 s gives 60 / 60 = 1 window, 61 s gives 60.5 / 60, rounded up to 2, and 0.3 s would give
    // 0 but for the minimum of 1.
    return std::max(1, int(std::ceil((seconds - 0.5) / kWindowSeconds)));
}

TranscriptionOutcome AudioTranscriber::run(const QString &path, const QString &runId, const std::atomic_bool &cancelled,
                                           const TranscriptionProgress &progress) const
{
    // Typed text reports the same progress as audio of one window, so callers see started and
    // windowDone here too. Files refused below return before started is called.
    if (const std::optional<QString> typed = typedSpeech(path)) {
        TranscriptionOutcome outcome;
        outcome.kind = Kind::Completed;
        outcome.windows = 1;
        outcome.utterances.append(Utterance{0, 0, *typed});
        if (progress.started)
            progress.started(1);
        if (progress.windowDone)
            progress.windowDone(1);
        return outcome;
    }
    const FfmpegProbe probe = m_runner->inspectHere(path);
    if (probe.refused())
        return badAudio(QStringLiteral("the file is a playlist or script that names other media, which is not read"));
    if (!probe.probed() || !hasAudioStream(*probe.description))
        return badAudio(QStringLiteral("the file does not probe as audio"));
    // A missing duration becomes 0, which windowsFor counts as one window and runDecoder replaces
    // with its longest unmeasured length.
    const double seconds = FfmpegRunner::durationSeconds(*probe.description).value_or(0.0);
    const int windows = windowsFor(seconds);
    if (progress.started)
        progress.started(windows);
    if (m_script && m_script->isActive())
        return runScripted(seconds, windows, cancelled, progress);
    return runDecoder(path, runId, seconds, windows, cancelled, progress);
}

TranscriptionOutcome AudioTranscriber::runScripted(double seconds, int windows, const std::atomic_bool &cancelled,
                                                   const TranscriptionProgress &progress) const
{
    TranscriptionOutcome outcome;
    const qint64 lengthMs = qint64(seconds * 1000);
    for (int window = 0; window < windows; ++window) {
        const ScriptedWindow scripted = m_script->take();
        // Sleeps in steps of at most 20 ms so that a cancel is noticed during a long delay; 50 ms
        // is slept as 20, 20 and 10.
        for (int waited = 0; waited < scripted.delayMs && !cancelled; waited += 20)
            QThread::msleep(std::min(20, scripted.delayMs - waited));
        if (cancelled) {
            outcome.kind = Kind::Cancelled;
            return outcome;
        }
        // A scripted failure keeps the utterances and the window count of the windows before it.
        if (!scripted.failure.isEmpty()) {
            outcome.kind = Kind::Failed;
            outcome.detail = scripted.failure;
            return outcome;
        }
        if (!scripted.text.trimmed().isEmpty()) {
            const qint64 start = qint64(window) * kWindowSeconds * 1000;
            // The end is cut to the audio's length: in 90 s of audio the second window runs from
            // 60000 to 90000 ms. With an unknown length of 0 the outer max keeps the end from
            // falling before the start.
            outcome.utterances.append(Utterance{start, std::max(start, std::min(lengthMs, start + kWindowSeconds * 1000)),
                                                scripted.text.trimmed()});
        }
        outcome.windows = window + 1;
        if (progress.windowDone)
            progress.windowDone(outcome.windows);
    }
    outcome.kind = cancelled ? Kind::Cancelled : Kind::Completed;
    return outcome;
}

TranscriptionOutcome AudioTranscriber::runDecoder(const QString &path, const QString &runId, double seconds, int windows,
                                                  const std::atomic_bool &cancelled, const TranscriptionProgress &progress) const
{
    SpeechDecoder &decoder = workerDecoder(m_model);
    // The outcome's kind is left at its default, Failed, since the fault lies with the model and
    // not with the audio.
    if (!decoder.isLoaded()) {
        TranscriptionOutcome outcome;
        outcome.detail = QStringLiteral("the speech model is not available");
        return outcome;
    }
    const std::optional<QString> input = ffmpeg_files::argument(path);
    if (!input)
        return badAudio(QStringLiteral("the file cannot be named to the decoder"));

    FfmpegRequest request;
    request.id = runId;
    // Takes the first audio stream only and writes it to standard output as headerless 16-bit
    // little-endian mono, the sample form that onOutput reads and feed() takes.
    request.arguments = {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-i"), *input,
                         QStringLiteral("-map"), QStringLiteral("0:a:0"), QStringLiteral("-ac"), QStringLiteral("1"),
                         QStringLiteral("-ar"), QString::number(SpeechDecoder::kSampleRate), QStringLiteral("-f"),
                         QStringLiteral("s16le"), QStringLiteral("-acodec"), QStringLiteral("pcm_s16le")};
    request.output = FfmpegOutput::StandardOutput;
    // A header that claims less than the file holds cannot keep a worker busy: the decode ends at the probed
    // length and a margin, and within a wall-clock limit. A stream without a length in its header (as a
    // browser's recorder writes) is taken to be as long as the longest recording the app makes.
    const double bound = seconds > 0 ? seconds : kLongestUnmeasuredSeconds;
    request.inputSeconds = bound;
    request.timeout = ffmpeg_inputs::decodeTimeLimitFor(bound);

    TranscriptionOutcome outcome;
    const qint64 samplesPerWindow = qint64(kWindowSeconds) * SpeechDecoder::kSampleRate;
    qint64 samples = 0;
    QByteArray pending;
    bool stopped = false;
    decoder.begin();
    auto onOutput = [&](const QByteArray &bytes) {
        if (stopped)
            return;
        pending += bytes;
        // A block of output may end in the middle of a two-byte sample. Of 5 pending bytes, 2
        // samples are fed and the fifth byte waits for the next block.
        const qsizetype whole = pending.size() / 2;
        const auto *pcm = reinterpret_cast<const std::int16_t *>(pending.constData());
        qsizetype fed = 0;
        while (fed < whole) {
            // Feed up to the next window boundary, so each window is counted when its audio is decoded.
            const qint64 toBoundary = samplesPerWindow - samples % samplesPerWindow;
            const qsizetype piece = qsizetype(std::min<qint64>(toBoundary, whole - fed));
            decoder.feed(pcm + fed, piece, &outcome.utterances);
            fed += piece;
            samples += piece;
            // The last window is never counted here, only after the decoder has ended. For 150 s,
            // which is 3 windows, the boundaries at 60 s and 120 s report 1 and 2; audio running
            // past its probed length cannot push the count over the total.
            if (samples % samplesPerWindow == 0 && outcome.windows < windows - 1) {
                outcome.windows += 1;
                if (progress.windowDone)
                    progress.windowDone(outcome.windows);
            }
            if (cancelled) {
                // Output that still arrives after the cancel is dropped by the check at the top of
                // the callback.
                stopped = true;
                m_runner->cancel(runId);
                break;
            }
        }
        pending.remove(0, fed * 2);
    };
    const FfmpegResult result = m_runner->runHere(request, onOutput);
    QList<Utterance> last;
    // Ends the utterance run begun above whatever the result was, because this thread's decoder is
    // used again for the next file. Its closing utterances are added only if the run succeeds.
    decoder.end(&last);
    // Checked before the FFmpeg result, so that a run stopped on purpose is not reported as bad
    // audio.
    if (stopped || cancelled) {
        outcome.kind = Kind::Cancelled;
        return outcome;
    }
    if (!result.completed()) {
        TranscriptionOutcome failed = badAudio(QStringLiteral("the audio could not be decoded: %1").arg(result.describe()));
        failed.windows = outcome.windows;
        return failed;
    }
    outcome.utterances.append(last);
    outcome.windows = windows;
    if (progress.windowDone)
        progress.windowDone(outcome.windows);
    outcome.kind = Kind::Completed;
    return outcome;
}

} // namespace corvella::backend
