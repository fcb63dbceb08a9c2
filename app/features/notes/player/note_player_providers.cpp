/*
 * Connects note players to the app. One provider fills NotePlayerServices from other providers,
 * and a family builds each note's controller from those services and a callback that claims the
 * controller while a download runs. The services hold their targets by QPointer and test them on
 * each call: the two coroutines throw when the target is gone, which the download reports as a
 * failure, while the others fall back to a value or do nothing.
 */
#include "features/notes/player/note_player_providers.h"
#include "core/network/is_online_notifier.h"

#include "audio/media_backend.h"
#include "core/network/backend_route.h"
#include "core/network/connectivity_providers.h"
#include "core/services/app_config_service.h"
#include "core/session/session_providers.h"
#include "domain/audio/store/local_audio_providers.h"
#include "domain/notes/data/notes_repository.h"


namespace corvella {

const Provider<NotePlayerServices> notePlayerServicesProvider{"notePlayerServicesProvider", [](ProviderScope &scope) {
    auto services = std::make_unique<NotePlayerServices>();
    services->makePlayer = makeMediaPlayer;
    services->store = &scope.read(localAudioStoreProvider);
    QPointer<NotesRepository> notes = &scope.read(notesRepositoryProvider);
    // The arguments are taken by value because the coroutine keeps them across its wait, when a
    // caller's references might no longer hold.
    services->selectColumns = [notes](QString noteId, QString columns) -> QCoro::Task<std::optional<QJsonObject>> {
        if (!notes)
            throw std::runtime_error("the notes repository is gone");
        QCoro::Task<std::optional<QJsonObject>> selecting = notes->selectColumns(noteId, columns);
        co_return co_await std::move(selecting);
    };
    QPointer<BackendClient> client = &scope.read(supabaseClientProvider);
    services->signedUrl = [client](QString path, int expiresIn) -> QCoro::Task<QUrl> {
        if (!client)
            throw std::runtime_error("the backend client is gone");
        QCoro::Task<QUrl> signing =
            client->storage().from(QString::fromLatin1(NotePlayerController::kBucket)).createSignedUrl(path, expiresIn);
        co_return co_await std::move(signing);
    };
    services->rewrite = [](const QUrl &url) { return BackendRoute::instance().rewrite(url); };
    QPointer<NetworkStatusNotifier> status = &scope.read(networkStatusProvider);
    // A notifier that is gone counts as offline, so download() refuses to start.
    services->networkStatus = [status] { return status ? status->state() : NetworkStatus::offline; };
    QPointer<IsOnlineNotifier> online = &scope.read(isOnlineProvider);
    services->isOnline = [online] { return online && online->isOnline(); };
    QPointer<RequestCounter> revision = &scope.read(localAudioRevisionProvider);
    services->localAudioChanged = [revision] {
        if (revision)
            revision->bump();
    };
    QPointer<AppConfigService> config = &scope.read(appConfigServiceProvider);
    services->uploadAudioKbps = [config] {
        return config ? config->current().uploadAudioKbps : AppConfig::kDefaultBitRate;
    };
    return services;
}};

const ProviderFamily<NotePlayerController, QString> notePlayerProvider{
    "notePlayerProvider",
    [](ProviderScope &scope, const QString &noteId) {
        QPointer<ProviderScope> owner = &scope;
        auto controller = std::make_unique<NotePlayerController>(
            noteId, scope.read(notePlayerServicesProvider),
            [owner, noteId] { return owner ? owner->keepAlive(notePlayerProvider, noteId) : ProviderClaim(); });
        // The scope deletes a disposed controller later; it stops at once, so that nothing it started writes
        // to its state meanwhile.
        NotePlayerController *made = controller.get();
        // The signal carries only the provider's name, which all notes' players share, so exists()
        // tells whether this note's controller was the one dropped. With the controller as context
        // the connection ends with it, and the raw pointer is not used after its deletion.
        QObject::connect(&scope, &ProviderScope::providerDisposed, made, [owner, made, noteId](const QString &name) {
            if (name == notePlayerProvider.name() && owner && !owner->exists(notePlayerProvider, noteId))
                made->dispose();
        });
        return controller;
    },
    ProviderLifetime::autoDispose};

void pauseNotePlayerIfAny(ProviderScope &scope, const QString &noteId)
{
    // Asked first because read() would build a controller just to pause it.
    if (scope.exists(notePlayerProvider, noteId))
        scope.read(notePlayerProvider, noteId).pause();
}

} // namespace corvella
