#pragma once

#include "../recording/transcription_harness.h"
#include "domain/audio/store/local_audio_store.h"
#include "domain/audio/store/standalone_audio_surroundings.h"
#include "domain/transcription/voice_memo/active_transcribe_slot.h"
#include "domain/transcription/voice_memo/voice_memo_transcribe_notifier.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include <memory>

namespace corvella::test {

// The source as AAC in an MP4 file, as the recorder writes it; empty when FFmpeg failed.
inline QByteArray aacOf(const QString &source, const QString &target, const QStringList &extra = {})
{
    QStringList arguments = extra;
    arguments << QStringLiteral("-c:a") << QStringLiteral("aac");
    if (!speech_media::convert(source, target, arguments))
        return {};
    QFile file(target);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Every state the notifier publishes, in order.
struct StateLog
{
    QList<VoiceMemoTranscribeNotifier::State> states;
    QMetaObject::Connection connection;

    explicit StateLog(VoiceMemoTranscribeNotifier &notifier)
    {
        connection = QObject::connect(&notifier, &VoiceMemoTranscribeNotifier::stateChanged, &notifier,
                                      [this, &notifier] { states << notifier.state(); });
    }
    ~StateLog() { QObject::disconnect(connection); }
};

// One signed-in user of the stand-in with every service a voice memo's transcription uses, a local audio store
// in a private folder, and the loaded notes list as a plain list the test controls. Made once per test run and
// started over before each test.
class VoiceMemoWorld
{
public:
    BackendFixture &backend;
    // The client, the server functions, the notes repository, the FFmpeg jobs and the wake lock.
    TranscriptionHarness base;
    QTemporaryDir &folder = base.folder;
    TranscribeRecorder *http = base.http.get();
    BackendClient *client = base.client.get();
    QString userId = base.userId;
    NotesRepository *notes = base.notes.get();
    WakeLock *wakeLock = base.wakeLock.get();
    FakeScreenSaverInhibitor *inhibitor = base.inhibitor;
    std::unique_ptr<LocalAudioStore> store;
    ActiveVoiceMemoTranscribeSlot slot;
    // The loaded notes list; none: not loaded.
    std::optional<QList<Note>> loaded = QList<Note>();
    QList<Note> replaced;
    int localAudioChanges = 0;
    // Metrics records written.
    int metricsWritten = 0;
    NetworkStatus recheckAnswer = NetworkStatus::online;
    qint64 clockOffsetSeconds = 0;

    // The world's loaded list, counters, triage answer and shifted clock as the transcription sees them.
    class Environment : public VoiceMemoTranscribeEnvironment
    {
    public:
        explicit Environment(VoiceMemoWorld &world)
            : m_world(world)
        {
        }
        std::optional<QList<Note>> loadedNotes() const override { return m_world.loaded; }
        void replaceLocal(const Note &note) override { m_world.replaced << note; }
        void localAudioChanged() override { ++m_world.localAudioChanges; }
        AppConfig config() const override { return AppConfig::defaults(); }
        bool isStaff() const override { return false; }
        QCoro::Task<> flushMetrics(TranscriptionMetricsCollector) override
        {
            ++m_world.metricsWritten;
            co_return;
        }
        QCoro::Task<NetworkStatus> recheckNetwork() override { co_return m_world.recheckAnswer; }
        QDateTime now() const override { return QDateTime::currentDateTime().addSecs(m_world.clockOffsetSeconds); }

    private:
        VoiceMemoWorld &m_world;
    };

    VoiceMemoWorld(BackendFixture &fixture, const QString &email)
        : backend(fixture)
        , base(fixture, email)
    {
        store = std::make_unique<LocalAudioStore>(folder.filePath(QStringLiteral("documents")),
                                                  std::make_unique<StandaloneAudioSurroundings>([] {
                                                      return Timestamp::fromUsecsSinceEpoch(
                                                          QDateTime::currentMSecsSinceEpoch() * 1000, false);
                                                  }));
    }

    void startOver()
    {
        base.startOver();
        awaitTask(store->clearAll());
        loaded = QList<Note>();
        replaced.clear();
        localAudioChanges = 0;
        metricsWritten = 0;
        recheckAnswer = NetworkStatus::online;
        clockOffsetSeconds = 0;
        NetworkVerdict::publish(NetworkStatus::online);
        backend.clearFaults();
        backend.request("DELETE", QStringLiteral("/__hooks/recogniser"));
    }

    // The notifier shares the world's slot, or the given one (a provider scope's).
    std::unique_ptr<VoiceMemoTranscribeNotifier> makeNotifier(const QString &noteId, JobFollowTiming timing = {},
                                                              ActiveVoiceMemoTranscribeSlot *sharedSlot = nullptr)
    {
        VoiceMemoTranscribeServices services;
        services.client = client;
        services.api = base.api.get();
        services.noteText = base.noteText.get();
        services.notes = notes;
        services.localAudio = store.get();
        services.enhance = base.enhance.get();
        services.wakeLock = wakeLock;
        services.slot = sharedSlot ? sharedSlot : &slot;
        services.environment = std::make_shared<Environment>(*this);
        services.timing = timing;
        return std::make_unique<VoiceMemoTranscribeNotifier>(noteId, std::move(services));
    }

    // A voice-memo note as the save leaves it: empty texts and the default title.
    Note voiceMemoNote(const QString &title = QStringLiteral("Voice memo — Mar 7, 9:05 PM"))
    {
        QJsonObject row{{QStringLiteral("user_id"), userId},
                        {QStringLiteral("title"), title},
                        {QStringLiteral("original_text"), QString()},
                        {QStringLiteral("refined_text"), QString()},
                        {QStringLiteral("transcription_mode"), QStringLiteral("simple")}};
        return awaitTask(notes->insert(row));
    }

    // Stores the bytes as the note's recording in the cloud and gives the path.
    QString uploadCloudCopy(const QString &noteId, const QByteArray &bytes)
    {
        const QString path = userId + QStringLiteral("/voice_memos/") + noteId + QStringLiteral(".m4a");
        FileOptions options;
        options.contentType = QStringLiteral("audio/mp4");
        options.upsert = true;
        awaitTask(client->storage().from(QStringLiteral("audio-recordings")).upload(path, bytes, options));
        return path;
    }

    bool storageHas(const QString &path)
    {
        try {
            awaitTask(client->storage().from(QStringLiteral("audio-recordings")).download(path));
            return true;
        } catch (...) {
            return false;
        }
    }

    LocalAudioEntry saveLocal(const QString &noteId, const QByteArray &bytes, double seconds)
    {
        return awaitTask(store->save(bytes, noteId, seconds));
    }

    QString localStatus(const QString &noteId)
    {
        const std::optional<LocalAudioEntry> entry = awaitTask(store->get(noteId));
        return entry ? entry->transcriptStatus : QStringLiteral("<no entry>");
    }

    QJsonObject noteRow(const QString &id)
    {
        const QJsonArray rows =
            awaitTask(client->from(QStringLiteral("notes")).select().eq(QStringLiteral("id"), id).execute()).rows();
        return rows.isEmpty() ? QJsonObject() : rows.first().toObject();
    }

    QJsonObject jobRow(const QString &id)
    {
        const QJsonArray rows = awaitTask(
            client->from(QStringLiteral("transcription_jobs")).select().eq(QStringLiteral("id"), id).execute()).rows();
        return rows.isEmpty() ? QJsonObject() : rows.first().toObject();
    }

    // One entry per window decoded from now on: its text and how long it takes.
    bool scriptRecogniser(int windows, int delayMs)
    {
        QJsonArray script;
        for (int i = 0; i < windows; ++i)
            script.append(QJsonObject{{"text", QStringLiteral("window %1 words").arg(i + 1)}, {"delay_ms", delayMs}});
        return backend.requestJson("POST", QStringLiteral("/__hooks/recogniser"), QJsonObject{{"windows", script}}).status == 200;
    }
};

} // namespace corvella::test
