/*
 * Fills one metrics record while a transcription runs and saves it at the end. Whether to collect
 * is decided once, in the constructor, which also starts the stopwatch; the setters test that
 * decision themselves, so a flow may call them unconditionally. flush() takes a snapshot through
 * record(), saves it, then raises the revision that readers follow. noteId has to be bound by
 * then, or nothing is written.
 */
#include "domain/audio/metrics/transcription_metrics_collector.h"

#include "core/config/env.h"
#include "domain/audio/metrics/transcription_metrics_providers.h"
#include "domain/profile/staff/staff_status.h"
#include "logging/log.h"

#include <QPointer>

namespace corvella {

TranscriptionMetricsCollector::TranscriptionMetricsCollector(bool isStaff, std::optional<QString> noteId, QString pathLabel)
    : TranscriptionMetricsCollector(isStaff, std::move(noteId), std::move(pathLabel), Env::flavor())
{
}

// Collecting is off in just one case: the prod flavour with a user who is not staff. In the
// initialiser list the outer noteId is the member and the inner one the parameter.
TranscriptionMetricsCollector::TranscriptionMetricsCollector(bool isStaff, std::optional<QString> noteId, QString pathLabel,
                                                             Flavor flavor)
    : noteId(std::move(noteId))
    , m_enabled(flavor != Flavor::prod || isStaff)
{
    m_record.pathLabel = std::move(pathLabel);
    if (m_enabled)
        m_stopwatch.start();
}

// The staff status is read once, here; a later change of it does not affect this collector.
TranscriptionMetricsCollector TranscriptionMetricsCollector::forSignedInUser(ProviderScope &scope, std::optional<QString> noteId,
                                                                             QString pathLabel)
{
    return TranscriptionMetricsCollector(scope.read(isStaffProvider).isStaff(), std::move(noteId), std::move(pathLabel));
}

void TranscriptionMetricsCollector::setProfile(const QString &profile)
{
    if (m_enabled)
        m_record.profile = profile;
}

void TranscriptionMetricsCollector::setVerdict(const QString &verdictName)
{
    if (m_enabled)
        m_record.validatorVerdict = verdictName;
}

namespace {

// The three record fields of one probed file; all null without a probe.
void writeProbe(const std::optional<MeasuredAudio> &probe, std::optional<double> &duration,
                std::optional<qint64> &sampleRate, std::optional<qint64> &bytes)
{
    // A probe may lack duration or sample rate, which then stay null, but its size is always
    // written. An empty file thus gives 0 bytes, and no probe at all gives null.
    duration = probe ? probe->durationSeconds : std::nullopt;
    sampleRate = probe ? probe->sampleRateHz : std::nullopt;
    bytes = probe ? std::optional<qint64>(probe->bytes) : std::nullopt;
}

} // namespace

void TranscriptionMetricsCollector::setSourceProbe(const std::optional<MeasuredAudio> &probe)
{
    if (m_enabled)
        writeProbe(probe, m_record.sourceDurationSeconds, m_record.sourceSampleRateHz, m_record.sourceBytes);
}

void TranscriptionMetricsCollector::setEnhancedProbe(const std::optional<MeasuredAudio> &probe)
{
    if (m_enabled)
        writeProbe(probe, m_record.enhancedDurationSeconds, m_record.enhancedSampleRateHz, m_record.enhancedBytes);
}

void TranscriptionMetricsCollector::setEnhanceMs(qint64 ms)
{
    if (m_enabled)
        m_record.enhanceMs = ms;
}

void TranscriptionMetricsCollector::setUploadMs(qint64 ms)
{
    if (m_enabled)
        m_record.uploadMs = ms;
}

void TranscriptionMetricsCollector::setGeminiMs(qint64 ms)
{
    if (m_enabled)
        m_record.geminiMs = ms;
}

TranscriptionMetrics TranscriptionMetricsCollector::record() const
{
    TranscriptionMetrics record = m_record;
    // The stopwatch is not valid when collecting is off or once flush() has run; totalMs then
    // stays null, since m_record itself never receives one.
    if (m_stopwatch.isValid())
        record.totalMs = m_stopwatch.elapsed();
    record.capturedAt = Timestamp::now().toLocal();
    return record;
}

QCoro::Task<> TranscriptionMetricsCollector::flush(ProviderScope &scope)
{
    if (!m_enabled)
        co_return;
    if (!noteId) {
        logLine(QStringLiteral("TranscriptionMetrics"), QStringLiteral("flush skipped — no noteId bound"));
        co_return;
    }
    // The snapshot must come before invalidate(), or it would have no totalMs.
    const TranscriptionMetrics written = record();
    m_stopwatch.invalidate();
    // Fetched before the await and guarded, because the counter may be destroyed while the save is
    // suspended. The scope is not used after that point.
    QPointer<RequestCounter> revision(&scope.read(transcriptionMetricsRevisionProvider));
    co_await scope.read(transcriptionMetricsStoreProvider).save(*noteId, written);
    // save() reports failure only in the log, so the revision rises after a failed write too, and
    // readers load whatever the file holds.
    if (revision)
        revision->bump();
}

} // namespace corvella
