#pragma once

#include "../player/player_fixture.h"
#include "connectivity/fake_connectivity_source.h"
#include "core/network/connectivity_providers.h"
#include "domain/audio/store/local_audio_providers.h"
#include "features/notes/player/note_player_providers.h"
#include "features/notes/player_bar/player_bar_session.h"
#include "domain/audio/self_heal/missing_cloud_audio.h"
#include "features/notes/player_bar/transcribe_seams.h"
#include "domain/transcription/voice_memo/voice_memo_transcribe_notifier.h"
#include "domain/transcription/voice_memo/voice_memo_transcribe_providers.h"

#include <QCoreApplication>
#include <QTest>

namespace corvella {

// A bar's transcriptions from a test's own family of notifiers; no save runs and no cloud copy is reported
// missing.
class TestBarTranscriptions : public BarTranscriptionSource
{
public:
    explicit TestBarTranscriptions(const ProviderFamily<VoiceMemoTranscribeNotifier, QString> &family)
        : m_family(family)
    {
    }
    ProviderWatch<VoiceMemoTranscribeNotifier> watch(ProviderScope &scope, const QString &noteId) override
    {
        return scope.watch(m_family, noteId);
    }
    VoiceMemoSaveManager *saves(ProviderScope &) override { return nullptr; }
    MissingCloudAudio *missing(ProviderScope &) override { return &m_missing; }

private:
    const ProviderFamily<VoiceMemoTranscribeNotifier, QString> &m_family;
    MissingCloudAudio m_missing;
};

// Notifiers without a backend: each knows only the app-wide slot and the local store, so a press that reaches
// one ends at once.
inline const ProviderFamily<VoiceMemoTranscribeNotifier, QString> localBarTranscriptions{
    "localBarTranscriptions",
    [](ProviderScope &scope, const QString &noteId) {
        VoiceMemoTranscribeServices services;
        services.slot = &scope.read(activeVoiceMemoTranscribeNoteIdProvider);
        services.localAudio = &scope.read(localAudioStoreProvider);
        return std::make_unique<VoiceMemoTranscribeNotifier>(noteId, std::move(services));
    },
    ProviderLifetime::autoDispose};

// A player bar's world: the note player's fixture (fake player, network verdict, signed URLs), its local
// store as the scope's, and connectivity the test turns off and on.
struct BarWorld
{
    PlayerFixture player;
    std::unique_ptr<ProviderScope> ownScope = std::make_unique<ProviderScope>();
    ProviderScope &scope = *ownScope;
    LocalAudioStore *store = nullptr;
    QPointer<FakeConnectivitySource> connectivity;

    BarWorld()
    {
        NotePlayerServices services = player.services();
        // The scope owns the store from here on; the fixture's pointer would outlive it.
        store = player.store.release();
        services.localAudioChanged = [this] { scope.read(localAudioRevisionProvider).bump(); };
        scope.overrideWith(notePlayerServicesProvider,
                           [services](ProviderScope &) { return std::make_unique<NotePlayerServices>(services); });
        scope.overrideWith(localAudioStoreProvider,
                           [this](ProviderScope &) { return std::unique_ptr<LocalAudioStore>(store); });
        scope.read(localAudioStoreProvider);
        scope.overrideWith(connectivitySourceProvider, [this](ProviderScope &) {
            auto source = std::make_unique<FakeConnectivitySource>();
            connectivity = source.get();
            return source;
        });
        scope.read(isOnlineProvider);
        scope.overrideWith(barTranscriptionSourceProvider, [](ProviderScope &) -> std::unique_ptr<BarTranscriptionSource> {
            return std::make_unique<TestBarTranscriptions>(localBarTranscriptions);
        });
    }

    // The scope's objects (the store among them) go before the fixture's folder does.
    ~BarWorld()
    {
        ownScope.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    static Note note(const QString &id, const QString &text, std::optional<QString> cloudPath,
                     std::optional<QString> status = std::nullopt, bool purged = false)
    {
        NoteFields fields;
        fields.id = id;
        fields.userId = QStringLiteral("user");
        fields.originalText = text;
        fields.audioStoragePath = std::move(cloudPath);
        fields.audioDurationSeconds = 30.0;
        fields.transcriptionStatus = std::move(status);
        if (purged)
            fields.audioPurgedAt = Timestamp::fromUsecsSinceEpoch(1'700'000'000'000'000);
        return Note(std::move(fields));
    }

    LocalAudioEntry storeRecording(const QString &noteId, double seconds = 10)
    {
        LocalAudioEntry entry = awaitTask(store->save(QByteArray(4096, 'a'), noteId, seconds));
        scope.read(localAudioRevisionProvider).bump();
        return entry;
    }

    void setOnline(bool online)
    {
        player.online = online;
        player.status = online ? NetworkStatus::online : NetworkStatus::offline;
        connectivity->setKinds({online ? ConnectionKind::wifi : ConnectionKind::none});
    }

    static bool settles(PlayerBarSession &session, PlayerBarView view)
    {
        return QTest::qWaitFor([&] { return session.choice().view == view; }, 10'000);
    }
};

} // namespace corvella
