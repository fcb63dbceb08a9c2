#pragma once

#include "core/sentry/import_failure_report.h"
#include "domain/audio/metrics/transcription_metrics_collector.h"

#include <exception>

namespace corvella {

// Where the run tells how it went: the crash reporter and analytics for a failure, the metrics record for a
// finished import.
class ImportReports
{
public:
    virtual ~ImportReports() = default;

    // May throw.
    virtual void reportFailure(std::exception_ptr error, ImportFailureContext context) = 0;
    // Saves the metrics of a finished import; never throws.
    virtual void flushMetrics(TranscriptionMetricsCollector metrics) = 0;
};

} // namespace corvella
