#pragma once

#include "audio/audio_player.h"
#include "core/errors/network_verdict.h"
#include "domain/audio/store/local_audio_entry.h"
#include "features/notes/player/note_audio_download.h"
#include "features/notes/player/note_player_state.h"
#include "providers/provider_scope.h"

#include <QJsonObject>
#include <QObject>
#include <QPointer>
#include <QUrl>

#include <QCoroTask>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

namespace corvella {

class LocalAudioStore;
class Note;

// What one note's player reaches beyond itself. The app's come from its providers; tests give their own.
struct NotePlayerServices
{
    AudioPlayerFactory makePlayer;
    QPointer<LocalAudioStore> store;
    // The note's row with the given columns, none when there is no row.
    std::function<QCoro::Task<std::optional<QJsonObject>>(QString noteId, QString columns)> selectColumns;
    // A signed download URL of an object of the recordings bucket.
    std::function<QCoro::Task<QUrl>(QString path, int expiresInSeconds)> signedUrl;
    // Sends the URL along the backend route in use.
    std::function<QUrl(const QUrl &)> rewrite;
    std::function<NetworkStatus()> networkStatus;
    std::function<bool()> isOnline;
    // Tells views of local audio that a recording changed.
    std::function<void()> localAudioChanged;
    // Whether a playback copy is complete is judged at this bit rate (kbit/s).
    std::function<int()> uploadAudioKbps;
};

// Plays the audio of one note: the recording kept on this device, else the cloud copy once downloaded into
// the local audio store. Screens that show the note share one controller per note id (notePlayerProvider)
// and watch its state.
//
// The download itself is a NoteAudioDownload; the controller starts it, shows its progress and failures,
// and loads and plays what it stored. Starting a download, cancelling it and disposing the controller move
// the download's ticket on, and a download whose ticket moved on stops without touching the state.
class NotePlayerController : public QObject
{
    Q_OBJECT
    Q_PROPERTY(corvella::NotePlayerState state READ state NOTIFY stateChanged)

public:
    using Ms = std::chrono::milliseconds;
    static constexpr const char *kBucket = "audio-recordings";

    // keepAlive is asked for a claim that holds the controller alive while a download runs.
    NotePlayerController(QString noteId, NotePlayerServices services, std::function<ProviderClaim()> keepAlive = {},
                         QObject *parent = nullptr);
    ~NotePlayerController() override;

    const NotePlayerState &state() const { return m_state; }
    const QString &noteId() const { return m_noteId; }

    // Remembers where the note's cloud audio lives, and whether it was purged; the state stays as it is.
    void bindNote(const Note &note);
    // Loads the entry's best file into the player; false when there is none or it cannot be loaded.
    QCoro::Task<bool> load(LocalAudioEntry entry);
    // Starts downloading the cloud copy. True when a download runs (this one or one already running) or a
    // source is loaded; false when none could start.
    bool download(bool playWhenDone = false);
    void cancelDownload();
    void clearFetchError();

    void seek(Ms position);
    void seekBy(Ms delta);
    QCoro::Task<NoteSeekResult> seekAndPlay(Ms position);
    void play();
    void pause();
    void togglePlay();
    void setSpeed(double speed);
    void release();
    // Ends a running download silently, lets go of the player; nothing is reported afterwards. Also run when
    // the controller is destroyed.
    void dispose();

    // Views count as listeners while they show the player (NotePlayerListener). With none left, a download
    // still finishes and stores the audio but does not start playback.
    void addListener();
    void removeListener();
    bool inBackground() const { return m_background; }

    // The position within what is known of the duration: never below zero nor past a known duration.
    Ms clamp(Ms position) const;

    // The download's stopping point for tests: how many downloads have been started or ended.
    quint64 generationForTesting() const { return m_download->ticketForTesting(); }

signals:
    void stateChanged();

private:
    bool mounted() const { return !m_disposed; }
    void setState(const NotePlayerState::Changes &changes);
    void fail(NotePlayerFetchError error);
    QCoro::Task<> runDownload(quint64 ticket, ProviderClaim keepAlive);
    // Loads the stored download and plays it when that was asked for and a view still listens.
    QCoro::Task<> finishDownload(quint64 ticket, LocalAudioEntry entry);
    bool stale(quint64 ticket) const { return m_disposed || !m_download->isCurrent(ticket); }
    void onPlayerCompleted();

    QString m_noteId;
    NotePlayerServices m_services;
    std::function<ProviderClaim()> m_keepAlive;
    NotePlayerState m_state;
    std::unique_ptr<AudioPlayer> m_player;
    QList<QMetaObject::Connection> m_subscriptions;
    std::optional<QString> m_loadedSourceKey;

    bool m_bound = false;
    std::optional<QString> m_boundStoragePath;
    bool m_boundPurged = false;

    std::unique_ptr<NoteAudioDownload> m_download;
    std::optional<Ms> m_pendingSeek;
    bool m_playWhenDone = false;
    bool m_background = false;
    int m_listeners = 0;
    bool m_disposed = false;
};

} // namespace corvella
