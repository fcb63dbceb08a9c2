// The audio import against the stand-in backend: real requests, storage, job rows and realtime updates; speech
// made by espeak-ng, or long silence with a scripted recogniser where only the parts matter.

#include "await_task.h"
#include "backend_fixture.h"
#include "import_stand_in.h"
#include "core/api/api_client.h"
#include "core/api/transcription_api.h"
#include "core/l10n/current_app_locale.h"
#include "coro/next_emission.h"
#include "core/models/import_eta.h"
#include "domain/audio/enhance/audio_enhance_service.h"
#include "domain/imports/intake/app_audio_import_notifier.h"
#include "domain/imports/intake/import_run_services.h"
#include "domain/imports/intake/run_services/enhance_import_audio_tools.h"
#include "domain/imports/intake/run_services/queued_import_uploads.h"
#include "ffmpeg/ffmpeg_runner.h"
#include "signed_in_client.h"
#include "speech_media.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QTemporaryDir>
#include <QTest>

using namespace corvella;
using namespace corvella::test;

namespace {

// Both the upload and objectExists() use this name, so a test looks for the object in the place
// where the upload put it.
const QString kBucket = QStringLiteral("audio-recordings");

// A gate the upload waits at after the object landed, so that a test can cancel while it is held.
class UploadGate : public QObject
{
    Q_OBJECT
public:
    // Has to be set before startImport(), since the upload reads it once, right after the object
    // is stored.
    bool hold = false;
    // Turns true just before the wait starts. The coroutine does not give up the thread in
    // between, so a test that sees it while polling knows the upload is already waiting.
    bool reached = false;
signals:
    // Emitted by the test after it has cancelled; until then a held upload does not return.
    void released();
};

// Makes setState() callable from outside, so a test can put the import straight into a chosen-file
// state or a stale error state without going through a picker.
class SteppableImport : public AppAudioImportNotifier
{
public:
    using AppAudioImportNotifier::AppAudioImportNotifier;
    using AudioImportNotifier::setState;
};

// Writes each switch of the wake lock into a list that belongs to the test object. The list
// outlives the import, and its last entry tells whether the lock was left on.
class NotedWakeLock : public ImportWakeLock
{
public:
    explicit NotedWakeLock(QList<bool> &noted) : m_noted(noted) {}
    void set(bool on) override { m_noted << on; }

private:
    QList<bool> &m_noted;
};

// The work folder, with nothing to sweep and no picker copies.
class FolderOnlyFiles : public ImportTemporaryFiles
{
public:
    explicit FolderOnlyFiles(QString folder) : m_folder(std::move(folder)) {}
    QString folder() const override { return m_folder; }
    void sweepOldOutputs() override {}
    void deletePickerCopies(QString) override {}

private:
    QString m_folder;
};

// Uploads straight to the stand-in's storage, and waits at the gate after the object landed when it is held.
class DirectUploads : public QueuedImportUploads
{
public:
    // The base class gets an empty pointer for the upload service, so the upload() override must
    // do the whole transfer itself. The gate and the list are held by reference and must outlive
    // the import.
    DirectUploads(BackendClient *client, UploadGate &gate, QStringList &uploaded)
        : QueuedImportUploads(QPointer<AudioUploadService>(), client)
        , m_client(client)
        , m_gate(gate)
        , m_uploaded(uploaded)
    {
    }

    // Awaits the storage upload, notes the path and then stops at the gate if it is held. The
    // caller gets its answer only after the gate opens, so a cancel made during the wait falls
    // between the stored object and whatever the import does next.
    QCoro::Task<bool> upload(QString path, QString mimeType, QString storagePath, QString) override
    {
        FileOptions options;
        options.contentType = mimeType;
        auto uploading = m_client->storage().from(kBucket).uploadFile(storagePath, path, options);
        co_await std::move(uploading);
        // Noted before the gate, so that a test holding the upload can already read the storage
        // path it has to check.
        m_uploaded << storagePath;
        if (m_gate.hold) {
            m_gate.reached = true;
            auto waiting = nextEmission(&m_gate, &UploadGate::released);
            co_await waiting;
        }
        co_return true;
    }

private:
    BackendClient *m_client;
    UploadGate &m_gate;
    QStringList &m_uploaded;
};

// The real FFmpeg work; while a list is given, every probe's length is noted in it.
class NotedAudioTools : public EnhanceImportAudioTools
{
public:
    // Takes a reference to the test's pointer, not the pointer itself: a test can start or stop
    // the noting after the import has been built.
    NotedAudioTools(AudioEnhanceService *enhance, QList<std::optional<double>> *&seen)
        : EnhanceImportAudioTools(enhance)
        , m_seen(seen)
    {
    }

    // Runs the real probe and hands its result on unchanged. A probe that measured nothing is
    // noted as an empty value, so the size of the list still counts the probes made.
    QCoro::Task<std::optional<MeasuredAudio>> probe(QString path) override
    {
        auto probing = EnhanceImportAudioTools::probe(path);
        const std::optional<MeasuredAudio> measured = co_await std::move(probing);
        // Looked at after the await, so what counts is whether a list is set when the probe ends,
        // not when it starts.
        if (m_seen)
            m_seen->append(measured ? measured->durationSeconds : std::nullopt);
        co_return measured;
    }

private:
    QList<std::optional<double>> *&m_seen;
};

// Notes deleted through the client's own table; there is no notes list to refresh.
class ClientNoteWrites : public ImportNoteWrites
{
public:
    explicit ClientNoteWrites(BackendClient *client) : m_client(client) {}

    QCoro::Task<void> deleteNote(QString id) override
    {
        // The filter on id keeps the delete to the one note.
        auto deleting = m_client->from(QStringLiteral("notes")).remove().eq(QStringLiteral("id"), id).execute();
        co_await std::move(deleting);
    }
    QCoro::Task<void> refreshNotes() override { co_return; }

private:
    BackendClient *m_client;
};

} // namespace

// Each test builds an import with makeImport(), gives it a state from chosen() and awaits
// startImport(). A short file is finished by then; a long one has only become a job, and the QTRY
// macros keep the event loop running while the import follows it. The checks then compare the
// import's own state with the job rows, notes and objects read back through the same client. One
// backend and one signed-in client serve all tests, so jobs of earlier tests stay visible to later
// ones.
class TestAudioImportStandIn : public QObject
{
    Q_OBJECT

    BackendFixture m_backend;
    // Supplies the client, API, enhance service and work folder that the imports share, so it must
    // outlive every import made from it.
    ImportStandIn m_standIn;
    QTemporaryDir m_media;
    QString m_speech;
    QString m_long;
    QString m_partly;
    UploadGate m_gate;
    // Shared by all imports of one test. init() empties it, and a test that makes a second import
    // clears it in between to tell the two apart.
    QList<bool> m_wakeLock;
    QStringList m_uploaded;
    // While set, every probe's length is noted here.
    QList<std::optional<double>> *m_probeSeen = nullptr;

    // Builds a fresh import over the shared client. Two imports made in one test have no state in
    // common except what the backend holds, which is how a restarted app is played.
    std::unique_ptr<SteppableImport> makeImport()
    {
        const ImportRunServices services = m_standIn.runServices();
        AudioImportDependencies dependencies;
        dependencies.host = std::make_shared<DefaultsImportHost>();
        dependencies.wakeLock = std::make_shared<NotedWakeLock>(m_wakeLock);
        dependencies.files = std::make_shared<FolderOnlyFiles>(m_standIn.work.path());
        // Fills in the usual run dependencies. The replacements below must come after this line,
        // or it would overwrite them.
        dependencies.run = importRunDependencies(services);
        // The background transfer service is the upload service's own test's; here the file goes straight up.
        dependencies.run.uploads = std::make_shared<DirectUploads>(m_standIn.client.get(), m_gate, m_uploaded);
        dependencies.run.audio = std::make_shared<NotedAudioTools>(m_standIn.enhance.get(), m_probeSeen);
        dependencies.run.notes = std::make_shared<ClientNoteWrites>(m_standIn.client.get());
        return std::make_unique<SteppableImport>(std::move(dependencies));
    }

    // Builds the state an import has once a file is chosen. The length is taken on the caller's
    // word, while the size is read from disk now, so a file changed later no longer matches its
    // state.
    AudioImportState chosen(const QString &path, double seconds)
    {
        AudioImportState state;
        state.filePath = path;
        state.fileName = QFileInfo(path).fileName();
        state.mimeType = QStringLiteral("audio/wav");
        state.durationSeconds = seconds;
        state.fileSizeBytes = QFileInfo(path).size();
        return state;
    }

    // The same audio under another name: the server answers a file it already finished with that finished job.
    QString copyOf(const QString &source, const QString &name)
    {
        const QString target = m_media.filePath(name);
        // QFile::copy() does not overwrite, so a copy left under this name would make it fail. A
        // failed copy gives an empty path.
        QFile::remove(target);
        return QFile::copy(source, target) ? target : QString();
    }

    // Sets what the recogniser answers, window by window. True only when the backend replies 200;
    // tests check it, because they would otherwise run against unscripted answers.
    bool scriptRecogniser(const QJsonArray &windows)
    {
        return m_backend.requestJson("POST", QStringLiteral("/__hooks/recogniser"), QJsonObject{{"windows", windows}}).status == 200;
    }

    // Windows are numbered from 1: a count of 10 gives "part 1 of the meeting" to "part 10 of the
    // meeting", each with the same delay.
    static QJsonArray spokenWindows(int count, int delayMs)
    {
        QJsonArray windows;
        for (int i = 0; i < count; ++i)
            windows.append(QJsonObject{{"text", QStringLiteral("part %1 of the meeting").arg(i + 1)}, {"delay_ms", delayMs}});
        return windows;
    }

    QJsonArray jobRows()
    {
        return awaitTask(m_standIn.client->from(QStringLiteral("transcription_jobs")).select().execute()).data.toArray();
    }

    // Three states count as still running; a row with another status is left out. An empty list
    // therefore means that no visible job is in progress, including jobs of earlier tests.
    QStringList runningJobs()
    {
        QStringList running;
        for (const QJsonValue &row : jobRows()) {
            const QString status = row[QStringLiteral("status")].toString();
            if (status == QStringLiteral("processing") || status == QStringLiteral("transcribing") || status == QStringLiteral("refining"))
                running << row[QStringLiteral("id")].toString();
        }
        return running;
    }

    // Tries to download the object, as a download that throws is the sign of a missing one. Any
    // other exception reads as absent too.
    bool objectExists(const QString &path)
    {
        try {
            awaitTask(m_standIn.client->storage().from(kBucket).download(path));
            return true;
        } catch (...) {
            return false;
        }
    }

    // Gives an empty string when the note does not exist, so a contains() check on it fails
    // without reading a missing row.
    QString noteText(const QString &id)
    {
        const QJsonArray rows = awaitTask(m_standIn.client->from(QStringLiteral("notes")).select().eq(QStringLiteral("id"), id).execute()).data.toArray();
        return rows.isEmpty() ? QString() : rows.first()[QStringLiteral("original_text")].toString();
    }

private slots:
    // Makes the three media files once, then starts the backend and signs in, in that order
    // because signing in needs the running backend. A skip here skips every test of the class.
    void initTestCase()
    {
        if (!speech_media::hasProgram(QStringLiteral("espeak-ng")))
            QSKIP("espeak-ng is missing (scripts/install-deps.sh installs it)");
        m_speech = m_media.filePath(QStringLiteral("Short talk.wav"));
        m_long = m_media.filePath(QStringLiteral("Long meeting.wav"));
        m_partly = m_media.filePath(QStringLiteral("Three parts.wav"));
        QVERIFY(speech_media::espeakSpeech(m_speech, 20));
        QVERIFY(speech_media::silence(m_long, 600));
        QVERIFY(speech_media::silence(m_partly, 200));
        // 200 seconds of WAV must take more than 5,242,880 bytes, about 26,214 a second. A smaller
        // file stops the run here, not later in a test that expects a job in parts.
        QVERIFY(QFileInfo(m_partly).size() > 5 * 1024 * 1024);
        QVERIFY(m_backend.start());
        // The remaining-time label is compared with an English word, so the language must not
        // depend on the machine.
        setCurrentAppLocale(QStringLiteral("en"));
        QVERIFY(m_standIn.signIn(m_backend, QStringLiteral("importer@example.com"), QStringLiteral("device-import-test")));
    }

    // Runs before every test and every data row. Without it the checks for an empty or single
    // upload would count the uploads of the row before, and an open or held gate would carry over.
    void init()
    {
        m_gate.hold = false;
        m_gate.reached = false;
        m_wakeLock.clear();
        m_uploaded.clear();
        // Clears the hook that scriptRecogniser() posts to, so that real speech is not answered
        // with windows left from an earlier test.
        m_backend.requestJson("DELETE", QStringLiteral("/__hooks/recogniser"), QJsonObject());
    }

    void cleanupTestCase()
    {
        m_standIn.close();
    }

    // Names that look like options or shell syntax reach FFmpeg whole: the probe still reads the file.
    void shortSpeechImportsInline_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("plain") << QStringLiteral("Team talk.wav");
        QTest::newRow("option-like") << QStringLiteral("-y -i evil.wav");
        QTest::newRow("shell syntax") << QStringLiteral("a;$(rm -rf x)`b`'c\"|d.wav");
    }
    // Short speech is completed as soon as startImport() returns, with a note and without an
    // upload. The word looked for in the note must come from real recognition, as no windows are
    // scripted here.
    void shortSpeechImportsInline()
    {
        QFETCH(QString, name);
        auto import = makeImport();
        QList<std::optional<double>> probed;
        // Works although the import already exists, because its audio tools refer to this member
        // and read it at each probe.
        m_probeSeen = &probed;
        import->setState(chosen(copyOf(m_speech, name), 20));

        awaitTask(import->startImport(QStringLiteral("ORIGINAL"), std::nullopt));
        // The list is local and a failing check returns at once, so the pointer is reset before
        // the first check; otherwise a later test would write into a dead list.
        m_probeSeen = nullptr;

        QCOMPARE(import->state().step, AudioImportStep::completed);
        QVERIFY(import->state().noteId.has_value());
        QVERIFY(m_uploaded.isEmpty());
        QVERIFY2(noteText(*import->state().noteId).contains(QStringLiteral("market")), qPrintable(noteText(*import->state().noteId)));
        // The emptiness check comes first because last() needs an entry. A final false means that
        // the lock was released.
        QVERIFY(!m_wakeLock.isEmpty() && !m_wakeLock.last());
        // One import measures its file exactly once.
        QCOMPARE(probed.size(), 1);
        QVERIFY(probed.first().has_value());
        QVERIFY(std::abs(*probed.first() - 20) < 1);
    }

    // A file damaged after it was chosen ends in the error step with nothing left running or stored.
    void damagedFileEndsInError_data()
    {
        QTest::addColumn<qint64>("keptBytes");
        QTest::addColumn<bool>("large");
        QTest::newRow("truncated") << qint64(4000) << false;
        QTest::newRow("emptied") << qint64(0) << false;
        QTest::newRow("large, emptied") << qint64(0) << true;
    }
    // The file is chosen whole and cut afterwards, so the state still carries the old size and
    // length. The error has to come from reading the file again, and before anything is uploaded,
    // even for the large file.
    void damagedFileEndsInError()
    {
        QFETCH(qint64, keptBytes);
        QFETCH(bool, large);
        const QString path = copyOf(large ? m_long : m_speech, QStringLiteral("Damaged %1.wav").arg(QTest::currentDataTag()));
        auto import = makeImport();
        import->setState(chosen(path, large ? 600 : 20));
        QFile file(path);
        // Must follow setState(): chosen() reads the size from disk and would otherwise record the
        // damaged one.
        QVERIFY(file.resize(keptBytes));

        awaitTask(import->startImport(std::nullopt, std::nullopt));

        QCOMPARE(import->state().step, AudioImportStep::error);
        QVERIFY(!import->isBusy());
        QVERIFY(m_uploaded.isEmpty());
        QVERIFY(runningJobs().isEmpty());
        QVERIFY(!m_wakeLock.last());
        // Ending in error keeps what a retry needs.
        QVERIFY(import->canRetryImport());
    }

    // startImport() returns once the job exists, with the step still at processing. Progress and
    // completion arrive later, while QTRY_COMPARE_WITH_TIMEOUT runs the event loop.
    void longFileBecomesAFollowedJob()
    {
        // Ten windows of 150 ms make 1.5 seconds when taken in turn, long enough for progress to
        // be seen between start and end.
        QVERIFY(scriptRecogniser(spokenWindows(10, 150)));
        auto import = makeImport();
        import->setState(chosen(m_long, 600));
        QList<ImportEtaSnapshot> snapshots;
        QList<int> parts;
        // Connected before the start, so that the first changes are noted too.
        connect(import.get(), &AudioImportNotifier::stateChanged, this, [&] {
            snapshots << import_eta::snapshot(import->state(), QDateTime::currentDateTime());
            // The count is empty until the job reports parts, and such states are left out of the
            // list.
            if (import->state().completedChunks)
                parts << *import->state().completedChunks;
        });

        awaitTask(import->startImport(std::nullopt, std::nullopt));
        QCOMPARE(import->state().step, AudioImportStep::processing);
        QCOMPARE(m_uploaded.size(), 1);
        QVERIFY(m_uploaded.first().startsWith(m_standIn.userId + QStringLiteral("/imports/")));
        // The space in "Long meeting.wav" becomes an underscore in the storage path.
        QVERIFY(m_uploaded.first().endsWith(QStringLiteral("/Long_meeting.wav")));

        QTRY_COMPARE_WITH_TIMEOUT(import->state().step, AudioImportStep::completed, 60000);
        // At least three states carried a part count, so progress was reported along the way and
        // not only at the end.
        QVERIFY(parts.size() > 2);
        // One such snapshot is enough: early states may have no label yet or an estimate from
        // another source.
        QVERIFY(std::any_of(snapshots.begin(), snapshots.end(), [](const ImportEtaSnapshot &s) {
            return s.source == ImportEtaSource::chunked && s.label && s.label->endsWith(QStringLiteral("remaining"));
        }));
        // The last window's text shows that the note holds the whole recording and not just its
        // beginning.
        QVERIFY(noteText(*import->state().noteId).contains(QStringLiteral("part 10")));
        QVERIFY(!m_wakeLock.last());
        QVERIFY(import->followedJobId().isEmpty());
    }

    // Cancels at the hardest moment, when the object is stored but the import has not yet heard of
    // it. The object must be removed, no job may run, and the state must equal a freshly made one.
    void cancellingMidUploadLeavesNothing()
    {
        m_gate.hold = true;
        auto import = makeImport();
        import->setState(chosen(m_long, 600));

        auto running = import->startImport(std::nullopt, std::nullopt);
        // Runs the event loop until the upload waits at the gate; from then on the object exists
        // and its path is noted.
        QTRY_VERIFY_WITH_TIMEOUT(m_gate.reached, 60000);
        import->cancelImport();
        // Comes after the cancel, so the import is already cancelled when the upload reports
        // success.
        emit m_gate.released();
        awaitTask(std::move(running));

        // Polled, because the object may still be there for a moment after the import has
        // returned.
        QTRY_VERIFY_WITH_TIMEOUT(!objectExists(m_uploaded.first()), 30000);
        QVERIFY(runningJobs().isEmpty());
        QCOMPARE(import->state(), AudioImportState());
        QVERIFY(!m_wakeLock.last());
    }

    // The second of four parts fails, so the import stops with 1 of 4 done and then continues from
    // there. With one window used per part, three parts remain and the four windows added below
    // are enough for them.
    void failedPartStopsPartwayAndContinues()
    {
        QJsonArray windows{QJsonObject{{"text", "the first part"}},
                           QJsonObject{{"failure", "the recogniser crashed"}}};
        for (const QJsonValue &window : spokenWindows(4, 0))
            windows.append(window);
        QVERIFY(scriptRecogniser(windows));
        auto import = makeImport();
        import->setState(chosen(m_partly, 200));

        awaitTask(import->startImport(std::nullopt, std::nullopt));
        // The failure belongs to the followed job, so it shows up some time after startImport()
        // has returned.
        QTRY_COMPARE_WITH_TIMEOUT(import->state().step, AudioImportStep::error, 30000);
        QVERIFY(import->state().recovery.has_value());
        QCOMPARE(import->state().recovery->completedChunks, 1);
        QCOMPARE(import->state().recovery->totalChunks, 4);
        QVERIFY(!m_wakeLock.last());

        awaitTask(import->resumeFromFailedChunk());
        // Continuing only sets the job going again; the rest is followed as after a first start.
        QCOMPARE(import->state().step, AudioImportStep::processing);
        QTRY_COMPARE_WITH_TIMEOUT(import->state().step, AudioImportStep::completed, 30000);
        QVERIFY(!m_wakeLock.last());
    }

    void continuingAJobThatDidNotStopIsRefused_data()
    {
        QTest::addColumn<bool>("skip");
        QTest::newRow("skip") << true;
        QTest::newRow("resume") << false;
    }
    // Lets a job finish, then gives the import a made-up error state with a recovery for that job.
    // The request to continue must be refused, with the refusal shown as the error.
    void continuingAJobThatDidNotStopIsRefused()
    {
        QFETCH(bool, skip);
        QVERIFY(scriptRecogniser(spokenWindows(4, 0)));
        auto import = makeImport();
        import->setState(chosen(copyOf(m_partly, skip ? QStringLiteral("Skip.wav") : QStringLiteral("Resume.wav")), 200));
        awaitTask(import->startImport(std::nullopt, std::nullopt));
        QTRY_COMPARE_WITH_TIMEOUT(import->state().step, AudioImportStep::completed, 30000);
        // Starts from the finished state because it carries the id of a real job, which the
        // recovery needs.
        AudioImportState stale = import->state();
        stale.step = AudioImportStep::error;
        stale.recovery = ChunkedRecoveryContext{*stale.jobId, 1, 4};
        import->setState(stale);

        awaitTask(skip ? import->skipFailedChunk() : import->resumeFromFailedChunk());

        QCOMPARE(import->state().step, AudioImportStep::error);
        QCOMPARE(import->state().errorMessage, QStringLiteral("This job has not stopped on an error"));
        // The recovery is dropped with the refusal, so the import no longer offers to continue
        // that job.
        QVERIFY(!import->state().recovery);
    }

    // The first import is destroyed without a cancel, so its job runs on at the backend. A second
    // import must find that job by itself and follow it to the end.
    void nextStartFollowsAJobOfAKilledApp()
    {
        // Ten windows of 300 ms take 3 seconds in turn, so the job is still running when the
        // second import looks for it.
        QVERIFY(scriptRecogniser(spokenWindows(10, 300)));
        QString jobId;
        {
            auto first = makeImport();
            first->setState(chosen(copyOf(m_long, QStringLiteral("Killed app.wav")), 600));
            awaitTask(first->startImport(std::nullopt, std::nullopt));
            QCOMPARE(first->state().step, AudioImportStep::processing);
            // Copied out here because the import and its state are gone after this block.
            jobId = *first->state().jobId;
        }
        // Drops the first import's entries, so that the lock seen below was taken by the second
        // one.
        m_wakeLock.clear();
        auto next = makeImport();

        // The call answers false even though a job was found; that it was taken up shows in the
        // job id on the next line.
        QCOMPARE(awaitTask(next->attachIfOrphanJobExists()), false);
        QCOMPARE(next->state().jobId, jobId);
        QVERIFY(m_wakeLock.last());

        QTRY_COMPARE_WITH_TIMEOUT(next->state().step, AudioImportStep::completed, 60000);
        QVERIFY(!m_wakeLock.last());
    }

    // Plays a start whose answer never arrived: the job exists, but the state set below has no job
    // id. The retry must end up on the same job and must not create a second one.
    void sameKeyAfterALostReplyFollowsTheSameJob()
    {
        QVERIFY(scriptRecogniser(spokenWindows(10, 200)));
        const QString file = copyOf(m_long, QStringLiteral("Lost reply.wav"));
        auto import = makeImport();
        import->setState(chosen(file, 600));
        awaitTask(import->startImport(std::nullopt, std::nullopt));
        const QString jobId = *import->state().jobId;
        import->dispose();
        // The same file with the same length and size as at the first start, but without any trace
        // of the job.
        AudioImportState lost = chosen(file, 600);
        lost.step = AudioImportStep::error;
        import->setState(lost);
        QVERIFY(import->canRetryImport());

        awaitTask(import->retryImport());

        QCOMPARE(import->state().jobId, jobId);
        QTRY_COMPARE_WITH_TIMEOUT(import->state().step, AudioImportStep::completed, 60000);
        int withKey = 0;
        // Adds 1 for each row with this id and 0 for the others.
        for (const QJsonValue &row : jobRows())
            withKey += row[QStringLiteral("id")].toString() == jobId;
        QCOMPARE(withKey, 1);
    }

    // The marker %1 stands for the signed-in user's id. The last path begins with it, yet
    // "imports/../.." climbs back out to "x/a.wav"; the dot segment stays inside the user's folder
    // and is refused all the same.
    void foreignOrClimbingPathsAreRefused_data()
    {
        QTest::addColumn<QString>("path");
        QTest::newRow("another user") << QStringLiteral("00000000-0000-0000-0000-000000000001/imports/1/a.wav");
        QTest::newRow("dot segment") << QStringLiteral("%1/./imports/a.wav");
        QTest::newRow("climbing") << QStringLiteral("%1/imports/../../x/a.wav");
    }
    // Calls the API directly, since the import builds its own storage paths and would not send
    // such ones.
    void foreignOrClimbingPathsAreRefused()
    {
        QFETCH(QString, path);
        // The path of another user has no marker and is sent as it stands.
        if (path.contains(QStringLiteral("%1")))
            path = path.arg(m_standIn.userId);
        bool refused = false;
        try {
            awaitTask(m_standIn.api->transcribeFileFromStorage(QStringLiteral("a.wav"), QStringLiteral("import:x"), QString(),
                                                       QStringLiteral("audio/wav"), path, 10, std::nullopt));
        } catch (...) {
            refused = true;
        }
        QVERIFY(refused);
    }
};

// A core application is enough here: the tests need its event loop for coroutines and polling, but
// no windows.
QTEST_GUILESS_MAIN(TestAudioImportStandIn)
#include "tst_audio_import_standin.moc"
