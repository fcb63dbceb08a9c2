#pragma once

#include "domain/audio/waveform/waveform_peaks.h"
#include "ffmpeg/ffmpeg_runner.h"

#include <QHash>
#include <QObject>
#include <QString>

#include <QCoro/QCoroTask>

#include <functional>
#include <memory>
#include <optional>

namespace corvella {

// Decodes the audio file to 8 kHz mono PCM in the private temporary folder and computes its peaks; touches no
// cache. None (and a log line) when the file cannot be decoded.
QCoro::Task<std::optional<WaveformPeaks>> extractPeaks(const FfmpegRunner &runner, QString audioPath,
                                                       QString temporaryFolder);

// The waveform peaks of notes' recordings, kept per note in "<documents>/note_waveforms/<noteId>.peaks.json".
// Decoding a whole recording is costly, so requests for a note whose peaks are being made wait for that one
// generation. Whoever changes a note's audio calls invalidate(); a generation running at that moment still
// answers its callers but no longer writes its file, since its peaks are of the old audio.
class WaveformCache : public QObject
{
    Q_OBJECT

public:
    // A folder of the app; may throw when it cannot be made.
    using FolderSource = std::function<QString()>;

    WaveformCache(const FfmpegRunner &runner, FolderSource documentsFolder, FolderSource temporaryFolder,
                  QObject *parent = nullptr);
    ~WaveformCache() override;

    // The cached peaks of the note, or those of the file at audioPath. None when the note id is not a UUID (it
    // names a file), the file is missing or cannot be decoded.
    QCoro::Task<std::optional<WaveformPeaks>> getOrGenerate(QString audioPath, QString noteId);

    // Forgets the note's peaks (and any picture of them).
    void invalidate(const QString &noteId);

    // The file that holds the note's peaks; empty when the documents folder cannot be made.
    QString peaksFilePath(const QString &noteId) const;

Q_SIGNALS:
    // The note's audio changed: whoever shows its peaks asks again.
    void invalidated(const QString &noteId);

private:
    struct Generation;

    std::optional<WaveformPeaks> readCached(const QString &noteId);
    QCoro::Task<std::optional<WaveformPeaks>> generate(QString audioPath, QString noteId, quint64 audioRevision);
    QString folder() const;

    const FfmpegRunner &m_runner;
    FolderSource m_documentsFolder;
    FolderSource m_temporaryFolder;
    QHash<QString, std::shared_ptr<Generation>> m_generations;
    // Raised by invalidate(); a generation writes its file only when the note's count is what it was when it
    // started.
    QHash<QString, quint64> m_audioRevisions;
};

} // namespace corvella
