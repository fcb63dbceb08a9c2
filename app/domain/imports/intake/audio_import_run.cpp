/*
 * Takes a chosen file through a fixed list of steps that share one ImportRunRecord, and deals with
 * whatever they throw. run() builds the record from the current state, starts the estimate and
 * metrics, and performs the steps until one says not to go on. Exceptions end in fail(), which may
 * find the job still alive on the server through the route. cancel() and abandon() only raise a
 * flag that fail() reads, so a cancelled run cleans up without writing to the state again.
 */
#include "domain/imports/intake/audio_import_run.h"

#include "core/errors/error_helpers.h"
#include "core/errors/error_kinds.h"
#include "core/l10n/app_localizations.h"
#include "domain/imports/intake/audio_import_context.h"
#include "domain/imports/intake/audio_import_estimate.h"
#include "domain/imports/intake/audio_import_job_route.h"
#include "domain/imports/intake/import_file_gone.h"
#include "domain/imports/intake/import_intake_rules.h"
#include "domain/imports/intake/import_run_metrics.h"
#include "domain/imports/intake/steps/answer_reply_step.h"
#include "domain/imports/intake/steps/check_upload_size_step.h"
#include "domain/imports/intake/steps/measure_source_step.h"
#include "domain/imports/intake/steps/send_file_step.h"
#include "domain/imports/intake/steps/shrink_source_step.h"
#include "domain/imports/intake/steps/submit_request_step.h"
#include "domain/imports/run/import_run_rules.h"
#include "logging/log.h"

#include <QPointer>
#include <cmath>

namespace corvella {

namespace {

const QString kAudioImportRunTag = QStringLiteral("AudioImport");

QString fileGoneText()
{
    return l10nText(QStringLiteral("The file is no longer there or is empty. Choose it again."),
        QStringLiteral("ဖိုင် မရှိတော့ပါ ဒါမှမဟုတ် ဗလာ ဖြစ်နေပါတယ်။ ပြန်ရွေးပေးပါ။"));
}

// Rethrows to choose by type: a file that is gone asks the user to choose again, and everything
// else gets the general friendly message.
QString failureText(std::exception_ptr error)
{
    try {
        std::rethrow_exception(error);
    } catch (const ImportFileGone &) {
        return fileGoneText();
    } catch (...) {
        return friendlyErrorMessage(error);
    }
}

} // namespace

AudioImportRun::AudioImportRun(const ImportRunDependencies &dependencies, AudioImportContext &context, ImportRunMetrics &metrics,
    AudioImportJobRoute &route, AudioImportEstimate &estimate, QObject *parent)
    : QObject(parent)
    , m_dependencies(dependencies)
    , m_context(context)
    , m_metrics(metrics)
    , m_route(route)
    , m_estimate(estimate)
{
    // run() performs the steps in this order on one record, so moving a step changes what the
    // later ones find in it.
    m_steps.push_back(std::make_unique<MeasureSourceStep>(*this));
    m_steps.push_back(std::make_unique<ShrinkSourceStep>(*this));
    m_steps.push_back(std::make_unique<CheckUploadSizeStep>(*this));
    m_steps.push_back(std::make_unique<SendFileStep>(*this));
    m_steps.push_back(std::make_unique<SubmitRequestStep>(*this));
    m_steps.push_back(std::make_unique<AnswerReplyStep>(*this));
}

// Defined here because the header only forward-declares ImportRunStep, and destroying the
// unique_ptrs needs the full type.
AudioImportRun::~AudioImportRun() = default;

// The path, name and length must be set in the state before this is called, as they are
// dereferenced without a test. The upload fields start out equal to the chosen file. A missing
// MIME type is worked out from the file name.
ImportRunRecord AudioImportRun::recordFor(QString userId, ImportRunArgs args, AppConfig settings) const
{
    const AudioImportState &chosen = m_context.current();
    ImportRunRecord record { .userId = std::move(userId), .args = std::move(args) };
    record.settings = std::move(settings);
    record.path = *chosen.filePath;
    record.name = *chosen.fileName;
    record.seconds = *chosen.durationSeconds;
    record.uploadPath = record.path;
    record.uploadName = record.name;
    record.uploadMime = chosen.mimeType.value_or(import_intake::mimeTypeFor(record.name));
    record.context = ImportFailureContext { .stage = ImportStage::prepare,
        .uploadVia = QStringLiteral("none"),
        .routed = m_dependencies.session && m_dependencies.session->routed(),
        .mimeType = record.uploadMime,
        .durationSeconds = record.seconds };
    return record;
}

QCoro::Task<void> AudioImportRun::run(QString userId, ImportRunArgs args, AppConfig settings)
{
    QPointer<AudioImportRun> self(this);
    ImportRunRecord record = recordFor(std::move(userId), std::move(args), std::move(settings));
    // Not awaited, so looking up the user's pace does not hold up the first step.
    [[maybe_unused]] auto estimating = m_estimate.start(record.seconds);
    m_metrics.start(m_dependencies.session && m_dependencies.session->isStaff());
    m_context.change({ .step = AudioImportStep::validating, .statusMessage = import_run::preparingText() });
    m_context.track(QStringLiteral("audio_import_started"),
        { { QStringLiteral("duration_seconds"), qint64(std::llround(record.seconds)) } });
    // The exception is carried out of the handler because co_await is not allowed inside a catch
    // block, and fail() has to be awaited.
    std::exception_ptr failure;
    try {
        for (const std::unique_ptr<ImportRunStep> &step : m_steps) {
            auto performing = step->perform(record);
            const bool goesOn = co_await std::move(performing);
            // The steps belong to this object, so the loop must not continue once it is gone. A
            // step answering false ends the run without counting as a failure.
            if (!self || !goesOn)
                co_return;
        }
        co_return;
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self)
        co_return;
    auto failing = fail(failure, std::move(record));
    co_await std::move(failing);
}

// The order matters: a cancelled run leaves first, then a time-out looks for its job, and only
// then may the stored file be removed. The record arrives by value so that its storage path and
// failure context live through the waits.
QCoro::Task<void> AudioImportRun::fail(std::exception_ptr error, ImportRunRecord record)
{
    QPointer<AudioImportRun> self(this);
    logLine(
        kAudioImportRunTag, QStringLiteral("Error (") + classifyError(error).typeName + QStringLiteral("): ") + safeErrorText(error));
    if (m_cancelled) {
        // The cancel has reset the state already; only what the run left behind is cleaned up.
        if (record.storagePath)
            removeObjectLater(*record.storagePath);
        co_return;
    }
    const ClassifiedError classified = classifyError(error);
    bool followed = false;
    // Only a function call that ended in 504 starts the search; other failures are final at once.
    if (classified.isFunction() && classified.functionStatus == 504) {
        auto searching = lookForHiddenJob(record.userId);
        const bool concluded = co_await std::move(searching);
        if (!self || concluded)
            co_return;
        // The search answers false both for no job and for a running one. An open channel tells
        // them apart.
        followed = !m_route.followedJob().isEmpty();
    }
    // A job that is still running may need the stored file, so it is removed only when none is
    // followed.
    if (record.storagePath && !followed)
        removeObjectLater(*record.storagePath);
    m_metrics.flushForTerminal(std::nullopt);
    if (m_dependencies.reports) {
        // A report that throws is logged here, so the change to the error step below still
        // happens.
        try {
            m_dependencies.reports->reportFailure(error, record.context);
        } catch (...) {
            logLine(kAudioImportRunTag, QStringLiteral("failure report failed: ") + safeErrorText(std::current_exception()));
        }
    }
    // The error shows even when a running job was found. A later update of that job can still move
    // the import to completed.
    m_context.change({ .step = AudioImportStep::error, .errorMessage = failureText(error) });
    // A job found running after a time-out keeps the computer awake until it ends.
    if (!followed)
        m_context.setWakelock(false);
}

// Searches with `anyStatus` false, so a job that finished meanwhile completes the import. The lock
// is released here because attachToOrphanedJob() leaves it alone when the job has already ended.
QCoro::Task<bool> AudioImportRun::lookForHiddenJob(const QString &userId)
{
    QPointer<AudioImportRun> self(this);
    // A gateway time-out says nothing about the job: look for it before anything it may read is removed.
    auto searching = m_route.attachToOrphanedJob(userId, false, import_run::kLostReplyWindowSeconds);
    const bool concluded = co_await std::move(searching);
    if (self && concluded)
        m_context.setWakelock(false);
    co_return concluded;
}

// The lambda captures nothing and takes its values as parameters, which are copied into the
// coroutine. Captures would vanish with the temporary lambda while the removal is still waiting.
void AudioImportRun::removeObjectLater(const QString &storagePath)
{
    if (!m_dependencies.uploads)
        return;
    // The task keeps running when its handle goes; it holds its own share of the uploads.
    [[maybe_unused]] auto removing
        = [](std::shared_ptr<ImportFileUploads> uploads, QString path) -> QCoro::Task<void> {
        try {
            auto removing = uploads->removeObject(path);
            co_await std::move(removing);
        } catch (...) {
            logLine(kAudioImportRunTag, QStringLiteral("Storage cleanup failed: ") + safeErrorText(std::current_exception()));
        }
    }(m_dependencies.uploads, storagePath);
}

void AudioImportRun::cancel()
{
    // Raised before anything is stopped, so an error caused by the stopping already finds it set
    // and fail() treats it as a cancel.
    m_cancelled = true;
    if (m_dependencies.audio)
        m_dependencies.audio->cancelFfmpeg();
    // The id is present only after setUploadTask() has been given one; without it there is no
    // upload to stop.
    if (m_uploadTaskId && m_dependencies.uploads) {
        try {
            m_dependencies.uploads->cancelUpload(*m_uploadTaskId);
        } catch (...) {
            logLine(kAudioImportRunTag, QStringLiteral("upload cancel failed: ") + safeErrorText(std::current_exception()));
        }
    }
}

void AudioImportRun::deleteSmallerCopy()
{
    if (!m_smallerCopy)
        return;
    if (m_dependencies.audio) {
        try {
            m_dependencies.audio->deleteFile(*m_smallerCopy);
        } catch (...) {
            logLine(kAudioImportRunTag, QStringLiteral("smaller copy not removed: ") + safeErrorText(std::current_exception()));
        }
    }
    // The path is forgotten even when the removal failed, so a second call does nothing.
    m_smallerCopy.reset();
}

} // namespace corvella
