/*
 * Brings one audio or video file from being chosen to being ready for transcription, then starts,
 * cancels or retries its import. Picked and shared files both pass through intake(), which sends
 * possible videos to importVideo() and measures the rest with readLength(). Progress is published
 * as steps of one state, and a file is ready when the step is idle again with a duration filled
 * in. startImport() hands that state to m_run, while m_route handles polling, continuing and
 * reattaching to a job. Methods that touch members after a co_await test a QPointer first, because
 * the notifier can be destroyed during the wait.
 */
#include "domain/imports/intake/app_audio_import_notifier.h"

#include "core/errors/error_helpers.h"
#include "domain/imports/intake/audio_import_estimate.h"
#include "domain/imports/intake/audio_import_job_route.h"
#include "domain/imports/intake/audio_import_run.h"
#include "domain/imports/intake/import_run_metrics.h"
#include "domain/imports/run/import_run_rules.h"
#include "domain/audio/video/video_extract_plan.h"
#include "domain/imports/intake/import_intake_rules.h"
#include "ffmpeg/ffmpeg_input_refused.h"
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

// Counts only the two steps in which a file is being sent or processed. Picking, validating and
// extracting do not count, so a shared file may still replace a choice made in those steps.
bool isRunning(AudioImportStep step)
{
    return step == AudioImportStep::uploading || step == AudioImportStep::processing;
}

// Resolves symbolic links so that two spellings of one folder compare equal; on macOS /var/x and
// /private/var/x both become /private/var/x. canonicalFilePath() is empty for a path that does not
// exist, and the cleaned absolute path then stands in.
QString canonicalFolder(const QString &path)
{
    const QString canonical = QFileInfo(path).canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(QFileInfo(path).absoluteFilePath()) : canonical;
}

} // namespace

// Initialisers run in the order the header declares the members, whatever the order here.
// m_dependencies has to come first because every piece is given its run part, and the metrics,
// estimate and route must exist before the pieces that dereference them. Reordering the
// declarations would dereference a null pointer.
AppAudioImportNotifier::AppAudioImportNotifier(AudioImportDependencies dependencies, QObject *parent)
    : AudioImportNotifier(parent)
    , m_dependencies(std::move(dependencies))
    , m_metrics(std::make_unique<ImportRunMetrics>(m_dependencies.run, *this))
    , m_estimate(std::make_unique<AudioImportEstimate>(m_dependencies.run, *this))
    , m_route(std::make_unique<AudioImportJobRoute>(m_dependencies.run, *this, *m_metrics, *m_estimate))
    , m_run(std::make_unique<AudioImportRun>(m_dependencies.run, *this, *m_metrics, *m_route, *m_estimate))
{
}

AppAudioImportNotifier::~AppAudioImportNotifier()
{
    // Runs while m_route still exists, since members are destroyed only after this body ends.
    dispose();
}

const QString &AppAudioImportNotifier::followedJobId() const
{
    return m_route->followedJob();
}

const std::optional<double> &AppAudioImportNotifier::paceRatio() const
{
    return m_estimate->paceRatio();
}

// Takes the session's clock when there is a session, and otherwise the local system time.
QDateTime AppAudioImportNotifier::now() const
{
    return m_dependencies.run.session ? m_dependencies.run.session->now() : QDateTime::currentDateTime();
}

// Asks the host again on each call, so two calls around a co_await may give different settings.
// Methods that need one consistent view keep a local copy.
AppConfig AppAudioImportNotifier::config() const
{
    return m_dependencies.host ? m_dependencies.host->config() : AppConfig::defaults();
}

void AppAudioImportNotifier::change(const AudioImportChange &change)
{
    setState(state().copyWith(change));
}

// Without a host the event is dropped silently, so callers need no check of their own.
void AppAudioImportNotifier::track(const QString &event, QVariantMap params)
{
    if (m_dependencies.host)
        m_dependencies.host->track(event, std::move(params));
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

// Opens the same kind of picker as last time. Before any pick the flag is false, so the general
// file picker is used.
QCoro::Task<void> AppAudioImportNotifier::repick()
{
    auto picking = pick(m_lastPickFromPhotos ? PickKind::video : PickKind::anyFile);
    co_await std::move(picking);
}

// Asks the picker for a file and awaits the whole intake inside the same try block, so an
// exception leaving intake() also ends in idle with the pick-failed message.
QCoro::Task<void> AppAudioImportNotifier::pick(PickKind kind)
{
    QPointer<AppAudioImportNotifier> self(this);
    // Stored before the first wait, so repick() knows the source even when this pick fails or is
    // dismissed.
    m_lastPickFromPhotos = kind == PickKind::video;
    change({.step = AudioImportStep::picking, .errorMessage = cleared, .errorHint = cleared, .canRepick = false});
    if (m_dependencies.files) {
        // Removing old outputs is housekeeping: a failure is logged and the pick goes on.
        try {
            m_dependencies.files->sweepOldOutputs();
        } catch (...) {
            logLine(kTag, QStringLiteral("sweep failed: ") + safeErrorText(std::current_exception()));
        }
    }
    try {
        if (!m_dependencies.picker)
            throw std::runtime_error("no file picker");
        auto asking = m_dependencies.picker->pick(kind);
        auto outside = runOutsideAppLock(std::move(asking));
        const std::optional<PickedFile> picked = co_await std::move(outside);
        if (!self)
            co_return;
        // No file, or one without a path, is treated as a dismissed picker: back to idle without
        // an error message.
        if (!picked || picked->path.isEmpty()) {
            change({.step = AudioImportStep::idle});
            co_return;
        }
        const QFileInfo info(picked->path);
        // A picker size that is absent or below 1 is not believed, and the size on disk is used. A
        // reported 0 for a 5000-byte file therefore becomes 5000.
        const qint64 size = picked->size && *picked->size >= 1 ? *picked->size : info.size();
        // The path is passed twice: as the file to read and as the picker's copy, which
        // importVideo() may have deleted once it is done with the video.
        auto taking = intake(info.absoluteFilePath(), info.fileName(), size, info.absoluteFilePath());
        co_await std::move(taking);
    } catch (...) {
        // The log line needs only the parameter kind and the file-level tag, so it can be written
        // even when the notifier is gone. Only the state change has to wait for the self check.
        logLine(kTag, (kind == PickKind::video ? QStringLiteral("Photos pick error: ") : QStringLiteral("File pick error: "))
                          + safeErrorText(std::current_exception()));
        if (self)
            change({.step = AudioImportStep::idle, .errorMessage = import_intake::pickFailedText()});
    }
}

// Takes a file handed over from outside the picker. While an import is uploading or processing,
// the request is ignored without a message, which keeps the running import's state intact.
QCoro::Task<void> AppAudioImportNotifier::loadFromSharedFile(QString path)
{
    if (isRunning(state().step))
        co_return;
    const QFileInfo info(path);
    QFile file(path);
    // Opening the file, not just finding it, shows that it can be read now, and the size then
    // comes from the open handle.
    if (path.isEmpty() || !info.isFile() || !file.open(QIODevice::ReadOnly)) {
        change({.step = AudioImportStep::idle, .errorMessage = import_intake::sharedFileFailedText()});
        co_return;
    }
    const qint64 size = file.size();
    file.close();
    // No picker copy is named here, so the video path never asks for the shared file itself to be
    // deleted.
    auto taking = intake(info.absoluteFilePath(), info.fileName(), size, std::nullopt);
    co_await std::move(taking);
}

// Checks in order of cost: the name first, then a possible video, then the length, and last the
// size limit, which needs the length. The parameters are taken by value because the coroutine
// outlives the caller's arguments.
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
        // True means importVideo() has already published the outcome, good or bad. False sends the
        // same file on through the audio checks below.
        const bool settled = co_await std::move(video);
        if (!self || settled)
            co_return;
    }
    // The validating step and this path together identify the reading. They are compared again
    // after the wait, so both must be published before it begins.
    change({.step = AudioImportStep::validating,
            .filePath = path,
            .fileName = name,
            .mimeType = import_intake::mimeTypeFor(name),
            .durationSeconds = cleared,
            .fileSizeBytes = size,
            .errorMessage = cleared,
            .statusMessage = import_intake::checkingDurationText()});
    std::optional<double> length;
    bool refused = false;
    try {
        auto reading = readLength(path);
        length = co_await std::move(reading);
    } catch (const FfmpegInputRefused &) {
        // Only remembered here, because the check below must first decide whether the file is
        // still the current one. A late refusal must not put an error on a newer file.
        refused = true;
    }
    // The file was cleared, reset or replaced meanwhile: this reading no longer matters.
    if (!self || state().step != AudioImportStep::validating || state().filePath != path)
        co_return;
    if (refused) {
        logLine(kTag, QStringLiteral("refused a file that names other media"));
        change({.step = AudioImportStep::idle, .errorMessage = import_intake::unreadableMediaText()});
        co_return;
    }
    // Written as a negated comparison so that NaN is rejected along with zero and negative
    // lengths.
    if (!length || !(*length > 0)) {
        change({.step = AudioImportStep::idle, .errorMessage = import_intake::noDurationText()});
        co_return;
    }
    if (const auto problem = import_intake::sizeProblem(config(), size, *length)) {
        // A file that fails the size check is dropped from the state with its path, name and
        // length, leaving only the message.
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

// Tries the player first and accepts its answer only when it is above zero; otherwise the probe
// decides. A refused input is rethrown so that intake() can show a different message, while other
// probe errors are logged and become an empty length.
QCoro::Task<std::optional<double>> AppAudioImportNotifier::readLength(QString path)
{
    QPointer<AppAudioImportNotifier> self(this);
    if (m_dependencies.lengths) {
        auto playing = m_dependencies.lengths->playerLength(path);
        const std::optional<double> fromPlayer = co_await std::move(playing);
        if (fromPlayer && *fromPlayer > 0)
            co_return fromPlayer;
    }
    // The notifier may have been destroyed while the player was reading, so self is tested before
    // any member is used.
    if (!self || !m_dependencies.lengths)
        co_return std::nullopt;
    try {
        auto probing = m_dependencies.lengths->probeLength(path);
        co_return co_await std::move(probing);
    } catch (const FfmpegInputRefused &) {
        throw;
    } catch (...) {
        logLine(kTag, QStringLiteral("probe failed: ") + safeErrorText(std::current_exception()));
        co_return std::nullopt;
    }
}

// Publishes the extracting step, checks the source size, probes, plans and extracts, then passes
// the result to takeExtracted(). Failures are thrown and caught within this method, so the
// clean-up at the end also runs after an error or a cancellation.
QCoro::Task<bool> AppAudioImportNotifier::importVideo(QString path, QString name, qint64 size,
                                                      std::optional<QString> pickerCopy)
{
    QPointer<AppAudioImportNotifier> self(this);
    const quint64 extraction = ++m_extraction;
    // True only while the notifier lives, no newer extraction or clear has raised the counter, and
    // the step is still extracting. If this extraction took number 1 and clearFile() raised the
    // counter to 2, its late progress and result are ignored.
    const auto current = [self, extraction] {
        return self && self->m_extraction == extraction && self->state().step == AudioImportStep::extracting;
    };
    const AppConfig settings = config();
    // Rounded to the nearest whole unit for the tracked events, so 1.5 becomes 2 and 0.4 becomes
    // 0. The limit check below uses the exact byte count.
    const qint64 sourceMb = std::llround(double(size) / import_intake::kMiB);
    AudioImportChange extracting = AudioImportChange::withoutFile(AudioImportStep::extracting);
    extracting.fileName = name;
    extracting.fileSizeBytes = size;
    extracting.sourceFileName = name;
    extracting.sourceBytes = size;
    change(extracting);
    const VideoSource source{path};
    try {
        // A source exactly at the limit passes; one byte more is refused before any probing. The
        // setting is widened to 64 bits before it is multiplied.
        if (size > qint64(settings.videoImportMaxSourceMb) * import_intake::kMiB)
            throw VideoExtractException(VideoExtractFailure::sourceTooLarge);
        auto probing = m_dependencies.video->probe(source);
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
        // The callback can fire after a clear or after destruction, hence the test on each call.
        // Fractions are held to the range 0 to 1, so 1.2 is shown as 1.0.
        auto extracting = m_dependencies.video->extract(source, plan, limit, [self, current](double fraction) {
            if (current())
                self->change({.extractProgress = std::clamp(fraction, 0.0, 1.0)});
        });
        const VideoExtractResult result = co_await std::move(extracting);
        // Whoever receives the result must deal with its file. A current result goes into the
        // state, an outdated one goes to deleteExtracted(), and with the notifier gone no member
        // may be used, so the file is removed directly.
        if (current())
            takeExtracted(result, sourceMb);
        else if (self)
            deleteExtracted(result.path);
        else
            QFile::remove(result.path);
    } catch (const VideoExtractException &error) {
        if (error.failure() != VideoExtractFailure::cancelled && current())
            extractionFailed(error, name, sourceMb);
    } catch (...) {
        if (current()) {
            logLine(kTag, QStringLiteral("video extract failed: ") + safeErrorText(std::current_exception()));
            // Errors of other types are reported as an unreadable container with no audio size,
            // and skip the interruption check in extractionFailed().
            reportVideoFailure(VideoExtractFailure::containerUnreadable, name, sourceMb, std::nullopt);
        }
    }
    if (!self)
        co_return true;
    setWakelock(false);
    // Reached after success, failure and cancellation alike, because the picked video is no longer
    // needed. The sound-only case returned earlier and keeps its copy for the audio intake.
    if (pickerCopy && m_dependencies.files) {
        try {
            m_dependencies.files->deletePickerCopies(*pickerCopy);
        } catch (...) {
            logLine(kTag, QStringLiteral("picker copy not removed: ") + safeErrorText(std::current_exception()));
        }
    }
    co_return true;
}

// Applies the size limit to the extracted audio, not to the video, so a large video can pass when
// its sound is small enough. Expects to be called only while the extraction is current.
void AppAudioImportNotifier::takeExtracted(const VideoExtractResult &result, qint64 sourceMb)
{
    // Recorded before the size check, so deleteExtracted() finds the path and forgets it if the
    // audio turns out too large.
    m_extractedPath = result.path;
    if (const auto problem = import_intake::sizeProblem(config(), result.bytes, result.durationSeconds)) {
        deleteExtracted(result.path);
        change({.step = AudioImportStep::idle,
                .filePath = cleared,
                .durationSeconds = cleared,
                .errorMessage = *problem,
                .statusMessage = QString(),
                .extractProgress = cleared});
        return;
    }
    track(QStringLiteral("video_import_extract_succeeded"),
          {{QStringLiteral("ms"), result.elapsedMs},
           {QStringLiteral("source_mb"), sourceMb},
           {QStringLiteral("audio_mb"), qint64(std::llround(double(result.bytes) / import_intake::kMiB))},
           {QStringLiteral("engine"), QStringLiteral("ffmpeg")}});
    // From here the state's path, type, length and size describe the audio. No file name is set,
    // so the video's name, published when extraction began, is not replaced.
    change({.step = AudioImportStep::idle,
            .filePath = result.path,
            .mimeType = result.mimeType,
            .durationSeconds = result.durationSeconds,
            .fileSizeBytes = result.bytes,
            .statusMessage = QString(),
            .extractProgress = cleared});
}

void AppAudioImportNotifier::extractionFailed(const VideoExtractException &error, const QString &name, qint64 sourceMb)
{
    logLine(kTag, QStringLiteral("video extract refused: ") + safeErrorText(error));
    VideoExtractFailure failure = error.failure();
    // An unreadable container is reported as interrupted when the host says extraction was cut
    // short. Other failures, and runs without a host, keep their original reason.
    if (failure == VideoExtractFailure::containerUnreadable && m_dependencies.host && m_dependencies.host->extractionCutShort())
        failure = VideoExtractFailure::interrupted;
    reportVideoFailure(failure, name, sourceMb, error.audioBytes());
}

// Builds the tracked reason and the user's message from one report, so the two cannot disagree,
// and offers a new pick through canRepick, which the next pick() switches off.
void AppAudioImportNotifier::reportVideoFailure(VideoExtractFailure failure, const QString &name, qint64 sourceMb,
                                                std::optional<qint64> audioBytes)
{
    const AppConfig settings = config();
    const import_intake::VideoFailureReport report = import_intake::videoFailureReport(failure, settings, name, audioBytes);
    track(QStringLiteral("video_import_extract_failed"), {{QStringLiteral("reason"), report.reason},
                                                          {QStringLiteral("source_mb"), sourceMb},
                                                          {QStringLiteral("platform"), QStringLiteral("macos")}});
    AudioImportChange failed = AudioImportChange::withoutFile(AudioImportStep::idle);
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
        const QString folder = m_dependencies.files ? m_dependencies.files->folder() : QString();
        if (folder.isEmpty() || canonicalFolder(QFileInfo(*path).absolutePath()) != canonicalFolder(folder))
            return;
        QFile::remove(*path);
    } catch (...) {
        logLine(kTag, QStringLiteral("extracted audio not removed: ") + safeErrorText(std::current_exception()));
    }
}

// The step must be read before the state changes, since it tells whether an extraction has to be
// cancelled.
void AppAudioImportNotifier::clearFile()
{
    if (state().step == AudioImportStep::extracting && m_dependencies.video)
        m_dependencies.video->cancel();
    // Raised even when nothing is being extracted. Any extraction still unwinding then fails its
    // current() test and cannot write into the cleared state.
    ++m_extraction;
    deleteExtracted(m_extractedPath);
    change(AudioImportChange::withoutFile(AudioImportStep::idle));
}

// Goes further than clearFile(): it also abandons the run, stops following the job, drops the
// metrics and puts the whole state back to its defaults.
void AppAudioImportNotifier::reset()
{
    if (state().step == AudioImportStep::extracting && m_dependencies.video)
        m_dependencies.video->cancel();
    ++m_extraction;
    // A run still waiting notices this at its next check and cleans up after itself.
    m_run->abandon();
    deleteExtracted(m_extractedPath);
    m_route->stop();
    m_metrics->drop();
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

// Can run more than once, by an explicit call and again from the destructor; setWakelock() does
// nothing when the lock is already off.
void AppAudioImportNotifier::dispose()
{
    m_route->stop();
    setWakelock(false);
}

// Does nothing unless the state can be transcribed and no run is under way. m_busy stays set until
// the awaited run returns, so a start made straight after cancelImport() is ignored while the old
// run is still unwinding.
QCoro::Task<void> AppAudioImportNotifier::startImport(std::optional<QString> language, std::optional<QString> styleId,
                                                      QString transcriptionMode)
{
    if (!state().canTranscribe() || m_busy)
        co_return;
    const ImportRunArgs args{std::move(language), std::move(styleId), transcriptionMode};
    // Saved before the session check, so an import that stops for want of a user can still be
    // retried with the same choices.
    m_lastImportArgs = args;
    m_busy = true;
    m_transcriptionMode = transcriptionMode;
    m_run->begin();
    setWakelock(true);
    std::optional<QString> user;
    try {
        user = m_dependencies.run.session ? m_dependencies.run.session->userId() : std::nullopt;
    } catch (...) {
        logLine(kTag, QStringLiteral("session read failed: ") + safeErrorText(std::current_exception()));
    }
    if (!user || user->isEmpty()) {
        // Ends in the error step, not idle, because canRetryImport() accepts only error. The busy
        // flag and wake lock taken above are given back before leaving.
        change({.step = AudioImportStep::error, .errorMessage = import_run::sessionExpiredText()});
        m_busy = false;
        setWakelock(false);
        co_return;
    }
    QPointer<AppAudioImportNotifier> self(this);
    auto running = m_run->run(*user, args, config());
    co_await std::move(running);
    if (!self)
        co_return;
    m_run->deleteSmallerCopy();
    m_busy = false;
}

void AppAudioImportNotifier::cancelImport()
{
    m_run->cancel();
    // Copied before the state is replaced below, which would lose the id needed to cancel the job.
    const std::optional<QString> jobId = state().jobId;
    m_route->stop();
    m_estimate->clear();
    setWakelock(false);
    m_metrics->drop();
    setState(AudioImportState{});
    if (!jobId)
        return;
    // Runs on its own after this method returns, so the screen resets at once. Dependencies and id
    // are passed by value and live in the coroutine's frame; capturing them or this would leave
    // dangling references. The notes are refreshed even when the cancel request fails.
    [[maybe_unused]] auto cancelling = [](ImportRunDependencies dependencies, QString id) -> QCoro::Task<void> {
        if (dependencies.requests) {
            try {
                auto cancelling = dependencies.requests->cancelJob(id);
                co_await std::move(cancelling);
            } catch (...) {
                logLine(kTag, QStringLiteral("cancel RPC failed: ") + safeErrorText(std::current_exception()));
            }
        }
        if (dependencies.notes) {
            try {
                auto refreshing = dependencies.notes->refreshNotes();
                co_await std::move(refreshing);
            } catch (...) {
                logLine(kTag, QStringLiteral("notes refresh failed: ") + safeErrorText(std::current_exception()));
            }
        }
    }(m_dependencies.run, *jobId);
}

// Needs an error step, a complete file and saved arguments. A state that carries a recovery is
// refused here; skipFailedChunk() and resumeFromFailedChunk() continue a job instead of starting a
// new one.
bool AppAudioImportNotifier::canRetryImport() const
{
    const AudioImportState &s = state();
    return s.step == AudioImportStep::error && !s.recovery && s.filePath && s.fileName && s.durationSeconds
           && m_lastImportArgs && !m_busy && !m_retrying;
}

// The stored job decides what a retry means. An "error" job is cancelled and a new import starts;
// a "cancelled" one, a missing row or a failed read leads straight to a new import; any other
// status returns to polling the same job.
QCoro::Task<void> AppAudioImportNotifier::retryImport()
{
    if (!m_lastImportArgs || !canRetryImport())
        co_return;
    QPointer<AppAudioImportNotifier> self(this);
    m_retrying = true;
    // Copied before the first wait, because startImport() overwrites m_lastImportArgs.
    const ImportRunArgs args = *m_lastImportArgs;
    if (const std::optional<QString> jobId = state().jobId) {
        std::optional<QString> status;
        if (m_dependencies.run.jobs) {
            try {
                auto reading = m_dependencies.run.jobs->readJob(*jobId);
                const std::optional<QJsonObject> row = co_await std::move(reading);
                if (row)
                    status = import_run::nonEmptyText(*row, "status");
            } catch (...) {
                logLine(kTag, QStringLiteral("retry status read failed: ") + safeErrorText(std::current_exception()));
            }
            if (!self)
                co_return;
        }
        // The job has not failed on the server, so uploading again would create a second one. The
        // state returns to processing and polling takes over.
        if (status && status != QStringLiteral("error") && status != QStringLiteral("cancelled")) {
            change({.step = AudioImportStep::processing, .errorMessage = cleared,
                    .statusMessage = import_run::processingText()});
            setWakelock(true);
            // Cleared before the poll is awaited, so this call does not block a further retry
            // while it waits.
            m_retrying = false;
            auto polling = m_route->poll();
            co_await std::move(polling);
            co_return;
        }
        if (status == QStringLiteral("error")) {
            if (m_dependencies.run.requests) {
                try {
                    auto cancelling = m_dependencies.run.requests->cancelJob(*jobId);
                    co_await std::move(cancelling);
                } catch (...) {
                    logLine(kTag, QStringLiteral("cancelled-job RPC failed: ") + safeErrorText(std::current_exception()));
                }
                if (!self)
                    co_return;
            }
            // Not awaited: the refresh runs beside the new import instead of delaying it.
            if (m_dependencies.run.notes)
                [[maybe_unused]] auto refreshing = m_dependencies.run.notes->refreshNotes();
        }
    }
    m_route->stop();
    // The state must leave error before startImport() asks whether it can transcribe. Clearing the
    // job id keeps a later retry from looking up the old job.
    change({.step = AudioImportStep::idle, .jobId = cleared, .noteId = cleared, .errorMessage = cleared});
    m_retrying = false;
    auto starting = startImport(args.language, args.styleId, args.transcriptionMode);
    co_await std::move(starting);
}

// Searches for a job left without a follower, and answers false without searching when the state
// already holds an active job or no user is known. A failed session read counts as no user.
QCoro::Task<bool> AppAudioImportNotifier::attachIfOrphanJobExists()
{
    if (state().jobId && state().step != AudioImportStep::idle)
        co_return false;
    std::optional<QString> user;
    try {
        user = m_dependencies.run.session ? m_dependencies.run.session->userId() : std::nullopt;
    } catch (...) {
        logLine(kTag, QStringLiteral("session read failed: ") + safeErrorText(std::current_exception()));
    }
    if (!user || user->isEmpty())
        co_return false;
    auto searching = m_route->attachToOrphanedJob(*user, true, import_run::kStartupWindowSeconds);
    co_return co_await std::move(searching);
}

// Shares continueJob() with resumeFromFailedChunk(); the true passed here, against false there, is
// the only difference.
QCoro::Task<void> AppAudioImportNotifier::skipFailedChunk()
{
    auto continuing = m_route->continueJob(true);
    co_await std::move(continuing);
}

QCoro::Task<void> AppAudioImportNotifier::resumeFromFailedChunk()
{
    auto continuing = m_route->continueJob(false);
    co_await std::move(continuing);
}

QCoro::Task<void> AppAudioImportNotifier::pollActiveJob()
{
    auto polling = m_route->poll();
    co_await std::move(polling);
}

void AppAudioImportNotifier::setWakelock(bool on)
{
    if (on == m_wakelockOn || !m_dependencies.wakeLock)
        return;
    try {
        m_dependencies.wakeLock->set(on);
        // Set only after the call succeeds. If set() throws, the flag keeps its old value and the
        // next request tries again instead of being taken as already done.
        m_wakelockOn = on;
    } catch (...) {
        logLine(kTag, QStringLiteral("wakelock toggle failed (on=%1): ").arg(on ? QStringLiteral("true") : QStringLiteral("false"))
                          + safeErrorText(std::current_exception()));
    }
}

} // namespace corvella
