#include "domain/audio/waveform/waveform_cache.h"

#include "core/errors/log_safe_text.h"
#include "core/sync/pending_text_notes.h"
#include "ffmpeg/ffmpeg_files.h"
#include "logging/exception_text.h"
#include "logging/log.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFuture>
#include <QPointer>
#include <QPromise>
#include <QSaveFile>
#include <QTemporaryFile>
#include <QtConcurrent/QtConcurrentRun>

#include <QCoro/QCoroFuture>

#include <algorithm>

namespace corvella {

namespace {

const QString kCacheTag = QStringLiteral("WaveformCache");
const QString kPeaksTag = QStringLiteral("WaveformPeaks");
const QString kFolderName = QStringLiteral("note_waveforms");

// The start of FFmpeg's log, where it names what it could not read; "null" when it said nothing.
QString excerptOrNull(const QString &log)
{
    const QString excerpt = logExcerpt(log, 8, LogEnd::first);
    return excerpt.isEmpty() ? QStringLiteral("null") : excerpt;
}

QString extensionOf(const QString &path)
{
    const QString name = QFileInfo(path).fileName();
    const qsizetype dot = name.lastIndexOf(u'.');
    return dot >= 0 ? name.mid(dot + 1) : QStringLiteral("?");
}

// A fresh file of this process alone in the folder, for FFmpeg to replace with the PCM.
std::optional<QString> reservePcmFile(const QString &folder)
{
    QTemporaryFile file(folder + QStringLiteral("/waveform_XXXXXX.pcm"));
    file.setAutoRemove(false);
    if (!file.open())
        return std::nullopt;
    return file.fileName();
}

} // namespace

// The peaks of a decoded PCM file, or the text of what went wrong.
struct BucketedPcm
{
    QList<double> peaks;
    QString error;
};

// A recording of an hour is 57 MB of PCM: it is read away from the event loop.
QFuture<BucketedPcm> bucketInBackground(const QString &pcmPath, qint64 size)
{
    return QtConcurrent::run([pcmPath, size] {
        try {
            return BucketedPcm{bucketPeaksFromFile(pcmPath, size), QString()};
        } catch (...) {
            return BucketedPcm{{}, currentExceptionText()};
        }
    });
}

std::optional<WaveformPeaks> peaksOf(const BucketedPcm &bucketed, const QString &audioPath, qint64 size)
{
    if (!bucketed.error.isEmpty()) {
        logLine(kPeaksTag, QStringLiteral("exception: ") + logSafeText(bucketed.error));
        return std::nullopt;
    }
    const double loudest = *std::max_element(bucketed.peaks.cbegin(), bucketed.peaks.cend());
    logLine(kPeaksTag, QStringLiteral("ext=%1 pcm=%2B maxPeak=%3").arg(extensionOf(audioPath)).arg(size).arg(loudest, 0, 'f', 3));
    return WaveformPeaks{bucketed.peaks, WaveformPeaks::kCurrentVersion};
}

QCoro::Task<std::optional<WaveformPeaks>> extractPeaks(const FfmpegRunner &runner, QString audioPath,
                                                       QString temporaryFolder)
{
    const std::optional<QString> input = ffmpeg_files::argument(audioPath);
    const QString pcmPath = reservePcmFile(temporaryFolder).value_or(QString());
    if (!input || pcmPath.isEmpty()) {
        logLine(kPeaksTag, QStringLiteral("exception: no PCM file for ") + logSafeText(audioPath));
        if (!pcmPath.isEmpty())
            QFile::remove(pcmPath);
        co_return std::nullopt;
    }

    FfmpegRequest request;
    request.id = kPeaksTag;
    request.arguments = {QStringLiteral("-i"), *input,        QStringLiteral("-ac"), QStringLiteral("1"),
                         QStringLiteral("-ar"), QStringLiteral("8000"), QStringLiteral("-f"), QStringLiteral("s16le")};
    request.output = FfmpegOutput::WorkFile;
    request.outputPath = pcmPath;
    const FfmpegResult decoded = co_await runner.run(std::move(request));
    if (decoded.outcome == FfmpegOutcome::Failed || decoded.outcome == FfmpegOutcome::NotStarted)
        logLine(kPeaksTag, QStringLiteral("ffmpeg failed: ") + excerptOrNull(decoded.log));
    const qint64 size = decoded.completed() ? QFileInfo(pcmPath).size() : 0;
    // Nothing to read unless at least one sample was decoded.
    const bool hasSamples = size > 1;
    // A named future: the one awaited must outlive the wait.
    QFuture<BucketedPcm> bucketing = hasSamples ? bucketInBackground(pcmPath, size) : QtFuture::makeReadyFuture(BucketedPcm{});
    const BucketedPcm bucketed = co_await bucketing;
    QFile::remove(pcmPath);
    co_return hasSamples ? peaksOf(bucketed, audioPath, size) : std::nullopt;
}

// What one generation gave, shared with every request that joined it. Joiners wait on the generation's own
// future, which finishes once: a signal shared by all generations could end two of them before the event loop
// runs, and each queued delivery would resume the same waiter again.
struct WaveformCache::Generation
{
    Generation()
    {
        promise.start();
        ended = promise.future();
    }

    bool done = false;
    std::optional<WaveformPeaks> peaks;
    QPromise<void> promise;
    QFuture<void> ended;
};

WaveformCache::WaveformCache(const FfmpegRunner &runner, FolderSource documentsFolder, FolderSource temporaryFolder,
                             QObject *parent)
    : QObject(parent)
    , m_runner(runner)
    , m_documentsFolder(std::move(documentsFolder))
    , m_temporaryFolder(std::move(temporaryFolder))
{
}

WaveformCache::~WaveformCache() = default;

QString WaveformCache::folder() const
{
    // Looked up and made on every access: the sign-out wipe removes it while the app runs.
    try {
        const QString path = m_documentsFolder() + u'/' + kFolderName;
        if (QDir().mkpath(path))
            return path;
        logLine(kCacheTag, QStringLiteral("cannot make the peaks folder"));
    } catch (...) {
        logLine(kCacheTag, QStringLiteral("documents folder unavailable: ") + logSafeText(currentExceptionText()));
    }
    return QString();
}

QString WaveformCache::peaksFilePath(const QString &noteId) const
{
    const QString root = folder();
    return root.isEmpty() ? QString() : root + u'/' + noteId + QStringLiteral(".peaks.json");
}

QCoro::Task<std::optional<WaveformPeaks>> WaveformCache::getOrGenerate(QString audioPath, QString noteId)
{
    // The id becomes a file name: anything but a UUID could name a file elsewhere.
    if (!isUuidToken(noteId)) {
        logLine(kCacheTag, QStringLiteral("note id is not a UUID; no peaks"));
        co_return std::nullopt;
    }
    if (std::optional<WaveformPeaks> cached = readCached(noteId))
        co_return cached;

    if (const std::shared_ptr<Generation> running = m_generations.value(noteId)) {
        if (!running->done) {
            QFuture<void> ended = running->ended;
            co_await ended;
        }
        const std::optional<WaveformPeaks> peaks = running->peaks;
        co_return peaks;
    }

    const auto generation = std::make_shared<Generation>();
    m_generations.insert(noteId, generation);
    QPointer<WaveformCache> self = this;
    QCoro::Task<std::optional<WaveformPeaks>> generating = generate(audioPath, noteId, m_audioRevisions.value(noteId));
    const std::optional<WaveformPeaks> peaks = co_await std::move(generating);
    generation->peaks = peaks;
    generation->done = true;
    generation->promise.finish();
    if (self) {
        // An invalidation may have put a newer generation in its place.
        if (m_generations.value(noteId) == generation)
            m_generations.remove(noteId);
    }
    co_return peaks;
}

QCoro::Task<std::optional<WaveformPeaks>> WaveformCache::generate(QString audioPath, QString noteId,
                                                                  quint64 audioRevision)
{
    if (!QFileInfo::exists(audioPath)) {
        logLine(kCacheTag, QStringLiteral("source audio missing: ") + logSafeText(audioPath));
        co_return std::nullopt;
    }
    QString temporary;
    try {
        temporary = m_temporaryFolder();
    } catch (...) {
        logLine(kCacheTag, QStringLiteral("generate exception for %1: %2").arg(noteId, logSafeText(currentExceptionText())));
        co_return std::nullopt;
    }
    QPointer<WaveformCache> self = this;
    std::optional<WaveformPeaks> peaks = co_await extractPeaks(m_runner, audioPath, temporary);
    if (!peaks || !self)
        co_return peaks;
    if (m_audioRevisions.value(noteId) != audioRevision) {
        logLine(kCacheTag, QStringLiteral("audio of %1 changed while its peaks were made; not kept").arg(noteId));
        co_return peaks;
    }
    const QString path = peaksFilePath(noteId);
    QSaveFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::WriteOnly) || file.write(peaks->toJson()) < 0 || !file.commit()) {
        logLine(kCacheTag, QStringLiteral("generate exception for %1: %2").arg(noteId, logSafeText(file.errorString())));
        co_return std::nullopt;
    }
    co_return peaks;
}

std::optional<WaveformPeaks> WaveformCache::readCached(const QString &noteId)
{
    const QString path = peaksFilePath(noteId);
    if (path.isEmpty() || !QFileInfo::exists(path))
        return std::nullopt;
    try {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            throw std::runtime_error(file.errorString().toStdString());
        const QByteArray text = file.readAll();
        if (text.isEmpty())
            return std::nullopt;
        WaveformPeaks peaks = WaveformPeaks::fromJson(text);
        if (peaks.version >= WaveformPeaks::kCurrentVersion)
            return peaks;
        QFile::remove(path);
        return std::nullopt;
    } catch (...) {
        logLine(kCacheTag, QStringLiteral("cached read failed: ") + logSafeText(currentExceptionText()));
        return std::nullopt;
    }
}

void WaveformCache::invalidate(const QString &noteId)
{
    if (!isUuidToken(noteId)) {
        logLine(kCacheTag, QStringLiteral("note id is not a UUID; nothing to invalidate"));
        return;
    }
    // A generation still running is of the old audio: it must neither write its file nor be joined.
    m_audioRevisions[noteId] += 1;
    m_generations.remove(noteId);

    const QString root = folder();
    if (!root.isEmpty()) {
        for (const QString &name : {noteId + QStringLiteral(".peaks.json"), noteId + QStringLiteral(".png")}) {
            QFile file(root + u'/' + name);
            if (file.exists() && !file.remove())
                logLine(kCacheTag, QStringLiteral("invalidate failed for %1: %2").arg(noteId, logSafeText(file.errorString())));
        }
    }
    Q_EMIT invalidated(noteId);
}

} // namespace corvella
