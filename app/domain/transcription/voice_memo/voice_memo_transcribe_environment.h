#pragma once

#include "core/errors/network_verdict.h"
#include "core/services/app_config.h"
#include "domain/audio/metrics/transcription_metrics_collector.h"
#include "domain/notes/models/note.h"

#include <QDateTime>
#include <QList>

#include <QCoroTask>

#include <optional>

namespace corvella {

// What a note's transcription reads from and tells the rest of the app: the loaded list of notes, the local
// audio's revision, the configuration, the staff flag, the metrics record, network triage and the clock.
class VoiceMemoTranscribeEnvironment
{
public:
    virtual ~VoiceMemoTranscribeEnvironment() = default;

    // The loaded list of notes; none while it is not loaded.
    virtual std::optional<QList<Note>> loadedNotes() const = 0;
    // Puts a changed note into the loaded list.
    virtual void replaceLocal(const Note &note) = 0;
    // Raises the local audio revision after a transcript status was written.
    virtual void localAudioChanged() = 0;
    virtual AppConfig config() const = 0;
    virtual bool isStaff() const = 0;
    // Writes a run's metrics record.
    virtual QCoro::Task<> flushMetrics(TranscriptionMetricsCollector collector) = 0;
    // Asks network triage for a fresh verdict.
    virtual QCoro::Task<NetworkStatus> recheckNetwork() = 0;
    // The current time; a job's age is measured with it.
    virtual QDateTime now() const { return QDateTime::currentDateTime(); }
};

} // namespace corvella
