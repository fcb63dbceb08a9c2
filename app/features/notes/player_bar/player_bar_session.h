#pragma once

#include "domain/audio/store/local_audio_providers.h"
#include "core/network/is_online_notifier.h"
#include "domain/notes/models/note.h"
#include "features/notes/player/note_player_listener.h"
#include "features/notes/player_bar/player_bar_format.h"
#include "features/notes/player_bar/player_bar_presentation.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <optional>

namespace corvella {

class IsOnlineNotifier;

// One player bar's hold on its note: the note's player and local recording, which view the bar shows, and
// what its controls do. Loading the recording and downloading by itself happen after the current event, and
// only while the session still lives. Views read `changed` and the accessors; tests drive it directly.
class PlayerBarSession : public QObject
{
    Q_OBJECT

public:
    PlayerBarSession(ProviderScope &scope, Note note, QObject *parent = nullptr);
    ~PlayerBarSession() override;

    // The note as last read; rebinds the player to its cloud path and purge mark.
    void setNote(const Note &note);
    void setHasDock(bool hasDock);
    // A transcription of the note runs (the transcription state feeds this once it exists).
    void setTranscribing(bool transcribing);

    const Note &note() const { return m_note; }
    PlayerBarChoice choice() const { return m_choice; }
    NotePlayerState player() const;
    // The recording the bar shows, as last read from the local store.
    const std::optional<LocalAudioEntry> &entry() const { return m_entry; }
    PlaybackMs duration() const;
    bool hasText() const;
    bool failedNoText() const;
    bool busy() const;
    bool dockExpanded() const { return m_dockExpanded; }
    // How often an entry was handed to the player.
    int entryLoads() const { return m_entryLoads; }

    void togglePlay();
    void seek(PlaybackMs position);
    void skip(PlaybackMs delta);
    void setSpeed(double speed);
    // The dock chip's tap: a paused chip opens the dock's controls as it starts playback; a playing one pauses.
    void tapChip();
    void setDockExpanded(bool expanded);
    // The chip of a note with text: fetch the recording with the dock's controls open, then play.
    void downloadAndPlay();
    // Retry of a failed download; the recording plays when done only where the user asked for it (the chip).
    void retryDownload(bool playWhenDone);
    void cancelDownload();
    void reportDockHeight(double height);

signals:
    void changed();

private:
    NotePlayerController *controller() const { return m_player.get(); }
    void readEntry();
    void update();
    void scheduleLoad(LocalAudioEntry entry);
    void scheduleDownloadByItself();
    void onlineChanged(bool online);

    QPointer<ProviderScope> m_scope;
    Note m_note;
    NotePlayerListener m_player;
    ProviderWatch<LocalAudioEntryRead> m_entryRead;
    QPointer<IsOnlineNotifier> m_online;
    bool m_wasOnline = true;
    std::optional<LocalAudioEntry> m_entry;
    PlayerBarEntry m_entryState = PlayerBarEntry::loading;
    PlayerBarChoice m_choice;
    bool m_hasDock = false;
    bool m_transcribing = false;
    bool m_dockExpanded = false;
    bool m_downloadScheduled = false;
    int m_entryLoads = 0;
};

} // namespace corvella
