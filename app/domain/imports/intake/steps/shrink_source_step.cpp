/*
 * Makes a smaller MP3 of the source when the settings, size and length call for it, and points the
 * record's upload fields at the copy. Shrinking is optional: when the tools are absent, throw or
 * give no copy, the fields stay as they were and the run goes on. The copy belongs to the run once
 * handed over; if the run is already gone, this step deletes it.
 */
#include "domain/imports/intake/steps/shrink_source_step.h"

#include "core/errors/error_helpers.h"
#include "domain/imports/intake/audio_import_context.h"
#include "domain/imports/intake/audio_import_run.h"
#include "domain/imports/intake/import_intake_rules.h"
#include "domain/imports/intake/import_run_metrics.h"
#include "domain/imports/run/import_run_rules.h"
#include "logging/log.h"

#include <QFile>
#include <QPointer>
#include <cmath>

namespace corvella {

namespace {

const QString kShrinkSourceStepTag = QStringLiteral("AudioImport");

} // namespace

QCoro::Task<bool> ShrinkSourceStep::perform(ImportRunRecord &record)
{
    const std::shared_ptr<ImportAudioTools> &audio = m_run.dependencies().audio;
    if (!import_intake::willShrink(record.settings, record.sourceBytes, record.seconds) || !audio)
        co_return true;
    QPointer<AudioImportRun> alive(&m_run);
    record.context.stage = ImportStage::shrink;
    m_run.context().change({ .statusMessage = import_run::shrinkingText(0) });
    const int kbps = record.settings.importShrinkKbps;
    std::optional<QString> smaller;
    try {
        // Both callbacks hold the guard, not the run, as they may be called after it is gone; a
        // run that is gone counts as cancelled. Progress is shown only while the import is still
        // validating, so a late call cannot overwrite a later state's message. The fraction is
        // clamped first: 0.427 shows 43, 1.2 shows 100.
        auto shrinking = audio->shrink(
            record.path, kbps, record.seconds,
            [alive](double p) {
                if (alive && !alive->cancelled() && alive->context().current().step == AudioImportStep::validating)
                    alive->context().change({ .statusMessage
                        = import_run::shrinkingText(int(std::lround(std::clamp(p, 0.0, 1.0) * 100))) });
            },
            [alive] { return !alive || alive->cancelled(); });
        smaller = co_await std::move(shrinking);
    } catch (...) {
        logLine(kShrinkSourceStepTag, QStringLiteral("shrink failed: ") + safeErrorText(std::current_exception()));
    }
    // Nobody is left to take over the copy, so it is deleted here.
    if (!alive) {
        if (smaller)
            QFile::remove(*smaller);
        co_return false;
    }
    // Handed over before the cancel check, so the run knows of the copy even when it will not be
    // sent.
    m_run.setSmallerCopy(smaller);
    // A cancel is noticed by the next step.
    if (!smaller || m_run.cancelled())
        co_return true;
    // Only the upload fields change; path, name and sourceBytes go on describing the source, and
    // later steps rely on that.
    record.uploadPath = *smaller;
    record.uploadName = import_run::shrunkUploadName(record.name);
    record.uploadMime = QStringLiteral("audio/mpeg");
    record.context.shrunk = true;
    record.context.mimeType = record.uploadMime;
    if (TranscriptionMetricsCollector *metrics = m_run.metrics().record())
        metrics->setProfile(QStringLiteral("import-shrink-") + QString::number(kbps) + QStringLiteral("k"));
    if (!audio)
        co_return true;
    // Measures the copy for the enhanced probe; the source probe stays. A failure costs only the
    // metric.
    try {
        auto probing = audio->probe(record.uploadPath);
        const std::optional<MeasuredAudio> probe = co_await std::move(probing);
        if (!alive)
            co_return false;
        if (TranscriptionMetricsCollector *metrics = m_run.metrics().record())
            metrics->setEnhancedProbe(probe);
    } catch (...) {
        logLine(kShrinkSourceStepTag, QStringLiteral("probe skipped: ") + safeErrorText(std::current_exception()));
    }
    co_return bool(alive);
}

} // namespace corvella
