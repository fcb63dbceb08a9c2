/*
 * Turns a note's transcription record into display texts for QML. When the component is complete
 * it starts watching the record through the provider scope, and each state change is passed on as
 * changed, which makes bindings read the panel again. The texts are kept nowhere: each read builds
 * them from the record, the current time and the language.
 */
#include "features/audio/diagnostics/qml/transcription_metrics_model.h"

#include "core/l10n/app_localizations.h"
#include "features/audio/diagnostics/metrics_panel_texts.h"
#include "providers/provider_scope.h"

#include <QDateTime>

namespace corvella {

void TranscriptionMetricsModel::componentComplete()
{
    ProviderScope *scope = ProviderScope::of(this);
    if (scope && !m_noteId.isEmpty()) {
        m_read = scope->watch(transcriptionMetricsProvider, m_noteId);
        if (TranscriptionMetricsRead *read = m_read.get())
            connect(read, &RevisionReadSignals::stateChanged, this, &TranscriptionMetricsModel::changed);
    }
    // Sent even when no watch was started, so that bindings evaluated before completion are read
    // again.
    emit changed();
}

QColor TranscriptionMetricsModel::footerColor(bool good, bool dark)
{
    if (good)
        return dark ? QColor(0x66, 0xBB, 0x6A) : QColor(0x2E, 0x7D, 0x32);
    return dark ? QColor(0xEF, 0x53, 0x50) : QColor(0xC6, 0x28, 0x28);
}

QVariantMap TranscriptionMetricsModel::panel() const
{
    TranscriptionMetricsRead *read = m_read.get();
    // Both levels need checking before the double dereference below: the read may have no value
    // yet, or a value that holds no record.
    if (!read || !read->state().value || !*read->state().value)
        return {};
    const MetricsPanelTexts texts = metricsPanelTexts(**read->state().value, QDateTime::currentDateTime(),
                                                      lookupAppLocalizations(m_languageCode));
    return {{QStringLiteral("ago"), texts.ago},
            {QStringLiteral("pathLine"), texts.pathLine},
            {QStringLiteral("showCompare"), texts.showCompare},
            {QStringLiteral("sourceDuration"), texts.sourceDuration},
            {QStringLiteral("sourceSampleRate"), texts.sourceSampleRate},
            {QStringLiteral("sourceSize"), texts.sourceSize},
            {QStringLiteral("uploadedDuration"), texts.uploadedDuration},
            {QStringLiteral("uploadedSampleRate"), texts.uploadedSampleRate},
            {QStringLiteral("uploadedSize"), texts.uploadedSize},
            {QStringLiteral("footer"), texts.footer},
            {QStringLiteral("footerGood"), texts.footerGood},
            {QStringLiteral("enhance"), texts.enhance},
            {QStringLiteral("upload"), texts.upload},
            {QStringLiteral("ai"), texts.ai},
            {QStringLiteral("total"), texts.total}};
}

} // namespace corvella
