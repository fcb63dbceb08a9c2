/*
 * Records the source file's size, then asks the audio tools for a loudness verdict and a probe
 * that go only to the metrics. Only a missing or empty file fails the step; a tool that throws is
 * logged and the import goes on. Each wait may outlast the run, so the run is checked before it is
 * used again.
 */
#include "domain/imports/intake/steps/measure_source_step.h"

#include "core/errors/error_helpers.h"
#include "domain/imports/intake/audio_import_run.h"
#include "domain/imports/intake/import_file_gone.h"
#include "domain/imports/intake/import_run_metrics.h"
#include "domain/imports/run/import_run_rules.h"
#include "logging/log.h"

#include <QFileInfo>
#include <QPointer>

namespace corvella {

namespace {

const QString kMeasureSourceStepTag = QStringLiteral("AudioImport");

qint64 sizeOnDisk(const QString &path)
{
    const QFileInfo info(path);
    return info.isFile() ? info.size() : -1;
}

} // namespace

QCoro::Task<bool> MeasureSourceStep::perform(ImportRunRecord &record)
{
    // m_run is a plain reference and cannot tell that its object is gone; the QPointer turns null
    // when the run is destroyed.
    QPointer<AudioImportRun> alive(&m_run);
    record.sourceBytes = sizeOnDisk(record.path);
    if (record.sourceBytes <= 0)
        throw ImportFileGone();
    record.context.sourceBytes = record.sourceBytes;
    const std::shared_ptr<ImportAudioTools> &audio = m_run.dependencies().audio;
    if (import_run::runsValidation(record.sourceBytes) && audio) {
        try {
            auto checking = audio->validate(record.path);
            const std::optional<QString> verdict = co_await std::move(checking);
            if (!alive)
                co_return false;
            if (TranscriptionMetricsCollector *metrics = m_run.metrics().record(); verdict && metrics)
                metrics->setVerdict(*verdict);
        } catch (...) {
            logLine(kMeasureSourceStepTag, QStringLiteral("validate skipped: ") + safeErrorText(std::current_exception()));
        }
    }
    // Checked again because a validate that throws jumps past the check inside the try.
    if (!alive)
        co_return false;
    if (TranscriptionMetricsCollector *metrics = m_run.metrics().record())
        metrics->setProfile(QStringLiteral("import-no-enhance"));
    if (!audio)
        co_return true;
    try {
        auto probing = audio->probe(record.path);
        const std::optional<MeasuredAudio> probe = co_await std::move(probing);
        if (!alive)
            co_return false;
        if (TranscriptionMetricsCollector *metrics = m_run.metrics().record()) {
            // Nothing has altered the file yet, so one probe serves for both; ShrinkSourceStep
            // replaces the enhanced one when it makes a copy.
            metrics->setSourceProbe(probe);
            metrics->setEnhancedProbe(probe);
        }
    } catch (...) {
        logLine(kMeasureSourceStepTag, QStringLiteral("probe skipped: ") + safeErrorText(std::current_exception()));
    }
    // A probe that threw skipped its own check, so the answer still depends on the run being
    // there.
    co_return bool(alive);
}

} // namespace corvella
