/*
 * Saves and loads one JSON file per note, with the blocking file work done by the worker while the
 * coroutine awaits its future. Both operations check the id before it becomes part of a path, and
 * both end an exception in a log line, so a caller sees the same empty result for a failed read
 * and a missing record. The worker functions use only values copied into their lambdas, never the
 * store itself.
 */
#include "domain/audio/metrics/transcription_metrics_store.h"

#include "core/errors/error_helpers.h"
#include "core/sync/pending_text_notes.h"
#include "logging/log.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QPointer>
#include <QSaveFile>

#include <qcoro/qcorofuture.h>

#include <stdexcept>

namespace corvella {

namespace {

const QString kTag = QStringLiteral("TranscriptionMetrics");

void writeRecord(const QString &folder, const QString &path, const QByteArray &json)
{
    if (!QDir().mkpath(folder))
        throw std::runtime_error("cannot create the metrics folder");
    QSaveFile file(path);
    // The steps run in order and stop at the first failure; a short write counts as one. Without
    // commit() the note's previous file stays as it was.
    if (!file.open(QIODevice::WriteOnly) || file.write(json) != json.size() || !file.commit())
        throw std::runtime_error(("cannot write the record: " + file.errorString()).toStdString());
}

std::optional<QJsonObject> readRecord(const QString &path)
{
    QFile file(path);
    // A note without a record is an ordinary case and gives no error; the failures below throw.
    if (!file.exists())
        return std::nullopt;
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error(("cannot read the record: " + file.errorString()).toStdString());
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &error);
    // Valid JSON with an array at the top is refused as well, because the record is read by key.
    if (error.error != QJsonParseError::NoError || !document.isObject())
        throw std::runtime_error("the record is not a JSON object");
    return document.object();
}

} // namespace

// An empty `now` is replaced by the system clock, so m_now can be called without a check. The
// folder is only named here, not created.
TranscriptionMetricsStore::TranscriptionMetricsStore(QString documentsFolder, std::function<Timestamp()> now, QObject *parent)
    : QObject(parent)
    , m_folder(documentsFolder + QStringLiteral("/transcription_metrics"))
    , m_now(now ? std::move(now) : [] { return Timestamp::now().toLocal(); })
{
}

// The arguments are taken by value because the coroutine may outlive the caller's own copies while
// it is suspended.
QCoro::Task<> TranscriptionMetricsStore::save(QString noteId, TranscriptionMetrics metrics)
{
    if (!isUuidToken(noteId)) {
        logLine(kTag, QStringLiteral("save failed: refused a note id that is not a UUID"));
        co_return;
    }
    try {
        // The future is kept in a local before it is awaited: a capturing lambda inside the co_await
        // expression itself is destroyed too early by this compiler.
        const QFuture<void> writing = m_worker.run([folder = m_folder, path = m_folder + QLatin1Char('/') + noteId + QStringLiteral(".json"),
                                                    json = metrics.toJson()] { writeRecord(folder, path, json); });
        // No member is used after this await, so save() needs no guard like the one in get().
        co_await writing;
    } catch (...) {
        logLine(kTag, QStringLiteral("save failed: ") + safeErrorText(std::current_exception()));
    }
}

QCoro::Task<std::optional<TranscriptionMetrics>> TranscriptionMetricsStore::get(QString noteId)
{
    if (!isUuidToken(noteId)) {
        logLine(kTag, QStringLiteral("read failed: refused a note id that is not a UUID"));
        co_return std::nullopt;
    }
    // m_now is needed after the await, and the store may be destroyed while the read is waiting.
    QPointer<TranscriptionMetricsStore> self(this);
    try {
        const QFuture<std::optional<QJsonObject>> reading =
            m_worker.run([path = m_folder + QLatin1Char('/') + noteId + QStringLiteral(".json")] { return readRecord(path); });
        const std::optional<QJsonObject> json = co_await reading;
        if (!json || !self)
            co_return std::nullopt;
        // A field of the wrong type throws here, inside the try, so such a record is logged and
        // read as none.
        co_return TranscriptionMetrics::fromJson(*json, m_now());
    } catch (...) {
        logLine(kTag, QStringLiteral("read failed: ") + safeErrorText(std::current_exception()));
    }
    co_return std::nullopt;
}

} // namespace corvella
