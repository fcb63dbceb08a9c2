#pragma once

#include "core/services/app_config.h"
#include "domain/audio/enhance/audio_checks.h"
#include "domain/audio/enhance/enhance_chains.h"
#include "domain/audio/enhance/import_shrink_rules.h"
#include "ffmpeg/ffmpeg_runner.h"

#include <QString>

#include <QCoro/QCoroTask>

#include <functional>
#include <optional>

namespace corvella {

// The single-file FFmpeg jobs on audio: clean-up before transcription, the playback copy of a voice memo, the
// playground's chains, the loudness check, the probe and the shrinking of an import. Nothing here throws: a
// failure is logged and answered with none (or `ok` from the check), so the caller falls back to the file it
// has. Every output is written to a work file and appears under its name only when complete; an output
// belongs to the caller, who removes it with dispose().
class AudioEnhanceService
{
public:
    // Fraction done, 0 to 0.99; the job's end is its result.
    using Progress = std::function<void(double fraction)>;
    // Asked on every progress report of a shrink; true stops it.
    using CancelQuery = std::function<bool()>;
    // The remote configuration at the moment a job is built.
    using ConfigSource = std::function<AppConfig()>;
    // The app's private temporary folder; may throw when it cannot be made.
    using FolderSource = std::function<QString()>;

    // Every job of the service carries this id, so that cancelActive() stops them and nothing else the runner
    // is doing (a recording's encoder above all).
    static inline const QString kJobId = QStringLiteral("AudioEnhance");

    AudioEnhanceService(const FfmpegRunner &runner, ConfigSource config, FolderSource temporaryFolder);
    AudioEnhanceService(const AudioEnhanceService &) = delete;
    AudioEnhanceService &operator=(const AudioEnhanceService &) = delete;

    // "<base>.enh.m4a" for a short recording sent inline.
    QCoro::Task<std::optional<QString>> enhance(QString inputPath, bool tabletop);
    // "<base>.enh.mp3" for a recording sent as a server job; progress against the output's expected length.
    QCoro::Task<std::optional<QString>> enhanceToMp3(QString inputPath, Progress onProgress, bool tabletop,
                                                     double sourceSeconds);
    // "<base>.enh.m4a" of one chunk.
    QCoro::Task<std::optional<QString>> enhanceForChunk(QString inputPath);
    // "<base>.playback.mp3", the copy of a voice memo the player plays.
    QCoro::Task<std::optional<QString>> enhanceForPlayback(QString inputPath, Progress onProgress,
                                                           double sourceSeconds);
    // "<base>.enh.mp3" through the playground's chain (only re-encoded when every switch is off).
    QCoro::Task<std::optional<QString>> enhanceWithOverride(QString inputPath, EnhanceConfigOverride settings);

    // Whether the recording holds speech loud enough to transcribe. A check that cannot run says `ok`: it never
    // blocks an upload or a transcription.
    QCoro::Task<ValidationVerdict> validate(QString path);

    QCoro::Task<std::optional<AudioProbe>> probe(QString path);

    // A mono 16 kHz MP3 of the first audio stream at `kbps`, in the private temporary folder; none when it
    // fails, is cancelled, times out, or would not save a fifth of the upload.
    QCoro::Task<std::optional<QString>> shrinkImportForUpload(QString inputPath, int kbps, Progress onProgress,
                                                              CancelQuery shouldCancel, double sourceSeconds);

    static qint64 estimatedImportUploadBytes(qint64 bytes, const AppConfig &config, double durationSeconds)
    {
        return import_shrink::estimatedUploadBytes(bytes, config, durationSeconds);
    }

    // Stops every running job of this service.
    void cancelActive();
    // Removes an output the caller is done with.
    void dispose(const QString &path);

    // The output of an input: its name up to the last dot, then the suffix and the extension
    // ("/a/rec_1.m4a", "playback", "mp3" -> "/a/rec_1.playback.mp3").
    static QString outputPathFor(const QString &inputPath, const QString &suffix, const QString &extension);

private:
    enum class Format { m4a, mp3 };
    struct Job
    {
        QString chain;
        Format format = Format::m4a;
        QString tag;
        QString outputSuffix = QStringLiteral("enh");
        Progress onProgress;
        double expectedOutputSeconds = 0;
    };

    QCoro::Task<std::optional<QString>> run(QString inputPath, Job job);

    const FfmpegRunner &m_runner;
    ConfigSource m_config;
    FolderSource m_temporaryFolder;
};

} // namespace corvella
