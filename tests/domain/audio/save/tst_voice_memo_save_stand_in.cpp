#include "audio_fixtures.h"
#include "await_task.h"
#include "backend_fixture.h"
#include "domain/audio/enhance/audio_enhance_service.h"
#include "domain/audio/save/voice_memo_save_manager.h"
#include "signed_in_client.h"
#include "stand_in_uploads.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace corvella;

// A recording saved through the save manager, the FFmpeg playback copy and the background uploads into the
// stand-in backend, as the recording panel starts it; and the foreground retry of the app started again.
class TestVoiceMemoSaveStandIn : public QObject
{
    Q_OBJECT

private:
    test::BackendFixture m_backend;
    QTemporaryDir m_dir;
    FfmpegRunner m_runner;
    // Empty until initTestCase fills it. It is declared after the runner it is built on, so it is
    // destroyed first.
    std::unique_ptr<AudioEnhanceService> m_enhance;

    // A save manager over the real services of one signed-in user, recording every state it publishes.
    struct Saving
    {
        std::unique_ptr<VoiceMemoSaveManager> manager;
        QList<VoiceMemoSaveState> states;
        QStringList labels;
        int cleanUps = 0;
    };

    // The FFmpeg playback copy, counting clean-ups, and a fixed local audio entry.
    class Recordings : public SaveRecordings
    {
    public:
        // Keeps references to the test and to the Saving that owns the manager, which in turn owns
        // this object; both must outlive it.
        Recordings(TestVoiceMemoSaveStandIn &test, Saving &saving, std::optional<LocalAudioEntry> entry)
            : m_test(test)
            , m_saving(saving)
            , m_entry(std::move(entry))
        {
        }
        QCoro::Task<std::optional<QString>> makePlaybackCopy(QString path, Progress onProgress, double seconds) override
        {
            ++m_saving.cleanUps;
            // Hands back the service's own task, so the manager awaits the real clean-up directly
            // and the count rises as soon as the call is made.
            return m_test.m_enhance->enhanceForPlayback(std::move(path), std::move(onProgress), seconds);
        }
        QCoro::Task<std::optional<LocalAudioEntry>> localEntry(QString) override { co_return m_entry; }
        int uploadAudioKbps() const override { return AppConfig::kDefaultBitRate; }
        void localAudioChanged() override {}

    private:
        TestVoiceMemoSaveStandIn &m_test;
        Saving &m_saving;
        std::optional<LocalAudioEntry> m_entry;
    };

    // The stand-in's client session and its background and foreground uploads, always online.
    class Uploads : public SaveUploads
    {
    public:
        explicit Uploads(test::StandInUploads &uploads)
            : m_uploads(uploads)
        {
        }
        std::optional<QString> signedInUserId() const override
        {
            // No session becomes no user id, which the manager reads as signed out.
            const std::optional<Session> session = m_uploads.client->auth().currentSession();
            return session ? std::optional(session->user.id) : std::nullopt;
        }
        bool isOnline() const override { return true; }
        QCoro::Task<> enqueueUpload(QString noteId, QString userId, QString path, double seconds, bool isMp3) override
        {
            return m_uploads.service->enqueueVoiceMemoUpload(noteId, userId, path, seconds, isMp3);
        }
        QCoro::Task<> cancelUpload(QString noteId) override { return m_uploads.service->cancel(noteId); }
        QCoro::Task<bool> uploadNow(QByteArray bytes, QString noteId, double seconds, bool isMp3) override
        {
            return m_uploads.voiceMemos->markNoteAsVoiceMemo(std::move(bytes), noteId, seconds, isMp3);
        }

    private:
        test::StandInUploads &m_uploads;
    };

    std::unique_ptr<Saving> savingFor(test::StandInUploads &uploads, std::optional<LocalAudioEntry> entry = {})
    {
        // On the heap, because the recordings and the lambda below keep its address; returning the
        // unique_ptr moves the pointer and leaves the object in place.
        auto saving = std::make_unique<Saving>();
        Saving *raw = saving.get();
        saving->manager = std::make_unique<VoiceMemoSaveManager>(std::make_unique<Recordings>(*this, *raw, entry),
                                                                 std::make_unique<Uploads>(uploads));
        // This connection moves a queued note on to uploaded: start ends once the job is queued,
        // and the result arrives later as an outcome.
        QObject::connect(uploads.service.get(), &AudioUploadService::outcome, saving->manager.get(),
                         &VoiceMemoSaveManager::takeOutcome);
        // The manager is also the context object, so the connection ends with it and the lambda
        // cannot run afterwards.
        QObject::connect(saving->manager.get(), &VoiceMemoSaveManager::stateChanged, saving->manager.get(),
                         [raw](const QString &noteId) {
                             // Read at the moment of the signal, so that states that follow
                             // quickly are logged one by one. A note whose state was announced
                             // must have one.
                             const VoiceMemoSaveState state = *raw->manager->stateOf(noteId);
                             raw->states.append(state);
                             // Repeats in a row collapse: many progress reports leave a single
                             // "Cleaning up audio".
                             if (raw->labels.isEmpty() || raw->labels.last() != state.label())
                                 raw->labels.append(state.label());
                         });
        return saving;
    }

    static QString insertNote(BackendClient &client)
    {
        // select() after the insert asks for the new row back, and its id is the one the backend
        // assigned.
        return awaitTask(client.from("notes").insert(QJsonObject{{"title", "Memo"}}).select().single().execute())
            .row()->value("id").toString();
    }

    static QJsonObject noteRow(BackendClient &client, const QString &id)
    {
        return *awaitTask(client.from("notes").select().eq("id", id).single().execute()).row();
    }

private Q_SLOTS:
    void initTestCase()
    {
        // A skip in initTestCase skips the test functions of the whole class.
        if (!audio_fixtures::ffmpegAvailable())
            QSKIP("ffmpeg and ffprobe are not installed (scripts/install-deps.sh installs them)");
        QVERIFY(m_backend.start());
        const QString temporary = m_dir.filePath(QStringLiteral("tmp"));
        QDir().mkpath(temporary);
        // The folder name is captured by value, because the local variable is gone when the
        // service later asks for it.
        m_enhance = std::make_unique<AudioEnhanceService>(m_runner, [] { return AppConfig::defaults(); },
                                                          [temporary] { return temporary; });
    }

    void aRecordingIsCleanedSavedAndRetriedAfterARestart()
    {
        // GIVEN a signed-in user's note and its stored raw recording
        QString userId;
        test::StandInUploads uploads(test::signedInClient(m_backend, QStringLiteral("save@example.com"), userId),
                                     m_dir.filePath(QStringLiteral("save")));
        // The upload service is initialised before the save can queue anything on it.
        awaitTask(uploads.service->init());
        const QString noteId = insertNote(*uploads.client);
        const QString raw = m_dir.filePath(noteId + QStringLiteral(".m4a"));
        QVERIFY(audio_fixtures::makeRecording(raw, 20));
        auto saving = savingFor(uploads);

        // WHEN the recording panel starts its save
        awaitTask(saving->manager->start(noteId, raw, 20));

        // THEN it cleans up with rising progress, saves, and is saved once the upload lands as the MP3 copy
        QTRY_COMPARE_WITH_TIMEOUT(saving->manager->stateOf(noteId)->step, VoiceMemoSaveStep::uploaded, 60000);
        QCOMPARE(saving->labels, (QStringList{"Cleaning up audio", "Saving", "Saved"}));
        double last = 0;
        int reports = 0;
        for (const VoiceMemoSaveState &state : std::as_const(saving->states)) {
            if (state.step != VoiceMemoSaveStep::cleaning)
                continue;
            // Progress may repeat but not fall: 0, 0.3, 0.3, 1 passes, while 0.3 followed by 0.2
            // fails.
            QVERIFY(*state.progress >= last && *state.progress <= 1.0);
            last = *state.progress;
            ++reports;
        }
        // The first state alone is cleaning at 0, so more than one report and a value above 0 are
        // needed to show that ffmpeg's progress came through.
        QVERIFY2(reports > 1 && last > 0, "the clean-up reported no progress");
        const QString copy = m_dir.filePath(noteId + QStringLiteral(".playback.mp3"));
        QVERIFY(QFileInfo(copy).isFile());
        // The stored path ends in .mp3, which shows that the playback copy was sent and not the
        // raw .m4a.
        QCOMPARE(noteRow(*uploads.client, noteId).value("audio_storage_path").toString(),
                 userId + QStringLiteral("/voice_memos/") + noteId + QStringLiteral(".mp3"));

        // AND WHEN the app is started again and the note's upload retried
        LocalAudioEntry entry;
        entry.noteId = noteId;
        entry.filePath = raw;
        entry.durationSeconds = 20;
        // Makes sure of the precondition for the retry: an incomplete copy would be cleaned again,
        // and the count of 0 below would fail for another reason.
        QVERIFY(entry.hasCompletePlaybackFile(AppConfig::kDefaultBitRate));
        // The new manager knows nothing of the first save, so the local entry is its one source
        // for the file and its length.
        auto again = savingFor(uploads, entry);
        awaitTask(again->manager->retryUpload(noteId));

        // THEN the complete playback copy is sent without cleaning it again
        QCOMPARE(again->cleanUps, 0);
        QCOMPARE(again->labels, (QStringList{"Saving", "Saved"}));
        // No waiting is needed here: the retry uploads in the foreground, so its task ends with
        // the result known.
        QCOMPARE(again->manager->stateOf(noteId)->step, VoiceMemoSaveStep::uploaded);
    }
};

// Runs with a core application and no GUI, which still gives the event loop that the uploads and
// ffmpeg need.
QTEST_GUILESS_MAIN(TestVoiceMemoSaveStandIn)
#include "tst_voice_memo_save_stand_in.moc"
