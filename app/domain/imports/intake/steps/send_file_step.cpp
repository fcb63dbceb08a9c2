/*
 * Gets the audio into the request by one of two routes: base64 inside it, or an upload to storage
 * whose object path the request then carries. Both routes show the processing state, move the
 * stage to submit and mark the metrics as submitted. Sending the request itself is left to
 * SubmitRequestStep.
 */
#include "domain/imports/intake/steps/send_file_step.h"

#include "domain/imports/intake/audio_import_context.h"
#include "domain/imports/intake/audio_import_run.h"
#include "domain/imports/intake/import_file_gone.h"
#include "domain/imports/intake/import_run_metrics.h"
#include "domain/imports/run/import_run_rules.h"

#include <QElapsedTimer>
#include <QFile>
#include <QPointer>

namespace corvella {

namespace {

AudioImportChange submittedChange()
{
    return { .step = AudioImportStep::processing,
        .statusMessage = import_run::transcribingAndRefiningText(),
        .jobStatus = QStringLiteral("processing") };
}

} // namespace

QCoro::Task<bool> SendFileStep::perform(ImportRunRecord &record)
{
    // The source's size picks the route, even when uploadPath names a shrunk copy.
    if (!import_run::sendsInline(record.sourceBytes)) {
        auto uploading = throughStorage(record);
        co_return co_await std::move(uploading);
    }
    m_run.context().change(submittedChange());
    record.context.stage = ImportStage::submit;
    record.context.uploadVia = QStringLiteral("inline");
    QFile file(record.uploadPath);
    if (!file.open(QIODevice::ReadOnly))
        throw ImportFileGone();
    const QByteArray bytes = file.readAll();
    if (bytes.isEmpty())
        throw ImportFileGone();
    // Base64 turns every 3 bytes into 4 characters, so 300,000 bytes become 400,000; the whole
    // file is in memory meanwhile.
    record.request.audioBase64 = QString::fromLatin1(bytes.toBase64());
    m_run.metrics().markSubmitted();
    co_return true;
}

// The run must be checked after the upload before context or m_run is used, since both may be gone
// by then.
QCoro::Task<bool> SendFileStep::throughStorage(ImportRunRecord &record)
{
    QPointer<AudioImportRun> alive(&m_run);
    AudioImportContext &context = m_run.context();
    ImportFileUploads &uploads = *m_run.dependencies().uploads;
    context.change({ .step = AudioImportStep::uploading, .statusMessage = import_run::uploadingText() });
    record.context.stage = ImportStage::upload;
    record.context.uploadVia = QStringLiteral("background");
    // One timestamp feeds both the object path and the task id.
    const qint64 ms = context.now().toMSecsSinceEpoch();
    const QString objectPath = import_run::storagePath(record.userId, ms, record.uploadName);
    const QString taskId = import_run::uploadTaskId(ms);
    // The run knows the task id only while the upload is under way; it is cleared as soon as the
    // wait ends.
    m_run.setUploadTask(taskId);
    QElapsedTimer stopwatch;
    stopwatch.start();
    auto uploading = uploads.upload(record.uploadPath, record.uploadMime, objectPath, taskId);
    const bool uploaded = co_await std::move(uploading);
    if (!alive)
        co_return false;
    m_run.setUploadTask(std::nullopt);
    // Comes before the test of uploaded, so an upload that stops because of a cancel is not
    // reported as an error. The object is removed whatever the upload answered.
    if (m_run.cancelled()) {
        m_run.removeObjectLater(objectPath);
        co_return false;
    }
    if (!uploaded) {
        // The stored exception tells more than the bare false, so it is preferred; the generic
        // error stands in when there is none.
        if (const std::exception_ptr failure = uploads.takeUploadFailure(taskId))
            std::rethrow_exception(failure);
        throw std::runtime_error("BackgroundUploadException: transfer_failed");
    }
    // SubmitRequestStep needs this path to remove the object when a cancel arrives during the
    // request.
    record.storagePath = objectPath;
    if (TranscriptionMetricsCollector *metrics = m_run.metrics().record())
        metrics->setUploadMs(stopwatch.elapsed());
    context.change(submittedChange());
    record.context.stage = ImportStage::submit;
    m_run.metrics().markSubmitted();
    record.request.storagePath = objectPath;
    co_return true;
}

} // namespace corvella
