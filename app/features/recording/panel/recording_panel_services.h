#pragma once

#include "domain/audio/store/local_audio_entry.h"
#include "domain/notes/models/note.h"
#include "features/recording/panel/panel_texts.h"

#include <QByteArray>
#include <QJsonObject>
#include <QString>
#include <QStringList>

#include <QCoroTask>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

namespace corvella {

class ChunkManager;
class ChunkManagerState;
class RecordingNotifier;
class RequestCounter;
class TakePartsJoiner;
class TranscriptionNotifier;
class TriageTimer;

// The style a recording is saved with.
struct CapturedStyle
{
    std::optional<QString> id;
    QString name;
};

// What the panel works with; none of it is owned and all of it outlives the panel. Unset functions do
// nothing and answer "none" or false, so that a panel without styles or meeting capture still saves. An unset
// confirm, snack bar or "after the next frame" goes to the panel's view (viewRequests).
struct RecordingPanelServices
{
    RecordingNotifier *recording = nullptr;
    TranscriptionNotifier *transcription = nullptr;
    // The local audio store's save (throws on failure) and delete.
    std::function<QCoro::Task<LocalAudioEntry>(QByteArray bytes, QString noteId, double seconds, bool lowVolume,
                                               bool tabletop)>
        saveLocalAudio;
    std::function<QCoro::Task<>(QString noteId)> removeLocalAudio;
    // The chunk session of the current take.
    ChunkManagerState *chunks = nullptr;
    // Joins the chunks of a long take; none keeps every long take held for Retry.
    TakePartsJoiner *joiner = nullptr;
    // A new chunk session for the next take; unset makes one in the temporary folder.
    std::function<std::shared_ptr<ChunkManager>()> newChunkSession;

    // Writes the note row (server, else this device) and gives the stored note.
    std::function<QCoro::Task<Note>(QJsonObject row)> upsertRow;
    std::function<void(const Note &note)> insertLocal;
    // Reloads the notes list; started without waiting.
    std::function<QCoro::Task<bool>()> refreshNotes;
    // Makes the playback copy and uploads the recording in the background; started without waiting.
    std::function<QCoro::Task<>(QString noteId, QString rawPath, double seconds)> startVoiceMemoSave;
    // Tells views of the local recordings to read again.
    std::function<void()> localAudioChanged;

    std::function<std::optional<QString>()> signedInUserId;
    std::function<std::optional<QString>()> activeNoteId;
    std::function<void(QString noteId)> publishSavedNote;

    std::function<void(QString route)> openRoute;
    // A floating snack bar; no duration keeps it until dismissed. The action is optional.
    std::function<void(QString text, std::optional<std::chrono::milliseconds> shownFor, QString actionLabel,
                       std::function<void()> action)>
        showSnack;
    std::function<QCoro::Task<bool>(PanelConfirm question)> confirm;
    // Runs after the next frame, so navigation happens once the panel has collapsed.
    std::function<void(std::function<void()> work)> afterNextFrame;
    // Asks for the running recording to be finished without a question (the app's quit path, a shortcut).
    RequestCounter *finishRequest = nullptr;
    // Tells the app that a requested finish runs.
    std::function<void(bool finishing)> announceFinishing;
    // The processing timers' one-shot timers; unset takes the event loop's.
    std::function<std::unique_ptr<TriageTimer>()> timers;

    std::function<QString()> selectedLanguage;
    std::function<std::optional<QString>()> selectedStyleId;
    std::function<bool()> tabletopMode;
    // The style the user chose for new recordings, checked against the style list; none without styles.
    std::function<std::optional<CapturedStyle>()> captureStyle;
    // Whether the meeting capture has heard anything so far, and whether it had when it stopped.
    std::function<bool()> meetingHeardSoFar;
    std::function<bool()> meetingHeardAtStop;
};

} // namespace corvella
