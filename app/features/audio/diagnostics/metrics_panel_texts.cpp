/*
 * Writes one transcription record out as the finished texts and flags of the panel, in a single
 * pass over its fields. The wording comes from diagnostics_format, so a missing size, rate, length
 * or stage time arrives as a dash and not as an empty string. The age is worked out against the
 * time passed in and stays fixed until the texts are built again.
 */
#include "features/audio/diagnostics/metrics_panel_texts.h"

#include "features/audio/diagnostics/diagnostics_format.h"

namespace corvella {

using namespace diagnostics_format;

MetricsPanelTexts metricsPanelTexts(const TranscriptionMetrics &metrics, const QDateTime &now,
                                    const AppLocalizations &l10n)
{
    MetricsPanelTexts texts;
    texts.ago = capturedAgo(metrics.capturedAt.toDateTime(), now);
    texts.pathLine = friendlyPath(metrics.pathLabel, l10n) + QStringLiteral(" · profile ") + metrics.profile;
    if (metrics.validatorVerdict)
        texts.pathLine += QStringLiteral(" · validator ") + *metrics.validatorVerdict;
    // One known size is enough, and the other then reads as a dash. Durations alone do not count
    // here, though they can fill the footer.
    texts.showCompare = metrics.sourceBytes.has_value() || metrics.enhancedBytes.has_value();
    texts.sourceDuration = metricDuration(metrics.sourceDurationSeconds);
    texts.sourceSampleRate = sampleRate(metrics.sourceSampleRateHz);
    texts.sourceSize = humanBytes(metrics.sourceBytes);
    texts.uploadedDuration = metricDuration(metrics.enhancedDurationSeconds);
    texts.uploadedSampleRate = sampleRate(metrics.enhancedSampleRateHz);
    texts.uploadedSize = humanBytes(metrics.enhancedBytes);
    const ReductionFooter footer = reductionFooter(metrics);
    texts.footer = footer.text;
    texts.footerGood = footer.good;
    texts.enhance = stageMs(metrics.enhanceMs);
    texts.upload = stageMs(metrics.uploadMs);
    texts.ai = stageMs(metrics.geminiMs);
    texts.total = stageMs(metrics.totalMs);
    return texts;
}

} // namespace corvella
