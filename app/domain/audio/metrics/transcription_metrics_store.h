#pragma once

#include "core/db/serial_worker.h"
#include "domain/audio/metrics/transcription_metrics.h"

#include <QObject>
#include <QString>

#include <QCoroTask>

#include <functional>
#include <optional>

namespace corvella {

// Metrics records, one per note, in <documents>/transcription_metrics/<noteId>.json. The folder is made
// again (with missing parents) at every save, so saves go on working after the sign-out wipe removed it.
// Each record is written to a temporary file, flushed and renamed over the note's file. File work runs on a
// worker thread of the store's own. Nothing here throws: failures are logged and read as no record.
class TranscriptionMetricsStore : public QObject
{
    Q_OBJECT
public:
    explicit TranscriptionMetricsStore(QString documentsFolder, std::function<Timestamp()> now = {}, QObject *parent = nullptr);

    QString folder() const { return m_folder; }

    // A note id that is not UUID text names no file: it is refused and logged.
    QCoro::Task<> save(QString noteId, TranscriptionMetrics metrics);
    QCoro::Task<std::optional<TranscriptionMetrics>> get(QString noteId);

private:
    QString m_folder;
    std::function<Timestamp()> m_now;
    SerialWorker m_worker;
};

} // namespace corvella
