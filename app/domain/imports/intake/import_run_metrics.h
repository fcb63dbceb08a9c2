#pragma once

#include "domain/audio/metrics/transcription_metrics_collector.h"
#include "domain/imports/run/import_run_dependencies.h"

#include <QDateTime>
#include <optional>

namespace corvella {

class AudioImportContext;

// The metrics record of one import, from its start until the import ends; flushed once when it ends with a
// verdict, dropped when it is cancelled.
class ImportRunMetrics
{
public:
    ImportRunMetrics(const ImportRunDependencies &dependencies, const AudioImportContext &context);

    void start(bool staff);
    // The record while a run is measured; nullptr otherwise.
    TranscriptionMetricsCollector *record() { return m_metrics ? &*m_metrics : nullptr; }
    // The request has left: the server's time counts from here.
    void markSubmitted();
    void drop();
    void flushForTerminal(const std::optional<QString> &noteId);

private:
    const ImportRunDependencies &m_dependencies;
    const AudioImportContext &m_context;
    std::optional<TranscriptionMetricsCollector> m_metrics;
    std::optional<QDateTime> m_submittedAt;
};

} // namespace corvella
