/*
 * Builds the transcription request from the run's record, then measures the file that will really
 * be sent and refuses it when it exceeds the configured ceiling. A refusal is not thrown: the step
 * itself reports the error through the context, drops the metrics and releases the wakelock, then
 * answers false. A missing or empty file does throw.
 */
#include "domain/imports/intake/steps/check_upload_size_step.h"

#include "core/l10n/app_localizations.h"
#include "domain/imports/intake/audio_import_context.h"
#include "domain/imports/intake/audio_import_run.h"
#include "domain/imports/intake/import_file_gone.h"
#include "domain/imports/intake/import_intake_rules.h"
#include "domain/imports/intake/import_run_metrics.h"
#include "domain/imports/run/import_run_rules.h"

#include <QFileInfo>
#include <cmath>

namespace corvella {

namespace {

QString tooLargeText(qint64 uploadBytes, int ceilingMb)
{
    const QString size = QString::number(std::llround(double(uploadBytes) / import_intake::kMiB));
    const QString limit = QString::number(ceilingMb);
    return l10nText(QStringLiteral("This file is too large to import (") + size + QStringLiteral(" MB). The limit is ")
            + limit + QStringLiteral(" MB."),
        QStringLiteral("ဒီဖိုင်က ထည့်သွင်းဖို့ ကြီးလွန်းပါတယ် (") + size + QStringLiteral(" MB)။ ကန့်သတ်ချက်က ") + limit
            + QStringLiteral(" MB ပါ။"));
}

} // namespace

QCoro::Task<bool> CheckUploadSizeStep::perform(ImportRunRecord &record)
{
    // The key uses the source's name and size, not the upload's, so sending a shrunk copy does not
    // change it.
    record.request = ImportRequest { .fileName = record.uploadName,
        .idempotencyKey = import_run::idempotencyKey(record.userId, record.name, record.sourceBytes, record.seconds),
        .language = record.args.language,
        .mimeType = record.uploadMime,
        .durationSeconds = record.seconds,
        .styleId = record.args.styleId,
        .transcriptionMode = record.args.transcriptionMode };
    // ShrinkSourceStep answers true even after a cancel, so the cancel has to be caught here,
    // before a refusal could be shown.
    if (m_run.cancelled())
        co_return false;
    const QFileInfo upload(record.uploadPath);
    // A path that is no regular file gives -1 and an empty one 0; both count as gone.
    const qint64 uploadBytes = upload.isFile() ? upload.size() : -1;
    if (uploadBytes <= 0)
        throw ImportFileGone();
    const int ceiling = import_intake::uploadCeilingMb(record.settings);
    // A file exactly at the ceiling passes. Widening first keeps the product out of int range.
    if (uploadBytes <= qint64(ceiling) * import_intake::kMiB)
        co_return true;
    m_run.context().change({ .step = AudioImportStep::error, .errorMessage = tooLargeText(uploadBytes, ceiling) });
    m_run.metrics().drop();
    m_run.context().setWakelock(false);
    co_return false;
}

} // namespace corvella
