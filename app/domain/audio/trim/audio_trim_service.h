#pragma once

#include "ffmpeg/ffmpeg_runner.h"
#include "providers/provider.h"

#include <QString>
#include <QStringList>

#include <QCoro/QCoroTask>

namespace corvella {

// Cuts a stretch out of an audio file without re-encoding it (FFmpeg's stream copy): the trimmed copy of a
// stored recording, or an import trimmed before upload. The copy is written to a work file and replaces the
// output only when complete, so a failed trim leaves an earlier trimmed copy as it was. Never throws.
class AudioTrimService
{
public:
    explicit AudioTrimService(const FfmpegRunner &runner);
    AudioTrimService(const AudioTrimService &) = delete;
    AudioTrimService &operator=(const AudioTrimService &) = delete;

    // True when `output` now holds `source` from startMs to endMs.
    QCoro::Task<bool> trim(QString source, QString output, qint64 startMs, qint64 endMs);

    // Removes a trimmed copy when it exists.
    void deleteTrimmed(const QString &path);

    // The FFmpeg arguments of a trim before its output: the bounds as input options, then a stream copy.
    static QStringList trimArguments(const QString &sourceArgument, qint64 startMs, qint64 endMs);
    // Milliseconds as seconds with exactly three decimals ("1.500").
    static QString secondsText(qint64 milliseconds);

private:
    const FfmpegRunner &m_runner;
};

// The app's one AudioTrimService.
extern const Provider<AudioTrimService> audioTrimServiceProvider;

} // namespace corvella
