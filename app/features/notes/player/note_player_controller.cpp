/*
 * Plays one note's recording and fetches it when this device has no copy. seekAndPlay() tries the
 * loaded source, then the local store, then download(), which starts runDownload() without
 * waiting; finishDownload() loads the saved entry and carries out the seek and play asked for
 * meanwhile. Position, duration and playing come back through the player's signals into m_state,
 * which setState() alone replaces and announces. m_pendingSeek and m_playWhenDone carry the
 * request across the download, and the ticket decides whether a run that ends may still touch the
 * state.
 */
#include "features/notes/player/note_player_controller.h"

#include "core/errors/error_helpers.h"
#include "domain/audio/store/local_audio_store.h"
#include "domain/notes/models/note.h"
#include "logging/log.h"

#include <QFileInfo>

#include <cmath>

namespace corvella {

namespace {

const QString kTag = QStringLiteral("NotePlayer");

// An unset bound becomes empty text, which keeps it distinct from a bound of 0 in the source key.
QString boundText(const std::optional<qint64> &bound)
{
    return bound ? QString::number(*bound) : QString();
}

} // namespace

// The player and the download are built from m_services and m_noteId, so those members must be
// declared before them in the class.
NotePlayerController::NotePlayerController(QString noteId, NotePlayerServices services,
                                           std::function<ProviderClaim()> keepAlive, QObject *parent)
    : QObject(parent)
    , m_noteId(std::move(noteId))
    , m_services(std::move(services))
    , m_keepAlive(std::move(keepAlive))
    , m_player(m_services.makePlayer())
    , m_download(std::make_unique<NoteAudioDownload>(
          m_noteId, NoteAudioDownloadServices{.store = m_services.store,
                                              .selectColumns = m_services.selectColumns,
                                              .signedUrl = m_services.signedUrl,
                                              .rewrite = m_services.rewrite}))
{
    connect(m_download.get(), &NoteAudioDownload::progressed, this, [this](double fraction) {
        // Optional fields are passed as functions, so that setting one to none differs from
        // leaving it unchanged.
        setState({.fetchProgress = [fraction] { return std::optional(fraction); }});
    });
    // The player's connections are kept in a list so that dispose() can cut them before it
    // disposes of the player.
    m_subscriptions << connect(m_player.get(), &AudioPlayer::playingChanged, this, [this](bool playing) {
        if (mounted() && m_state.isPlaying != playing)
            setState({.isPlaying = playing});
    });
    m_subscriptions << connect(m_player.get(), &AudioPlayer::completed, this, &NotePlayerController::onPlayerCompleted);
    m_subscriptions << connect(m_player.get(), &AudioPlayer::positionChanged, this, [this](Ms position) {
        if (mounted())
            setState({.position = position});
    });
    m_subscriptions << connect(m_player.get(), &AudioPlayer::durationChanged, this, [this](std::optional<Ms> duration) {
        // An unknown duration is ignored, which keeps the one load() took from the entry.
        if (mounted() && duration)
            setState({.duration = *duration});
    });
}

NotePlayerController::~NotePlayerController()
{
    // Does nothing if the owner has already called dispose().
    dispose();
}

void NotePlayerController::setState(const NotePlayerState::Changes &changes)
{
    NotePlayerState next = m_state.copyWith(changes);
    // An update that changes nothing is not announced. Otherwise m_state is replaced before the
    // signal, so listeners read the new values.
    if (next == m_state)
        return;
    m_state = std::move(next);
    emit stateChanged();
}

// A finished note shows position 0 and is ready to play again.
void NotePlayerController::onPlayerCompleted()
{
    if (!mounted())
        return;
    // Paused before the seek, so that going back to the start does not begin another playback.
    m_player->pause();
    m_player->seek(Ms(0));
}

void NotePlayerController::bindNote(const Note &note)
{
    // Tells a note that is known to have no audio from one that was not bound yet; seekAndPlay()
    // refuses only the former.
    m_bound = true;
    m_boundStoragePath = note.audioStoragePath();
    m_boundPurged = note.audioPurgedAt().has_value();
}

NotePlayerController::Ms NotePlayerController::clamp(Ms position) const
{
    if (position < Ms(0))
        return Ms(0);
    // A duration of 0 means unknown and sets no upper limit. With 60000 ms, 75000 becomes 60000
    // and -500 becomes 0; with a duration of 0, 75000 passes unchanged.
    if (m_state.duration > Ms(0) && m_state.duration < position)
        return m_state.duration;
    return position;
}

QCoro::Task<bool> NotePlayerController::load(LocalAudioEntry entry)
{
    QPointer<NotePlayerController> self(this);
    const int kbps = m_services.uploadAudioKbps ? m_services.uploadAudioKbps() : 0;
    QString chosen = entry.trimmedFilePath();
    // The enhanced file replaces the trimmed path only when a trim bound is missing and that file
    // is complete for the current bitrate setting.
    if ((!entry.trimStartMs || !entry.trimEndMs) && entry.hasCompletePlaybackFile(kbps))
        chosen = entry.playbackEnhancedPath();
    // Falls back to the original recording. If that is absent too, the key is cleared so that a
    // later load starts afresh.
    if (!QFileInfo::exists(chosen)) {
        chosen = entry.filePath;
        if (!QFileInfo::exists(chosen)) {
            m_loadedSourceKey.reset();
            if (mounted())
                setState({.hasSource = false});
            co_return false;
        }
    }

    // The trim bounds are part of the key: a new trim writes a new copy under the same name.
    const QString key = chosen + QLatin1Char('|') + boundText(entry.trimStartMs) + QLatin1Char('|')
        + boundText(entry.trimEndMs);
    // This source is already in the player, so its position and playback are left alone. A file
    // a.m4a trimmed from 500 to 9000 has the key a.m4a|500|9000, and without a trim a.m4a||.
    if (m_loadedSourceKey == key)
        co_return true;

    bool loaded = false;
    try {
        // Set before the await below, so that a second load of the same source meanwhile returns
        // early instead of resetting the position. The catch block takes it back.
        m_loadedSourceKey = key;
        m_player->setFilePath(chosen);
        if (m_state.speed != 1.0) {
            try {
                m_player->setSpeed(m_state.speed);
            } catch (...) {
                // The player plays at its own speed then; the next setSpeed tries again.
            }
        }
        if (mounted()) {
            // Seconds are rounded to whole milliseconds: 12.3456 becomes 12346.
            const auto duration = Ms(std::llround(entry.effectiveDurationSeconds() * 1000));
            setState({.position = Ms(0), .duration = duration, .hasSource = true});
        }
        if (!m_services.store)
            throw std::runtime_error("no local audio store");
        QCoro::Task<> touching = m_services.store->touch(m_noteId);
        co_await std::move(touching);
        loaded = true;
    } catch (...) {
        // The exception may arrive after the await, when the controller may already be gone; its
        // members are touched only if it is not.
        if (self) {
            m_loadedSourceKey.reset();
            logLine(kTag, QStringLiteral("load failed: ") + safeErrorText(std::current_exception()));
            if (mounted())
                setState({.hasSource = false});
        }
    }
    co_return loaded && self;
}

void NotePlayerController::seek(Ms position)
{
    // The state is not changed here; the new position arrives through positionChanged.
    if (mounted())
        m_player->seek(clamp(position));
}

void NotePlayerController::seekBy(Ms delta)
{
    // The selection tick a touch device gives here has no counterpart on the desktop.
    seek(m_state.position + delta);
}

QCoro::Task<NoteSeekResult> NotePlayerController::seekAndPlay(Ms position)
{
    QPointer<NotePlayerController> self(this);
    if (m_state.hasSource) {
        seek(position);
        play();
        co_return NoteSeekResult::playing;
    }
    if (m_services.store) {
        QCoro::Task<std::optional<LocalAudioEntry>> reading = m_services.store->get(m_noteId);
        const std::optional<LocalAudioEntry> entry = co_await std::move(reading);
        // The controller may have been destroyed or disposed of during the await, so this is asked
        // again before members are used.
        if (!self || !mounted())
            co_return NoteSeekResult::failed;
        if (entry) {
            QCoro::Task<bool> loading = load(*entry);
            const bool loaded = co_await std::move(loading);
            if (!self || !mounted())
                co_return NoteSeekResult::failed;
            if (loaded) {
                seek(position);
                play();
                co_return NoteSeekResult::playing;
            }
        }
    }
    // Joins the running download. A later call overwrites the position, so the last one asked for
    // is played.
    if (m_state.fetch == NotePlayerFetch::downloading) {
        m_pendingSeek = position;
        m_playWhenDone = true;
        co_return NoteSeekResult::downloading;
    }
    // An unbound note skips this test and leaves it to the download to find out whether there is a
    // recording.
    if (m_bound && (!m_boundStoragePath || m_boundStoragePath->isEmpty()))
        co_return m_boundPurged ? NoteSeekResult::removed : NoteSeekResult::noAudio;
    // Set before download(), because a refusal there goes through fail(), which clears it again.
    m_pendingSeek = position;
    co_return download(true) ? NoteSeekResult::downloading : NoteSeekResult::failed;
}

void NotePlayerController::play()
{
    if (mounted() && m_state.hasSource)
        m_player->play();
}

void NotePlayerController::pause()
{
    if (mounted() && m_player->isPlaying())
        m_player->pause();
}

void NotePlayerController::togglePlay()
{
    if (m_state.isPlaying)
        pause();
    else
        play();
}

void NotePlayerController::setSpeed(double speed)
{
    // As with seekBy, the desktop has no selection tick to give.
    if (!mounted())
        return;
    // Kept for the way back: if the player refuses 1.5 after 1.0, the state shows 1.0 again. With
    // no source loaded, the state's speed is applied by the next load().
    const double previous = m_state.speed;
    setState({.speed = speed});
    try {
        m_player->setSpeed(speed);
    } catch (...) {
        logLine(kTag, QStringLiteral("setSpeed(%1) failed: ").arg(speed) + safeErrorText(std::current_exception()));
        if (mounted())
            setState({.speed = previous});
    }
}

void NotePlayerController::release()
{
    // Cleared so that loading the same file again really hands it to the player. Unlike dispose(),
    // this leaves the controller usable.
    m_loadedSourceKey.reset();
    if (!m_disposed) {
        try {
            m_player->stop();
        } catch (...) {
            // Nothing is left to stop then.
        }
    }
    if (mounted())
        setState({.isPlaying = false, .position = Ms(0), .hasSource = false});
}

void NotePlayerController::cancelDownload()
{
    if (m_state.fetch != NotePlayerFetch::downloading)
        return;
    // Makes the run's ticket outdated, so runDownload() will not reset the state when it ends;
    // that is done here instead.
    m_download->cancel();
    m_pendingSeek.reset();
    m_playWhenDone = false;
    if (mounted())
        setState({.fetch = NotePlayerFetch::idle, .fetchProgress = [] { return std::optional<double>(); },
                  .fetchError = [] { return std::optional<NotePlayerFetchError>(); }});
}

void NotePlayerController::clearFetchError()
{
    if (m_state.fetch != NotePlayerFetch::failed)
        return;
    setState({.fetch = NotePlayerFetch::idle, .fetchError = [] { return std::optional<NotePlayerFetchError>(); }});
}

void NotePlayerController::fail(NotePlayerFetchError error)
{
    // A request left behind would start playback at the end of a later download that nobody asked
    // to play.
    m_pendingSeek.reset();
    m_playWhenDone = false;
    if (mounted())
        setState({.fetch = NotePlayerFetch::failed, .fetchProgress = [] { return std::optional<double>(); },
                  .fetchError = [error] { return std::optional(error); }});
}

bool NotePlayerController::download(bool playWhenDone)
{
    // Before any test, so that a second caller joins a download already running.
    if (playWhenDone)
        m_playWhenDone = true;
    // True means that a download is running or a source is loaded, not that this call started
    // anything.
    if (m_state.fetch == NotePlayerFetch::downloading || m_state.hasSource)
        return true;
    // Without a status callback the network is taken to be online, and a real failure shows up in
    // the transfer.
    const NetworkStatus status = m_services.networkStatus ? m_services.networkStatus() : NetworkStatus::online;
    if (status == NetworkStatus::blocked) {
        fail(NotePlayerFetchError::blocked);
        return false;
    }
    if (status == NetworkStatus::offline) {
        fail(NotePlayerFetchError::offline);
        return false;
    }
    const quint64 ticket = m_download->begin();
    // Set before the run starts, because the coroutine runs at once up to its first suspension,
    // and a failure there must not be overwritten by downloading.
    setState({.fetch = NotePlayerFetch::downloading, .fetchProgress = [] { return std::optional<double>(); },
              .fetchError = [] { return std::optional<NotePlayerFetchError>(); }});
    // Started without waiting; the claim keeps the controller alive until the download ends.
    runDownload(ticket, m_keepAlive ? m_keepAlive() : ProviderClaim());
    return true;
}

// Nobody awaits this coroutine, so failures of the run are caught here and turned into a fetch
// error.
QCoro::Task<> NotePlayerController::runDownload(quint64 ticket, ProviderClaim keepAlive)
{
    QPointer<NotePlayerController> self(this);
    const QString noteId = m_noteId;
    const std::function<bool()> isOnline = m_services.isOnline;
    try {
        QCoro::Task<NoteAudioDownloadResult> running = m_download->run(ticket);
        NoteAudioDownloadResult result = co_await std::move(running);
        // After a cancel or a newer run the fetch state belongs to someone else, so an outdated
        // run changes nothing.
        if (self && !stale(ticket)) {
            if (result.outcome == NoteAudioDownloadResult::Outcome::missing) {
                fail(NotePlayerFetchError::missing);
            } else if (result.outcome == NoteAudioDownloadResult::Outcome::saved && result.entry) {
                QCoro::Task<> finishing = finishDownload(ticket, std::move(*result.entry));
                co_await std::move(finishing);
            }
        }
    } catch (...) {
        if (self && !stale(ticket)) {
            logLine(kTag, QStringLiteral("download failed for ") + noteId + QStringLiteral(": ")
                              + safeErrorText(std::current_exception()));
            // The connection is asked about again now, since it may have dropped during the
            // transfer. Without the callback the error is the general one.
            fail(!isOnline || isOnline() ? NotePlayerFetchError::failed : NotePlayerFetchError::offline);
        }
    }
    // Comes last and on both paths, because giving up the claim may let the controller be
    // destroyed.
    keepAlive.release();
}

QCoro::Task<> NotePlayerController::finishDownload(quint64 ticket, LocalAudioEntry entry)
{
    QPointer<NotePlayerController> self(this);
    const std::function<void()> localAudioChanged = m_services.localAudioChanged;
    QCoro::Task<bool> loading = load(std::move(entry));
    const bool loaded = co_await std::move(loading);
    if (!self || stale(ticket))
        co_return;
    // Announced even when loading failed, since the recording is in the store either way.
    if (localAudioChanged)
        localAudioChanged();

    setState({.fetch = NotePlayerFetch::idle, .fetchProgress = [] { return std::optional<double>(); },
              .fetchError = [] { return std::optional<NotePlayerFetchError>(); }});
    // With the last listener gone nothing starts to play, though the recording stays loaded. The
    // seek comes before play() so that playback starts at the requested position.
    if (loaded && m_playWhenDone && !m_background) {
        if (m_pendingSeek)
            seek(*m_pendingSeek);
        play();
    }
    // Cleared even when nothing was played, so that the request does not carry over to a later
    // download.
    m_pendingSeek.reset();
    m_playWhenDone = false;
}

void NotePlayerController::addListener()
{
    if (++m_listeners == 1)
        m_background = false;
}

void NotePlayerController::removeListener()
{
    // The count does not go below zero, so a surplus call cannot unbalance later ones.
    if (m_listeners > 0 && --m_listeners == 0)
        m_background = true;
}

void NotePlayerController::dispose()
{
    if (m_disposed)
        return;
    // The download is stopped first, then the connections are cut, so that signals sent while the
    // player is disposed of no longer reach the state.
    m_download->cancel();
    for (const QMetaObject::Connection &subscription : std::as_const(m_subscriptions))
        disconnect(subscription);
    m_subscriptions.clear();
    m_player->dispose();
    m_disposed = true;
}

} // namespace corvella
