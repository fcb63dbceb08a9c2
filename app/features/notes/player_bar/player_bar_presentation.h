#pragma once

#include "features/notes/player/note_player_state.h"

#include <QString>

#include <optional>

namespace corvella {

// Where the note's local recording stands: still being read the first time, unreadable, absent, present.
enum class PlayerBarEntry { loading, failed, none, present };

// What the player bar shows. With a dock the chosen view sits in the dock above the ask bar (the chip views
// become the ask bar's leading element).
enum class PlayerBarView {
    nothing,      // no bar (in the dock: the ask bar alone)
    expanded,     // full controls with the context row
    collapsed,    // small floating card
    dock,         // play chip in the ask bar, controls folding out above it
    cloudLoading, // the recording is all the note has: downloading it by itself
    cloudError,   // that download failed
    cloudChip,    // the note has text: a chip downloads on request
    removed,      // the cloud copy was purged after its keep period
};

QString playerBarViewName(PlayerBarView view);

struct PlayerBarInputs
{
    bool hasDock = false;
    bool hasText = false;
    // The note has no text and its transcription failed.
    bool failedNoText = false;
    PlayerBarEntry entry = PlayerBarEntry::loading;
    // A transcription step runs, or the recording is being processed while the note has no text.
    bool busy = false;
    bool hasCloudPath = false;
    bool purged = false;
    NotePlayerFetch fetch = NotePlayerFetch::idle;
};

struct PlayerBarChoice
{
    PlayerBarView view = PlayerBarView::nothing;
    // The cloud chip stands in the page (a flat card) rather than floating over it: the note failed to
    // transcribe and the card sits under its failure card.
    bool inlineCard = false;
    // The bar should start the download by itself after this frame.
    bool downloadsByItself = false;

    bool operator==(const PlayerBarChoice &) const = default;
};

PlayerBarChoice choosePlayerBar(const PlayerBarInputs &inputs);

// Whether "busy" holds: a transcription runs, or the recording is marked processing and there is no text yet.
bool playerBarBusy(bool transcribing, const QString &entryTranscriptStatus, bool hasText);

// The download of a note whose recording is all it has is tried again when the connection comes back, and only
// then: on a change from offline to online, after a failed download, with nothing loaded.
bool retriesOnReconnect(bool wasOnline, bool isOnline, const NotePlayerState &player, bool hasText, bool failedNoText);

// Why a download failed, in the given language; a failure without a known reason reads as a general one.
QString fetchErrorText(std::optional<NotePlayerFetchError> error, const QString &languageCode);

} // namespace corvella
