/*
 * Decides from the server's first reply how an import goes on: finished with a note, failed, or
 * still processing under a job to follow. Each outcome is written to the run's context, and the
 * two final ones also flush the metrics and release the wakelock.
 */
#include "domain/imports/intake/steps/answer_reply_step.h"

#include "domain/imports/intake/audio_import_context.h"
#include "domain/imports/intake/audio_import_job_route.h"
#include "domain/imports/intake/audio_import_run.h"
#include "domain/imports/intake/import_run_metrics.h"
#include "domain/imports/run/import_run_rules.h"

#include <QPointer>

namespace corvella {

// True means the reply was dealt with, even when the outcome is an error; false means the run was
// destroyed during the wait.
QCoro::Task<bool> AnswerReplyStep::perform(ImportRunRecord &record)
{
    QPointer<AudioImportRun> alive(&m_run);
    const std::optional<QString> jobId = import_run::nonEmptyText(record.reply, "jobId");
    const std::optional<QString> noteId = import_run::nonEmptyText(record.reply, "noteId");
    const std::optional<QString> status = import_run::nonEmptyText(record.reply, "status");
    AudioImportContext &context = m_run.context();
    // A completed status without a note id does not count as finished: it is followed if there is
    // a job id, and is an error otherwise.
    if (status == QStringLiteral("completed") && noteId) {
        auto announcing = m_run.route().announceNote();
        co_await std::move(announcing);
        // The context belongs to the run, so it must not be touched once the run is gone.
        if (!alive)
            co_return false;
        context.change({ .step = AudioImportStep::completed,
            .jobId = jobId,
            .noteId = noteId,
            .statusMessage = import_run::noteCreatedText(),
            .jobStatus = QStringLiteral("completed") });
        m_run.metrics().flushForTerminal(noteId);
        context.setWakelock(false);
        co_return true;
    }
    if (!jobId) {
        context.change({ .step = AudioImportStep::error,
            .errorMessage
            = import_run::nonEmptyText(record.reply, "error").value_or(import_run::transcriptionFailedText()) });
        m_run.metrics().flushForTerminal(noteId);
        context.setWakelock(false);
        co_return true;
    }
    context.change({ .step = AudioImportStep::processing,
        .jobId = jobId,
        .noteId = noteId,
        .statusMessage = import_run::processingText() });
    // Following starts only after the context holds the job id and the processing step.
    m_run.route().follow(*jobId);
    co_return true;
}

} // namespace corvella
