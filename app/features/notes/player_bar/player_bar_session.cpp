#include "features/notes/player_bar/player_bar_session.h"
#include "core/network/is_online_notifier.h"

#include "core/network/connectivity_providers.h"
#include "features/notes/player/note_player_dock_height.h"
#include "features/notes/player/note_player_providers.h"
#include "logging/log.h"

#include <QTimer>

#include <QCoroTask>

namespace corvella {

PlayerBarSession::PlayerBarSession(ProviderScope &scope, Note note, QObject *parent)
    : QObject(parent)
    , m_scope(&scope)
    , m_note(std::move(note))
    , m_player(scope, m_note.id())
    , m_entryRead(scope.watch(localAudioEntryProvider, m_note.id()))
    , m_online(&scope.read(isOnlineProvider))
{
    m_wasOnline = m_online->isOnline();
    connect(m_online, &IsOnlineNotifier::changed, this, &PlayerBarSession::onlineChanged);
    if (NotePlayerController *player = controller()) {
        player->bindNote(m_note);
        connect(player, &NotePlayerController::stateChanged, this, &PlayerBarSession::update);
    }
    if (LocalAudioEntryRead *read = m_entryRead.get())
        connect(read, &LocalAudioEntryRead::stateChanged, this, &PlayerBarSession::readEntry);
    readEntry();
}

PlayerBarSession::~PlayerBarSession() = default;

void PlayerBarSession::setNote(const Note &note)
{
    m_note = note;
    if (NotePlayerController *player = controller())
        player->bindNote(m_note);
    update();
}

void PlayerBarSession::setHasDock(bool hasDock)
{
    if (m_hasDock == hasDock)
        return;
    m_hasDock = hasDock;
    update();
}

void PlayerBarSession::setTranscribing(bool transcribing)
{
    if (m_transcribing == transcribing)
        return;
    m_transcribing = transcribing;
    update();
}

NotePlayerState PlayerBarSession::player() const
{
    NotePlayerController *player = controller();
    return player ? player->state() : NotePlayerState();
}

PlaybackMs PlayerBarSession::duration() const
{
    const NotePlayerState state = player();
    return displayDuration(state.hasSource, state.duration,
                           m_entry ? std::optional<double>(m_entry->effectiveDurationSeconds()) : std::nullopt);
}

bool PlayerBarSession::hasText() const
{
    return !m_note.refinedText().isEmpty() || !m_note.originalText().isEmpty();
}

bool PlayerBarSession::failedNoText() const
{
    return !hasText() && m_note.transcriptionStatus() == QStringLiteral("failed");
}

bool PlayerBarSession::busy() const
{
    return playerBarBusy(m_transcribing, m_entry ? m_entry->transcriptStatus : QString(), hasText());
}

void PlayerBarSession::readEntry()
{
    LocalAudioEntryRead *read = m_entryRead.get();
    if (!read)
        return;
    const AsyncValue<std::optional<LocalAudioEntry>> &state = read->state();
    if (state.hasError()) {
        m_entryState = PlayerBarEntry::failed;
    } else if (state.isLoading()) {
        // A reload keeps showing the entry read before it.
        if (!state.hasValue())
            m_entryState = PlayerBarEntry::loading;
    } else {
        // Each finished read is a new entry: the store may have changed the file or its trim.
        m_entry = *state.value;
        m_entryState = m_entry ? PlayerBarEntry::present : PlayerBarEntry::none;
        if (m_entry)
            scheduleLoad(*m_entry);
    }
    update();
}

void PlayerBarSession::update()
{
    PlayerBarInputs inputs;
    inputs.hasDock = m_hasDock;
    inputs.hasText = hasText();
    inputs.failedNoText = failedNoText();
    inputs.entry = m_entryState;
    inputs.busy = busy();
    inputs.hasCloudPath = m_note.audioStoragePath().has_value() && !m_note.audioStoragePath()->isEmpty();
    inputs.purged = m_note.audioPurgedAt().has_value();
    inputs.fetch = player().fetch;
    m_choice = choosePlayerBar(inputs);
    if (m_choice.downloadsByItself)
        scheduleDownloadByItself();
    emit changed();
}

void PlayerBarSession::scheduleLoad(LocalAudioEntry entry)
{
    ++m_entryLoads;
    // Loading is not part of reading the store: it runs once the current event is done.
    QTimer::singleShot(0, this, [this, entry = std::move(entry)]() mutable {
        [](QPointer<PlayerBarSession> self, LocalAudioEntry entry) -> QCoro::Task<> {
            NotePlayerController *player = self ? self->controller() : nullptr;
            if (!player)
                co_return;
            QCoro::Task<bool> loading = player->load(std::move(entry));
            const bool loaded = co_await std::move(loading);
            if (loaded || !self || !self->controller())
                co_return;
            // A missing or broken local file falls back to the cloud copy, without playing it unasked.
            const std::optional<QString> &path = self->m_note.audioStoragePath();
            if (path && !path->isEmpty()) {
                logLine(QStringLiteral("PlayerBar"), QStringLiteral("local recording unreadable, fetching the cloud copy"));
                self->controller()->download(false);
            }
        }(this, std::move(entry));
    });
}

void PlayerBarSession::scheduleDownloadByItself()
{
    if (m_downloadScheduled)
        return;
    m_downloadScheduled = true;
    QTimer::singleShot(0, this, [this] {
        m_downloadScheduled = false;
        NotePlayerController *player = controller();
        if (!player || m_choice.view != PlayerBarView::cloudLoading)
            return;
        const NotePlayerState state = player->state();
        if (state.fetch == NotePlayerFetch::idle && !state.hasSource)
            player->download(false);
    });
}

void PlayerBarSession::onlineChanged(bool online)
{
    const bool wasOnline = m_wasOnline;
    m_wasOnline = online;
    NotePlayerController *player = controller();
    if (player && retriesOnReconnect(wasOnline, online, player->state(), hasText(), failedNoText()))
        player->download(false);
}

void PlayerBarSession::togglePlay()
{
    if (NotePlayerController *player = controller())
        player->togglePlay();
}

void PlayerBarSession::seek(PlaybackMs position)
{
    if (NotePlayerController *player = controller())
        player->seek(position);
}

void PlayerBarSession::skip(PlaybackMs delta)
{
    if (NotePlayerController *player = controller())
        player->seekBy(delta);
}

void PlayerBarSession::setSpeed(double speed)
{
    if (NotePlayerController *player = controller())
        player->setSpeed(speed);
}

void PlayerBarSession::tapChip()
{
    if (!player().isPlaying && !m_dockExpanded)
        setDockExpanded(true);
    togglePlay();
}

void PlayerBarSession::setDockExpanded(bool expanded)
{
    if (m_dockExpanded == expanded)
        return;
    m_dockExpanded = expanded;
    emit changed();
}

void PlayerBarSession::downloadAndPlay()
{
    NotePlayerController *player = controller();
    if (!player)
        return;
    player->clearFetchError();
    setDockExpanded(true);
    player->download(true);
}

void PlayerBarSession::retryDownload(bool playWhenDone)
{
    if (NotePlayerController *player = controller())
        player->download(playWhenDone);
}

void PlayerBarSession::cancelDownload()
{
    if (NotePlayerController *player = controller())
        player->cancelDownload();
}

void PlayerBarSession::reportDockHeight(double height)
{
    if (m_scope)
        m_scope->read(notePlayerDockHeightProvider, m_note.id()).report(height);
}

} // namespace corvella
