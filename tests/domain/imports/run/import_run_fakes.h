#pragma once

// A fake server, upload queue and FFmpeg for the import run: every wait can be held at a named point, and
// what the run left behind (objects, jobs, notes, the wake lock) can be read afterwards.

#include "backend_client/backend_errors.h"
#include "core/services/app_config.h"
#include "domain/imports/intake/app_audio_import_notifier.h"
#include "domain/imports/intake/within_time.h"
#include "coro/next_emission.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QSet>
#include <QTemporaryDir>

namespace corvella::test {

// A wait of the run that a test holds until it releases it.
class HoldPoints : public QObject
{
    Q_OBJECT
public:
    QSet<QString> held;
    QString reached;

    QCoro::Task<void> pass(QString point)
    {
        if (!held.contains(point))
            co_return;
        reached = point;
        emit arrived(point);
        auto waiting = nextEmission(this, &HoldPoints::released);
        co_await waiting;
    }
    void releaseAll()
    {
        held.clear();
        emit released();
    }

signals:
    void arrived(const QString &point);
    void released();
};

class FakeJobChannel : public ImportJobChannel
{
    Q_OBJECT
public:
    QString following;
    QStringList followed;
    void follow(const QString &jobId) override
    {
        following = jobId;
        followed << jobId;
    }
    void stop() override { following.clear(); }
};

// The import with its state writable, to put it in a step that only a run reaches.
class RunImport : public AppAudioImportNotifier
{
public:
    using AppAudioImportNotifier::AppAudioImportNotifier;
    using AudioImportNotifier::setState;
};

struct FakeServer
{
    QTemporaryDir temporary;
    QMap<QString, QString> configTexts;
    HoldPoints holds;
    std::shared_ptr<FakeJobChannel> channel = std::make_shared<FakeJobChannel>();
    std::optional<QString> user = QStringLiteral("u1");
    QDateTime clock = QDateTime::fromString(QStringLiteral("2026-03-01T10:00:00.000Z"), Qt::ISODateWithMs);

    // What the run is answered.
    bool uploadSucceeds = true;
    std::optional<QString> shrunkCopy;
    std::exception_ptr transcribeThrows;
    // "completed" makes a finished note; "job" a running job; "error" an answer without either.
    QString answer = QStringLiteral("completed");
    std::optional<QJsonObject> orphan;
    QJsonValue procedureAnswer = QJsonObject();
    bool procedureThrows = false;
    QJsonArray completedImports;

    // What the run did.
    QSet<QString> objects;
    QMap<QString, QJsonObject> jobs;
    QSet<QString> notes;
    QList<ImportRequest> requests;
    QStringList validated;
    QStringList uploads;
    QStringList cancelledJobs;
    QStringList cancelledUploads;
    QList<QPair<QString, bool>> searches;
    QList<QPair<QString, QJsonObject>> procedures;
    QList<bool> wakeLock;
    QStringList reported;
    int refreshes = 0;
    int ffmpegCancels = 0;
    int jobCounter = 0;

    bool awake() const { return !wakeLock.isEmpty() && wakeLock.constLast(); }
    QStringList runningJobs() const
    {
        QStringList running;
        for (auto it = jobs.begin(); it != jobs.end(); ++it) {
            const QString status = it->value(QStringLiteral("status")).toString();
            if (status != QStringLiteral("completed") && status != QStringLiteral("error") && status != QStringLiteral("cancelled"))
                running << it.key();
        }
        return running;
    }

    QString makeFile(const QString &name, qint64 bytes)
    {
        const QString path = temporary.filePath(name);
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.resize(bytes);
        return path;
    }

    AudioImportHooks hooks()
    {
        AudioImportHooks h;
        h.config = [this] { return AppConfig::fromMap(configTexts, QJsonObject()); };
        h.setWakeLock = [this](bool on) { wakeLock << on; };
        h.track = [](QString, QVariantMap) {};
        h.temporaryFolder = [this] { return temporary.path(); };
        ImportRunHooks &r = h.run;
        r.userId = [this] { return user; };
        r.isStaff = [] { return false; };
        r.routed = [] { return false; };
        r.now = [this] { return clock; };
        r.validate = [this](QString path) -> QCoro::Task<std::optional<QString>> {
            validated << path;
            auto holding = holds.pass(QStringLiteral("validate"));
            co_await std::move(holding);
            co_return QStringLiteral("ok");
        };
        r.probe = [this](QString) -> QCoro::Task<std::optional<MeasuredAudio>> {
            auto holding = holds.pass(QStringLiteral("probe"));
            co_await std::move(holding);
            co_return MeasuredAudio{60.0, 16000, 1000};
        };
        r.shrink = [this](QString, int, double, std::function<void(double)> progress,
                          std::function<bool()>) -> QCoro::Task<std::optional<QString>> {
            progress(0.5);
            auto holding = holds.pass(QStringLiteral("shrink"));
            co_await std::move(holding);
            co_return shrunkCopy;
        };
        r.cancelFfmpeg = [this] { ++ffmpegCancels; };
        r.deleteFile = [](QString path) { QFile::remove(path); };
        r.upload = [this](QString, QString, QString storagePath, QString) -> QCoro::Task<bool> {
            uploads << storagePath;
            if (uploadSucceeds)
                objects.insert(storagePath);
            auto holding = holds.pass(QStringLiteral("upload"));
            co_await std::move(holding);
            co_return uploadSucceeds;
        };
        r.takeUploadFailure = [](QString) -> std::exception_ptr { return nullptr; };
        r.cancelUpload = [this](QString taskId) { cancelledUploads << taskId; };
        r.removeObject = [this](QString path) -> QCoro::Task<void> {
            objects.remove(path);
            co_return;
        };
        r.transcribe = [this](ImportRequest request) -> QCoro::Task<QJsonObject> {
            requests << request;
            auto holding = holds.pass(request.storagePath ? QStringLiteral("submit-storage") : QStringLiteral("submit-inline"));
            co_await std::move(holding);
            QJsonObject job{{"id", QStringLiteral("job-%1").arg(++jobCounter)}, {"status", "processing"}};
            if (answer == QStringLiteral("error"))
                co_return QJsonObject{{"error", "The recogniser gave up"}};
            const QString noteId = QStringLiteral("note-%1").arg(jobCounter);
            notes.insert(noteId);
            job.insert(QStringLiteral("note_id"), noteId);
            if (answer == QStringLiteral("completed"))
                job.insert(QStringLiteral("status"), QStringLiteral("completed"));
            jobs.insert(job.value(QStringLiteral("id")).toString(), job);
            if (transcribeThrows)
                std::rethrow_exception(transcribeThrows);
            co_return QJsonObject{{"jobId", job.value("id")}, {"noteId", noteId}, {"status", job.value("status")}};
        };
        r.cancelJob = [this](QString jobId) -> QCoro::Task<void> {
            cancelledJobs << jobId;
            if (jobs.contains(jobId))
                jobs[jobId].insert(QStringLiteral("status"), QStringLiteral("cancelled"));
            co_return;
        };
        r.deleteNote = [this](QString noteId) -> QCoro::Task<void> {
            notes.remove(noteId);
            co_return;
        };
        r.refreshNotes = [this]() -> QCoro::Task<void> {
            ++refreshes;
            co_return;
        };
        r.readJob = [this](QString jobId) -> QCoro::Task<std::optional<QJsonObject>> {
            if (!jobs.contains(jobId))
                co_return std::nullopt;
            co_return jobs.value(jobId);
        };
        r.findImportJob = [this](QString, QString since, bool anyStatus) -> QCoro::Task<std::optional<QJsonObject>> {
            searches << qMakePair(since, anyStatus);
            co_return orphan;
        };
        r.completedImports = [this](QString) -> QCoro::Task<QJsonArray> { co_return completedImports; };
        r.callProcedure = [this](QString name, QJsonObject params) -> QCoro::Task<QJsonValue> {
            procedures << qMakePair(name, params);
            if (procedureThrows)
                throw FunctionError(FunctionError::Kind::function, 500, QVariant(), std::nullopt);
            co_return procedureAnswer;
        };
        r.channel = channel;
        r.reportFailure = [this](std::exception_ptr, ImportFailureContext context) { reported << importStageName(context.stage); };
        r.flushMetrics = [](TranscriptionMetricsCollector) {};
        return h;
    }

    // A chosen file ready to import, as the intake leaves it.
    AudioImportState chosen(const QString &name, qint64 bytes, double seconds)
    {
        AudioImportState state;
        state.filePath = makeFile(name, bytes);
        state.fileName = name;
        state.mimeType = QStringLiteral("audio/wav");
        state.durationSeconds = seconds;
        state.fileSizeBytes = bytes;
        return state;
    }
};

} // namespace corvella::test
