/*
 * Sends the request and stores the reply in the record for the steps that follow. If the import
 * was cancelled while the reply was on its way, the reply's job and note and the uploaded object
 * are removed and the run ends. That cleanup works on its own copies, so it can finish after the
 * run is destroyed.
 */
#include "domain/imports/intake/steps/submit_request_step.h"

#include "core/errors/error_helpers.h"
#include "domain/imports/intake/audio_import_run.h"
#include "domain/imports/run/import_run_rules.h"
#include "logging/log.h"

#include <QPointer>

namespace corvella {

namespace {

const QString kTag = QStringLiteral("AudioImport");

// Runs on after the import is gone: it holds its own share of the dependencies.
QCoro::Task<void> dropLateReply(ImportRunDependencies dependencies, QJsonObject reply, std::optional<QString> storagePath)
{
    // A reply may carry either id, both or neither; each one present gets its own cleanup.
    const std::optional<QString> jobId = import_run::nonEmptyText(reply, "jobId");
    const std::optional<QString> noteId = import_run::nonEmptyText(reply, "noteId");
    // Each removal has its own try, so a failed job cancel still lets the note and the object be
    // removed.
    if (jobId && dependencies.requests) {
        try {
            auto cancelling = dependencies.requests->cancelJob(*jobId);
            co_await std::move(cancelling);
        } catch (...) {
            logLine(kTag, QStringLiteral("cancelled-job RPC failed: ") + safeErrorText(std::current_exception()));
        }
    }
    if (noteId && dependencies.notes) {
        try {
            auto deleting = dependencies.notes->deleteNote(*noteId);
            co_await std::move(deleting);
        } catch (...) {
            logLine(kTag,
                QStringLiteral("cancelled-import note delete failed: ") + safeErrorText(std::current_exception()));
        }
    }
    if (storagePath && dependencies.uploads) {
        try {
            auto removing = dependencies.uploads->removeObject(*storagePath);
            co_await std::move(removing);
        } catch (...) {
            logLine(
                kTag, QStringLiteral("cancelled-upload cleanup failed: ") + safeErrorText(std::current_exception()));
        }
    }
}

} // namespace

QCoro::Task<bool> SubmitRequestStep::perform(ImportRunRecord &record)
{
    QPointer<AudioImportRun> alive(&m_run);
    // The request is moved out, with any base64 audio in it, so record.request must not be read
    // after this.
    auto sending = m_run.dependencies().requests->transcribe(std::move(record.request));
    record.reply = co_await std::move(sending);
    if (!alive)
        co_return false;
    if (m_run.cancelled()) {
        // Passed by value: the coroutine keeps the dependencies, reply and path alive through its
        // waits. Nothing after the wait touches m_run.
        auto dropping = dropLateReply(m_run.dependencies(), record.reply, record.storagePath);
        co_await std::move(dropping);
        co_return false;
    }
    record.context.stage = ImportStage::attach;
    co_return true;
}

} // namespace corvella
