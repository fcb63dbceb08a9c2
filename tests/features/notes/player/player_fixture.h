#pragma once

#include "audio/fake_audio_player.h"
#include "await_task.h"
#include "backend_client/backend_client.h"
#include "domain/audio/store/local_audio_store.h"
#include "domain/audio/store/standalone_audio_surroundings.h"
#include "features/notes/player/note_player_controller.h"
#include "logging/log.h"

#include <QCoroTimer>
#include <QPointer>
#include <QStringList>
#include <QTemporaryDir>
#include <QUuid>

#include <memory>

namespace corvella {

// A note player's world: a local audio store in a folder of its own, a fake player, a network verdict and
// a row the test sets, and counts of what the player asked for. signedUrl fails unless a test sets it.
struct PlayerFixture
{
    QTemporaryDir documents;
    std::unique_ptr<LocalAudioStore> store;
    QPointer<FakeAudioPlayer> player;
    NetworkStatus status = NetworkStatus::online;
    bool online = true;
    std::optional<QJsonObject> row;
    int rowReads = 0;
    int signedUrls = 0;
    int audioChanges = 0;
    QStringList logged;
    std::function<QCoro::Task<QUrl>(QString, int)> signedUrl = [](QString, int) -> QCoro::Task<QUrl> {
        throw std::runtime_error("no storage in this test");
        co_return QUrl();
    };

    PlayerFixture()
    {
        store = makeStore(documents.path());
        setLogSink([this](const QString &line) { logged << line; });
    }

    // A store in the folder that spares nothing and evicts nothing of a test's size.
    static std::unique_ptr<LocalAudioStore> makeStore(const QString &folder)
    {
        return std::make_unique<LocalAudioStore>(folder, std::make_unique<StandaloneAudioSurroundings>([] {
            return Timestamp::fromUsecsSinceEpoch(1'700'000'000'000'000, false);
        }));
    }
    ~PlayerFixture() { setLogSink({}); }

    NotePlayerServices services()
    {
        NotePlayerServices services;
        services.makePlayer = [this] {
            auto fake = std::make_unique<FakeAudioPlayer>();
            player = fake.get();
            return fake;
        };
        services.store = store.get();
        services.selectColumns = [this](QString, QString) -> QCoro::Task<std::optional<QJsonObject>> {
            ++rowReads;
            // A copy: the task's result is moved out of what is returned.
            std::optional<QJsonObject> answer = row;
            co_return answer;
        };
        services.signedUrl = [this](QString path, int expiresIn) -> QCoro::Task<QUrl> {
            ++signedUrls;
            QCoro::Task<QUrl> signing = signedUrl(path, expiresIn);
            co_return co_await std::move(signing);
        };
        services.rewrite = [](const QUrl &url) { return url; };
        services.networkStatus = [this] { return status; };
        services.isOnline = [this] { return online; };
        services.localAudioChanged = [this] { ++audioChanges; };
        services.uploadAudioKbps = [] { return 64; };
        return services;
    }

    // Signed URLs that never come (within a test), so that a started download keeps running.
    void holdSignedUrls()
    {
        signedUrl = [](QString, int) -> QCoro::Task<QUrl> {
            co_await QCoro::sleepFor(std::chrono::seconds(30));
            co_return QUrl();
        };
    }

    // Puts a recording of the note in the signed-in user's cloud folder, points the note's row at it and has
    // signed URLs made by the client.
    void storeInCloud(BackendClient &client, const QString &userId, const QString &noteId, const QByteArray &audio,
                      std::optional<double> durationSeconds = std::nullopt)
    {
        const QString path = userId + QLatin1Char('/') + noteId + QStringLiteral(".m4a");
        awaitTask(client.storage().from("audio-recordings").upload(path, audio));
        row = QJsonObject{{"audio_storage_path", path}};
        if (durationSeconds)
            row->insert("audio_duration_seconds", *durationSeconds);
        QPointer<BackendClient> signer = &client;
        signedUrl = [signer](QString objectPath, int expiresIn) -> QCoro::Task<QUrl> {
            QCoro::Task<QUrl> signing = signer->storage().from("audio-recordings").createSignedUrl(objectPath, expiresIn);
            co_return co_await std::move(signing);
        };
    }

    std::unique_ptr<NotePlayerController> makeController(const QString &noteId)
    {
        return std::make_unique<NotePlayerController>(noteId, services());
    }

    // A recording of the note on this device, of the given length.
    LocalAudioEntry storeRecording(const QString &noteId, double seconds = 10)
    {
        return awaitTask(store->save(QByteArray(4096, 'a'), noteId, seconds));
    }

    static QString newNoteId() { return QUuid::createUuid().toString(QUuid::WithoutBraces); }
};

} // namespace corvella
