/*
 * Stands in for the services that an audio import talks to, with one FakeServer holding the shared
 * state and thin fake classes that keep a reference to it. A test sets the answers on the server,
 * builds the import from dependencies(), and reads the recorded lists, sets and counters
 * afterwards. The slower calls go through HoldPoints, so a test can stop a run inside a named
 * wait, act on it, and let it go on. Because the fakes refer to the server and do not copy it, the
 * server must be declared before the import and outlive it.
 */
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
    // A point that is not listed here lets the run through, so by default nothing is held.
    QSet<QString> held;
    // Names the last point that really held a run; points that let it through leave this
    // unchanged.
    QString reached;

    // The name is taken by value, so the coroutine still owns it while it is suspended.
    QCoro::Task<void> pass(QString point)
    {
        if (!held.contains(point))
            co_return;
        // Set before the signal, so that a slot of arrived can already read it.
        reached = point;
        emit arrived(point);
        // The wait begins after arrived was emitted, so a test has to release from outside the
        // slots of that signal.
        auto waiting = nextEmission(this, &HoldPoints::released);
        co_await waiting;
    }
    // The set is emptied before the signal, because a run may resume inside the emit and reach
    // further points, which must no longer stop it.
    void releaseAll()
    {
        held.clear();
        emit released();
    }

signals:
    void arrived(const QString &point);
    void released();
};

// Records what the import asks to follow. It emits no rows itself: the tests emit rowUpdated and
// recoveryDue by hand to play the server's side.
class FakeJobChannel : public ImportJobChannel
{
    Q_OBJECT
public:
    // Empty while no job is followed, which the tests read as the channel being closed.
    QString following;
    // Keeps the ids in the order they were followed; stop() does not clear it.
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
    // Removes its folder and the files in it when the server is destroyed.
    QTemporaryDir temporary;
    // Read again at every FakeHost::config() call, so a later change is seen by the next read.
    QMap<QString, QString> configTexts;
    HoldPoints holds;
    // Shared with the import's dependencies, so a signal emitted on it by a test reaches the
    // import under test.
    std::shared_ptr<FakeJobChannel> channel = std::make_shared<FakeJobChannel>();
    // Reset it to sign the user out; FakeSession reads it at each call.
    std::optional<QString> user = QStringLiteral("u1");
    // Stands still unless a test changes it, so search windows can be compared as exact texts,
    // such as 09:55 for five minutes back.
    QDateTime clock = QDateTime::fromString(QStringLiteral("2026-03-01T10:00:00.000Z"), Qt::ISODateWithMs);

    // What the run is answered.
    bool uploadSucceeds = true;
    // Path handed out by shrink(). The fake makes no file, so a test that sets this must create
    // one with makeFile().
    std::optional<QString> shrunkCopy;
    // Thrown after the job and its note are stored, like an answer that is lost once the server
    // has done its work.
    std::exception_ptr transcribeThrows;
    // Answered to every request as it is, without making a job or a note.
    std::optional<QJsonObject> fixedReply;
    // "completed" makes a finished note; "job" a running job; "error" an answer without either.
    QString answer = QStringLiteral("completed");
    // Answered to findImportJob whatever the window or status asked for; it is not looked up in
    // jobs.
    std::optional<QJsonObject> orphan;
    QJsonValue procedureAnswer = QJsonObject();
    bool procedureThrows = false;
    QJsonArray completedImports;

    // What the run did.
    QSet<QString> objects;
    QMap<QString, QJsonObject> jobs;
    QSet<QString> notes;
    // Requests answered by fixedReply are not recorded here.
    QList<ImportRequest> requests;
    QStringList validated;
    QStringList uploads;
    QStringList cancelledJobs;
    QStringList cancelledUploads;
    QList<QPair<QString, bool>> searches;
    QList<QPair<QString, QJsonObject>> procedures;
    // Every value set, in order. An empty list means the lock was never touched, which is more
    // than being off.
    QList<bool> wakeLock;
    QStringList reported;
    int refreshes = 0;
    int ffmpegCancels = 0;
    // Raised before use, so the first job is job-1 and its note is note-1.
    int jobCounter = 0;

    // The empty check comes first, because constLast() needs at least one element.
    bool awake() const { return !wakeLock.isEmpty() && wakeLock.constLast(); }
    // Every status other than the three final ones counts as running, even a missing one, so an
    // unexpected status shows up as a job left behind.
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
        // Sets the length without writing content, so a file of 60 MiB needs no buffer; zero bytes
        // still leaves an existing, empty file.
        file.resize(bytes);
        return path;
    }

    // The run's dependencies over this server; defined below its fakes.
    ImportRunDependencies runDependencies();

    // The import's dependencies over this server, without lengths or videos; defined below its fakes.
    AudioImportDependencies dependencies();

    // A chosen file ready to import, as the intake leaves it.
    AudioImportState chosen(const QString &name, qint64 bytes, double seconds)
    {
        // The step keeps its default, and the length is taken as given, since the file holds no
        // sound to measure.
        AudioImportState state;
        state.filePath = makeFile(name, bytes);
        state.fileName = name;
        state.mimeType = QStringLiteral("audio/wav");
        state.durationSeconds = seconds;
        state.fileSizeBytes = bytes;
        return state;
    }
};

class FakeSession : public ImportSession
{
public:
    explicit FakeSession(const FakeServer &server) : m_server(server) {}
    std::optional<QString> userId() const override { return m_server.user; }
    bool isStaff() const override { return false; }
    bool routed() const override { return false; }
    QDateTime now() const override { return m_server.clock; }

private:
    const FakeServer &m_server;
};

class FakeAudioTools : public ImportAudioTools
{
public:
    explicit FakeAudioTools(FakeServer &server) : m_server(server) {}
    QCoro::Task<std::optional<QString>> validate(QString path) override
    {
        // Recorded before the hold, so the call is visible even when the run is cancelled while it
        // waits.
        m_server.validated << path;
        auto holding = m_server.holds.pass(QStringLiteral("validate"));
        co_await std::move(holding);
        co_return QStringLiteral("ok");
    }
    QCoro::Task<std::optional<MeasuredAudio>> probe(QString) override
    {
        auto holding = m_server.holds.pass(QStringLiteral("probe"));
        co_await std::move(holding);
        co_return MeasuredAudio{60.0, 16000, 1000};
    }
    QCoro::Task<std::optional<QString>> shrink(QString, int, double, std::function<void(double)> progress,
                                               std::function<bool()>) override
    {
        // Reports progress before the hold, so the import gets an update while it is still
        // shrinking. The callback must be set, as calling an empty std::function throws.
        progress(0.5);
        auto holding = m_server.holds.pass(QStringLiteral("shrink"));
        co_await std::move(holding);
        co_return m_server.shrunkCopy;
    }
    void cancelFfmpeg() override { ++m_server.ffmpegCancels; }
    // Really deletes from disk, so tests can check the result with QFile::exists().
    void deleteFile(QString path) override { QFile::remove(path); }

private:
    FakeServer &m_server;
};

class FakeUploads : public ImportFileUploads
{
public:
    explicit FakeUploads(FakeServer &server) : m_server(server) {}
    QCoro::Task<bool> upload(QString, QString, QString storagePath, QString) override
    {
        m_server.uploads << storagePath;
        // The object exists before the hold, so a cancel during the upload leaves something that
        // the run has to remove.
        if (m_server.uploadSucceeds)
            m_server.objects.insert(storagePath);
        auto holding = m_server.holds.pass(QStringLiteral("upload"));
        co_await std::move(holding);
        co_return m_server.uploadSucceeds;
    }
    // Gives no cause, even after an upload that returned false.
    std::exception_ptr takeUploadFailure(QString) override { return nullptr; }
    void cancelUpload(QString taskId) override { m_server.cancelledUploads << taskId; }
    QCoro::Task<void> removeObject(QString path) override
    {
        m_server.objects.remove(path);
        co_return;
    }

private:
    FakeServer &m_server;
};

class FakeRequests : public ImportRequests
{
public:
    explicit FakeRequests(FakeServer &server) : m_server(server) {}
    QCoro::Task<QJsonObject> transcribe(ImportRequest request) override
    {
        FakeServer &s = m_server;
        // Leaves before the request is recorded or held, so a fixed reply adds no job, note or
        // request.
        if (s.fixedReply)
            co_return *s.fixedReply;
        s.requests << request;
        auto holding = s.holds.pass(request.storagePath ? QStringLiteral("submit-storage") : QStringLiteral("submit-inline"));
        // The job and note are made after the hold. A run cancelled meanwhile learns of them from
        // the answer and must clean them up then.
        co_await std::move(holding);
        QJsonObject job{{"id", QStringLiteral("job-%1").arg(++s.jobCounter)}, {"status", "processing"}};
        if (s.answer == QStringLiteral("error"))
            co_return QJsonObject{{"error", "The recogniser gave up"}};
        const QString noteId = QStringLiteral("note-%1").arg(s.jobCounter);
        // A running job has its note already, so cancelling it means deleting the note as well.
        s.notes.insert(noteId);
        job.insert(QStringLiteral("note_id"), noteId);
        if (s.answer == QStringLiteral("completed"))
            job.insert(QStringLiteral("status"), QStringLiteral("completed"));
        s.jobs.insert(job.value(QStringLiteral("id")).toString(), job);
        if (s.transcribeThrows)
            std::rethrow_exception(s.transcribeThrows);
        co_return QJsonObject{{"jobId", job.value("id")}, {"noteId", noteId}, {"status", job.value("status")}};
    }
    QCoro::Task<void> cancelJob(QString jobId) override
    {
        m_server.cancelledJobs << jobId;
        // Checked first, because operator[] would add a row for an unknown id.
        if (m_server.jobs.contains(jobId))
            m_server.jobs[jobId].insert(QStringLiteral("status"), QStringLiteral("cancelled"));
        co_return;
    }
    QCoro::Task<QJsonValue> callProcedure(QString name, QJsonObject params) override
    {
        // Recorded before a possible throw, so a failing call is still counted.
        m_server.procedures << qMakePair(name, params);
        if (m_server.procedureThrows)
            throw FunctionError(FunctionError::Kind::function, 500, QVariant(), std::nullopt);
        co_return m_server.procedureAnswer;
    }

private:
    FakeServer &m_server;
};

class FakeJobReads : public ImportJobReads
{
public:
    explicit FakeJobReads(FakeServer &server) : m_server(server) {}
    QCoro::Task<std::optional<QJsonObject>> readJob(QString jobId) override
    {
        if (!m_server.jobs.contains(jobId))
            co_return std::nullopt;
        co_return m_server.jobs.value(jobId);
    }
    QCoro::Task<std::optional<QJsonObject>> findImportJob(QString, QString since, bool anyStatus) override
    {
        m_server.searches << qMakePair(since, anyStatus);
        co_return m_server.orphan;
    }
    QCoro::Task<QJsonArray> completedImports(QString) override { co_return m_server.completedImports; }

private:
    FakeServer &m_server;
};

class FakeNoteWrites : public ImportNoteWrites
{
public:
    explicit FakeNoteWrites(FakeServer &server) : m_server(server) {}
    QCoro::Task<void> deleteNote(QString noteId) override
    {
        m_server.notes.remove(noteId);
        co_return;
    }
    QCoro::Task<void> refreshNotes() override
    {
        ++m_server.refreshes;
        co_return;
    }

private:
    FakeServer &m_server;
};

class FakeReports : public ImportReports
{
public:
    explicit FakeReports(FakeServer &server) : m_server(server) {}
    void reportFailure(std::exception_ptr, ImportFailureContext context) override
    {
        // Keeps the stage and drops the exception, so tests can tell where a run failed but not
        // with what.
        m_server.reported << importStageName(context.stage);
    }
    void flushMetrics(TranscriptionMetricsCollector) override {}

private:
    FakeServer &m_server;
};

// Every call makes new fakes over the same server and channel, so they share one state. It is
// inline because a header included in several sources may not define it otherwise.
inline ImportRunDependencies FakeServer::runDependencies()
{
    ImportRunDependencies d;
    d.session = std::make_shared<FakeSession>(*this);
    d.audio = std::make_shared<FakeAudioTools>(*this);
    d.uploads = std::make_shared<FakeUploads>(*this);
    d.requests = std::make_shared<FakeRequests>(*this);
    d.jobs = std::make_shared<FakeJobReads>(*this);
    d.notes = std::make_shared<FakeNoteWrites>(*this);
    d.reports = std::make_shared<FakeReports>(*this);
    d.channel = channel;
    return d;
}

class FakeHost : public ImportHost
{
public:
    explicit FakeHost(const FakeServer &server) : m_server(server) {}
    AppConfig config() const override { return AppConfig::fromMap(m_server.configTexts, QJsonObject()); }
    void track(QString, QVariantMap) override {}
    bool extractionCutShort() const override { return false; }

private:
    const FakeServer &m_server;
};

class FakeWakeLock : public ImportWakeLock
{
public:
    explicit FakeWakeLock(FakeServer &server) : m_server(server) {}
    void set(bool on) override { m_server.wakeLock << on; }

private:
    FakeServer &m_server;
};

class FakeTemporaryFiles : public ImportTemporaryFiles
{
public:
    explicit FakeTemporaryFiles(const FakeServer &server) : m_server(server) {}
    // The same folder that makeFile() writes to.
    QString folder() const override { return m_server.temporary.path(); }
    void sweepOldOutputs() override {}
    void deletePickerCopies(QString) override {}

private:
    const FakeServer &m_server;
};

inline AudioImportDependencies FakeServer::dependencies()
{
    AudioImportDependencies d;
    d.host = std::make_shared<FakeHost>(*this);
    d.wakeLock = std::make_shared<FakeWakeLock>(*this);
    d.files = std::make_shared<FakeTemporaryFiles>(*this);
    d.run = runDependencies();
    return d;
}

} // namespace corvella::test
