/*
 * Holds the metrics of one import run at a time. Starting replaces any earlier record, and
 * flushing or dropping clears both the record and the submit time, so a second flush does nothing.
 */
#include "domain/imports/intake/import_run_metrics.h"

#include "domain/imports/intake/audio_import_context.h"

namespace corvella {

ImportRunMetrics::ImportRunMetrics(const ImportRunDependencies &dependencies, const AudioImportContext &context)
    : m_dependencies(dependencies)
    , m_context(context)
{ }

void ImportRunMetrics::start(bool staff)
{
    m_metrics.emplace(staff, std::nullopt, QStringLiteral("import"));
    m_submittedAt.reset();
}

void ImportRunMetrics::markSubmitted()
{
    m_submittedAt = m_context.now();
}

void ImportRunMetrics::drop()
{
    m_metrics.reset();
    m_submittedAt.reset();
}

void ImportRunMetrics::flushForTerminal(const std::optional<QString> &noteId)
{
    if (!m_metrics)
        return;
    if (noteId)
        m_metrics->noteId = noteId;
    // A run that ended before its request left gets no server time.
    if (m_submittedAt)
        m_metrics->setGeminiMs(m_submittedAt->msecsTo(m_context.now()));
    if (m_dependencies.reports)
        m_dependencies.reports->flushMetrics(std::move(*m_metrics));
    // The record may have been moved from and must not be handed out again.
    drop();
}

} // namespace corvella
