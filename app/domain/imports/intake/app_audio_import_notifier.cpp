#include "domain/imports/intake/app_audio_import_notifier.h"

#include "core/errors/error_helpers.h"
#include "domain/audio/video/video_extract_plan.h"
#include "domain/imports/intake/import_intake_rules.h"
#include "logging/log.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QPointer>

#include <cmath>

namespace corvella {

namespace {

const QString kTag = QStringLiteral("AudioImport");

bool isRunning(AudioImportStep step)
{
    return step == AudioImportStep::uploading || step == AudioImportStep::processing;
}

// Every field of a chosen file cleared, and its error with it; callers fill in what they set.
AudioImportChange withoutFile(AudioImportStep step)
{
    return {.step = step,
            .filePath = cleared,
            .fileName = cleared,
            .mimeType = cleared,
            .durationSeconds = cleared,
            .fileSizeBytes = cleared,
            .errorMessage = cleared,
            .statusMessage = QString(),
            .extractProgress = cleared,
            .sourceFileName = cleared,
            .sourceBytes = cleared,
            .errorHint = cleared,
            .canRepick = false};
}

QString canonicalFolder(const QString &path)
{
    const QString canonical = QFileInfo(path).canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(QFileInfo(path).absoluteFilePath()) : canonical;
}

} // namespace

AppAudioImportNotifier::AppAudioImportNotifier(AudioImportHooks hooks, QObject *parent)
    : AudioImportNotifier(parent)
    , m_hooks(std::move(hooks))
{
}

AppAudioImportNotifier::~AppAudioImportNotifier()
{
    dispose();
}

AppConfig AppAudioImportNotifier::config() const
{
    return m_hooks.config ? m_hooks.config() : AppConfig::defaults();
}

void AppAudioImportNotifier::change(const AudioImportChange &change)
{
    setState(state().copyWith(change));
}

void AppAudioImportNotifier::track(const QString &event, QVariantMap params)
{
    if (m_hooks.track)
        m_hooks.track(event, std::move(params));
}

QCoro::Task<void> AppAudioImportNotifier::pickFile()
{
    auto picking = pick(PickKind::anyFile);
    co_await std::move(picking);
}

QCoro::Task<void> AppAudioImportNotifier::pickVideoFromPhotos()
{
    auto picking = pick(PickKind::video);
    co_await std::move(picking);
}

QCoro::Task<void> AppAudioImportNotifier::repick()
{
    auto picking = pick(m_lastPickFromPhotos ? PickKind::video : PickKind::anyFile);
    co_await std::move(picking);
}

QCoro::Task<void> AppAudioImportNotifier::pick(PickKind kind)
{
    QPointer<AppAudioImportNotifier> self(this);
    m_lastPickFromPhotos = kind == PickKind::video;
    change({.step = AudioImportStep::picking, .errorMessage = cleared, .errorHint = cleared, .canRepick = false});
    if (m_hooks.sweepOldOutputs) {
        try {
            m_hooks.sweepOldOutputs();
        } catch (...) {
            logLine(kTag, QStringLiteral("sweep failed: ") + safeErrorText(std::current_exception()));
        }
    }
    try {
        if (!m_hooks.picker)
            throw std::runtime_error("no file picker");
        auto asking = m_hooks.picker->pick(kind);
        auto outside = runOutsideAppLock(std::move(asking));
        const std::optional<PickedFile> picked = co_await std::move(outside);
        if (!self)
            co_return;
        if (!picked || picked->path.isEmpty()) {
            change({.step = AudioImportStep::idle});
            co_return;
        }
        const QFileInfo info(picked->path);
        const qint64 size = picked->size && *picked->size >= 1 ? *picked->size : info.size();
        auto taking = intake(info.absoluteFilePath(), info.fileName(), size, info.absoluteFilePath());
        co_await std::move(taking);
    } catch (...) {
        logLine(kTag, (kind == PickKind::video ? QStringLiteral("Photos pick error: ") : QStringLiteral("File pick error: "))
                          + safeErrorText(std::current_exception()));
        if (self)
            change({.step = AudioImportStep::idle, .errorMessage = import_intake::pickFailedText()});
    }
}

QCoro::Task<void> AppAudioImportNotifier::loadFromSharedFile(QString path)
{
    if (isRunning(state().step))
        co_return;
    const QFileInfo info(path);
    QFile file(path);
    if (path.isEmpty() || !info.isFile() || !file.open(QIODevice::ReadOnly)) {
        change({.step = AudioImportStep::idle, .errorMessage = import_intake::sharedFileFailedText()});
        co_return;
    }
    const qint64 size = file.size();
    file.close();
    auto taking = intake(info.absoluteFilePath(), info.fileName(), size, std::nullopt);
    co_await std::move(taking);
}

QCoro::Task<void> AppAudioImportNotifier::intake(QString path, QString name, qint64 size, std::optional<QString> pickerCopy)
{
    QPointer<AppAudioImportNotifier> self(this);
    const AppConfig settings = config();
    if (!import_intake::isAcceptedName(name, settings.videoImportEnabled)) {
        change({.step = AudioImportStep::idle, .errorMessage = import_intake::unsupportedTypeText()});
        co_return;
    }
    if (mayContainVideo(path)) {
        auto video = importVideo(path, name, size, pickerCopy);
        const bool settled = co_await std::move(video);
        if (!self || settled)
            co_return;
    }
    change({.step = AudioImportStep::validating,
            .filePath = path,
            .fileName = name,
            .mimeType = import_intake::mimeTypeFor(name),
            .durationSeconds = cleared,
            .fileSizeBytes = size,
            .errorMessage = cleared,
            .statusMessage = import_intake::checkingDurationText()});
    auto reading = readLength(path);
    const std::optional<double> length = co_await std::move(reading);
    // The file was cleared, reset or replaced meanwhile: this reading no longer matters.
    if (!self || state().step != AudioImportStep::validating || state().filePath != path)
        co_return;
    if (!length || !(*length > 0)) {
        change({.step = AudioImportStep::idle, .errorMessage = import_intake::noDurationText()});
        co_return;
    }
    if (const auto problem = import_intake::sizeProblem(config(), size, *length)) {
        change({.step = AudioImportStep::idle,
                .filePath = cleared,
                .fileName = cleared,
                .durationSeconds = cleared,
                .errorMessage = *problem,
                .statusMessage = QString()});
        co_return;
    }
    change({.step = AudioImportStep::idle, .durationSeconds = *length, .errorMessage = cleared, .statusMessage = QString()});
}

QCoro::Task<std::optional<double>> AppAudioImportNotifier::readLength(QString path)
{
    QPointer<AppAudioImportNotifier> self(this);
    if (m_hooks.playerLength) {
        auto playing = m_hooks.playerLength(path);
        const std::optional<double> fromPlayer = co_await std::move(playing);
        if (fromPlayer && *fromPlayer > 0)
            co_return fromPlayer;
    }
    if (!self || !m_hooks.probeLength)
        co_return std::nullopt;
    try {
        auto probing = m_hooks.probeLength(path);
        co_return co_await std::move(probing);
    } catch (...) {
        logLine(kTag, QStringLiteral("probe failed: ") + safeErrorText(std::current_exception()));
        co_return std::nullopt;
    }
}

QCoro::Task<bool> AppAudioImportNotifier::importVideo(QString path, QString name, qint64 size,
                                                      std::optional<QString> pickerCopy)
{
    QPointer<AppAudioImportNotifier> self(this);
    const quint64 extraction = ++m_extraction;
    const auto current = [self, extraction] {
        return self && self->m_extraction == extraction && self->state().step == AudioImportStep::extracting;
    };
    const AppConfig settings = config();
    const qint64 sourceMb = std::llround(double(size) / import_intake::kMiB);
    AudioImportChange extracting = withoutFile(AudioImportStep::extracting);
    extracting.fileName = name;
    extracting.fileSizeBytes = size;
    extracting.sourceFileName = name;
    extracting.sourceBytes = size;
    change(extracting);
    const VideoSource source{path};
    try {
        if (size > qint64(settings.videoImportMaxSourceMb) * import_intake::kMiB)
            throw VideoExtractException(VideoExtractFailure::sourceTooLarge);
        auto probing = m_hooks.probeVideo(source);
        const std::optional<VideoProbe> probe = co_await std::move(probing);
        if (!current())
            throw VideoExtractException(VideoExtractFailure::cancelled);
        if (!probe)
            throw VideoExtractException(VideoExtractFailure::containerUnreadable);
        if (!probe->hasVideo()) {
            // Sound only, in a container that may hold video: the ordinary audio intake takes it, picker copy and all.
            change({.step = AudioImportStep::picking, .sourceFileName = cleared, .sourceBytes = cleared});
            setWakelock(false);
            co_return false;
        }
        const int limit = import_intake::videoAudioLimitMb(settings);
        const VideoExtractPlan plan = planVideoExtraction(*probe, limit);
        track(QStringLiteral("video_import_extract_started"), {{QStringLiteral("source_mb"), sourceMb}});
        setWakelock(true);
        auto extracting = m_hooks.extract(source, plan, limit, [self, current](double fraction) {
            if (current())
                self->change({.extractProgress = std::clamp(fraction, 0.0, 1.0)});
        });
        const VideoExtractResult result = co_await std::move(extracting);
        if (!current()) {
            if (self)
                deleteExtracted(result.path);
            else
                QFile::remove(result.path);
        } else {
            m_extractedPath = result.path;
            if (const auto problem = import_intake::sizeProblem(config(), result.bytes, result.durationSeconds)) {
                deleteExtracted(result.path);
                change({.step = AudioImportStep::idle,
                        .filePath = cleared,
                        .durationSeconds = cleared,
                        .errorMessage = *problem,
                        .statusMessage = QString(),
                        .extractProgress = cleared});
            } else {
                track(QStringLiteral("video_import_extract_succeeded"),
                      {{QStringLiteral("ms"), result.elapsedMs},
                       {QStringLiteral("source_mb"), sourceMb},
                       {QStringLiteral("audio_mb"), qint64(std::llround(double(result.bytes) / import_intake::kMiB))},
                       {QStringLiteral("engine"), QStringLiteral("ffmpeg")}});
                change({.step = AudioImportStep::idle,
                        .filePath = result.path,
                        .mimeType = result.mimeType,
                        .durationSeconds = result.durationSeconds,
                        .fileSizeBytes = result.bytes,
                        .statusMessage = QString(),
                        .extractProgress = cleared});
            }
        }
    } catch (const VideoExtractException &error) {
        if (error.failure() != VideoExtractFailure::cancelled && current()) {
            logLine(kTag, QStringLiteral("video extract refused: ") + safeErrorText(error));
            VideoExtractFailure failure = error.failure();
            if (failure == VideoExtractFailure::containerUnreadable && m_hooks.extractionCutShort
                && m_hooks.extractionCutShort())
                failure = VideoExtractFailure::interrupted;
            reportVideoFailure(failure, name, sourceMb, error.audioBytes());
        }
    } catch (...) {
        if (current()) {
            logLine(kTag, QStringLiteral("video extract failed: ") + safeErrorText(std::current_exception()));
            reportVideoFailure(VideoExtractFailure::containerUnreadable, name, sourceMb, std::nullopt);
        }
    }
    if (!self)
        co_return true;
    setWakelock(false);
    if (pickerCopy && m_hooks.deletePickerCopies) {
        try {
            m_hooks.deletePickerCopies(*pickerCopy);
        } catch (...) {
            logLine(kTag, QStringLiteral("picker copy not removed: ") + safeErrorText(std::current_exception()));
        }
    }
    co_return true;
}

void AppAudioImportNotifier::reportVideoFailure(VideoExtractFailure failure, const QString &name, qint64 sourceMb,
                                                std::optional<qint64> audioBytes)
{
    const AppConfig settings = config();
    const import_intake::VideoFailureReport report = import_intake::videoFailureReport(failure, settings, name, audioBytes);
    track(QStringLiteral("video_import_extract_failed"), {{QStringLiteral("reason"), report.reason},
                                                          {QStringLiteral("source_mb"), sourceMb},
                                                          {QStringLiteral("platform"), QStringLiteral("macos")}});
    AudioImportChange failed = withoutFile(AudioImportStep::idle);
    failed.errorMessage = report.message;
    failed.errorHint = report.hint;
    failed.canRepick = true;
    change(failed);
}

void AppAudioImportNotifier::deleteExtracted(const std::optional<QString> &path)
{
    if (!path || path->isEmpty() || !VideoAudioExtractor::isOwnOutput(*path))
        return;
    if (m_extractedPath == path)
        m_extractedPath.reset();
    // A file of the same name elsewhere is not ours: only the private temporary folder holds outputs.
    try {
        const QString folder = m_hooks.temporaryFolder ? m_hooks.temporaryFolder() : QString();
        if (folder.isEmpty() || canonicalFolder(QFileInfo(*path).absolutePath()) != canonicalFolder(folder))
            return;
        QFile::remove(*path);
    } catch (...) {
        logLine(kTag, QStringLiteral("extracted audio not removed: ") + safeErrorText(std::current_exception()));
    }
}

void AppAudioImportNotifier::clearFile()
{
    if (state().step == AudioImportStep::extracting && m_hooks.cancelExtraction)
        m_hooks.cancelExtraction();
    ++m_extraction;
    deleteExtracted(m_extractedPath);
    change(withoutFile(AudioImportStep::idle));
}

void AppAudioImportNotifier::reset()
{
    if (state().step == AudioImportStep::extracting && m_hooks.cancelExtraction)
        m_hooks.cancelExtraction();
    ++m_extraction;
    // A run still waiting notices this at its next check and cleans up after itself.
    m_cancelled = true;
    deleteExtracted(m_extractedPath);
    unsubscribeRealtime();
    dropMetrics();
    setWakelock(false);
    setState(AudioImportState{});
}

bool AppAudioImportNotifier::willShrink(qint64 bytes, double seconds) const
{
    return import_intake::willShrink(config(), bytes, seconds);
}

qint64 AppAudioImportNotifier::estimatedUploadBytes(qint64 bytes, double seconds) const
{
    return import_intake::estimatedUploadBytes(config(), bytes, seconds);
}

bool AppAudioImportNotifier::videoImportEnabled() const
{
    return config().videoImportEnabled;
}

void AppAudioImportNotifier::dispose()
{
    unsubscribeRealtime();
    setWakelock(false);
}

void AppAudioImportNotifier::setWakelock(bool on)
{
    if (on == m_wakelockOn || !m_hooks.setWakeLock)
        return;
    try {
        m_hooks.setWakeLock(on);
        m_wakelockOn = on;
    } catch (...) {
        logLine(kTag, QStringLiteral("wakelock toggle failed (on=%1): ").arg(on ? QStringLiteral("true") : QStringLiteral("false"))
                          + safeErrorText(std::current_exception()));
    }
}

} // namespace corvella
