#pragma once

#include "core/l10n/app_localizations.h"
#include "domain/audio/metrics/transcription_metrics.h"

#include <QDateTime>
#include <QString>

namespace corvella {

// Everything the last-transcription panel shows of one record, written out.
struct MetricsPanelTexts
{
    QString ago;
    // The path, the profile and the validator's verdict when there is one.
    QString pathLine;
    // The compare row shows when either size is known.
    bool showCompare = false;
    QString sourceDuration;
    QString sourceSampleRate;
    QString sourceSize;
    QString uploadedDuration;
    QString uploadedSampleRate;
    QString uploadedSize;
    // Empty when there is nothing to compare.
    QString footer;
    bool footerGood = true;
    QString enhance;
    QString upload;
    QString ai;
    QString total;
};

MetricsPanelTexts metricsPanelTexts(const TranscriptionMetrics &metrics, const QDateTime &now,
                                    const AppLocalizations &l10n);

} // namespace corvella
