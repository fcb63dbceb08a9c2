#pragma once

#include "core/config/flavor.h"
#include "domain/audio/metrics/transcription_metrics.h"

#include <QElapsedTimer>
#include <QString>

#include <QCoroTask>

#include <optional>

namespace corvella {

class ProviderScope;

// Gathers one transcription's metrics as its flow goes and writes them once, at flush. It collects only for
// staff users and in every flavour but production; otherwise its setters and flush do nothing.
class TranscriptionMetricsCollector
{
public:
    // flavor is the build's own in the app; tests name one.
    TranscriptionMetricsCollector(bool isStaff, std::optional<QString> noteId, QString pathLabel);
    TranscriptionMetricsCollector(bool isStaff, std::optional<QString> noteId, QString pathLabel, Flavor flavor);

    // A collector for the signed-in user (isStaffProvider) in this build's flavour.
    static TranscriptionMetricsCollector forSignedInUser(ProviderScope &scope, std::optional<QString> noteId, QString pathLabel);

    // The note whose record is written; an import binds it once its note exists.
    std::optional<QString> noteId;

    bool isEnabled() const { return m_enabled; }

    void setProfile(const QString &profile);
    // The name of the validation verdict ("ok", "tooQuiet", "silent").
    void setVerdict(const QString &verdictName);
    void setSourceProbe(const std::optional<MeasuredAudio> &probe);
    void setEnhancedProbe(const std::optional<MeasuredAudio> &probe);
    void setEnhanceMs(qint64 ms);
    void setUploadMs(qint64 ms);
    void setGeminiMs(qint64 ms);

    // What flush would write now (the time since construction as the total).
    TranscriptionMetrics record() const;

    // Writes the record under noteId with the store of the scope and raises the metrics revision, so the
    // note's panel shows it at once. Without a note id it logs that it skipped.
    QCoro::Task<> flush(ProviderScope &scope);

private:
    bool m_enabled;
    TranscriptionMetrics m_record;
    QElapsedTimer m_stopwatch;
};

} // namespace corvella
