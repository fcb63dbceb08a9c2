#pragma once

#include "features/audio/store/local_audio_entry.h"
#include "features/notes/models/note.h"
#include "features/recording/panel/panel_texts.h"

#include <QByteArray>
#include <QJsonObject>
#include <QObject>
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
class TranscriptionNotifier;

// The style a recording is saved with.
struct CapturedStyle
{
    std::optional<QString> id;
    QString name;
};

// What the panel works with; none of it is owned and all of it outlives the panel. Unset functions do
// nothing and answer "none" or false (an unset confirm counts as a yes), so that a panel without styles or
// meeting capture still saves.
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
    std::function<QCoro::Task<std::optional<QByteArray>>(QStringList paths)> joinChunks;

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
    std::function<void(bool expanded)> setExpanded;

    std::function<QString()> selectedLanguage;
    std::function<std::optional<QString>()> selectedStyleId;
    std::function<bool()> tabletopMode;
    // The style the user chose for new recordings, checked against the style list; none without styles.
    std::function<std::optional<CapturedStyle>()> captureStyle;
    // Whether the meeting capture has heard anything so far, and whether it had when it stopped.
    std::function<bool()> meetingHeardSoFar;
    std::function<bool()> meetingHeardAtStop;
};

// The recorder panel's logic, shared by the narrow panel and the desktop dock: finishing a recording, judging
// what was captured, saving it as a voice memo (one file, or the joined chunks of a long take), opening the new
// note, and holding a recording whose save failed so that Retry can save it again under the same note id.
//
// Every failure the user sees goes through the transcription state's error step, with a title kept here.
class RecordingPanelController : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool finishing READ finishing NOTIFY changed)
    Q_PROPERTY(QString errorTitle READ errorTitleText NOTIFY changed)
    Q_PROPERTY(bool discardQuestion READ discardQuestion NOTIFY changed)

public:
    explicit RecordingPanelController(RecordingPanelServices services, QObject *parent = nullptr);
    ~RecordingPanelController() override;

    bool finishing() const { return m_finishing; }
    std::optional<QString> errorTitle() const { return m_errorTitle; }
    QString errorTitleText() const { return m_errorTitle.value_or(QString()); }
    bool discardQuestion() const { return m_discardQuestion; }
    std::optional<QString> retryNoteId() const { return m_retryNoteId; }
    bool retryRowSaved() const { return m_retryRowSaved; }
    bool holdsBytes() const { return !m_heldBytes.isEmpty(); }
    ChunkManager *heldChunkSession() const { return m_heldChunkSession.get(); }
    // Dismissing would lose audio: bytes are held whose note row was never written, or a chunk session is held.
    bool errorHoldsAudio() const;

    // The Finish button: asks first unless the recording looks accidental. A second press while a finish runs
    // is ignored.
    QCoro::Task<> finishRecording();
    // The finish request: no confirmation, dropped while a finish runs.
    QCoro::Task<> finishWithoutAsking();
    // Stops, judges what was captured and saves it or asks.
    QCoro::Task<> finishAndProcess();
    // Retry or Keep in the error content.
    QCoro::Task<> retry();
    // Back to a clean panel; held chunk folders stay on disk, an orphaned local copy is deleted.
    QCoro::Task<> dismiss();
    // Dismiss from the error content, asking first when that would lose audio; true when it dismissed.
    QCoro::Task<bool> dismissFromError();

    // Saves bytes as a voice memo; true when the local audio copy exists.
    QCoro::Task<bool> saveAsVoiceMemo(QByteArray bytes, bool lowVolume, double seconds,
                                      std::optional<QString> retryNoteId = std::nullopt);
    // Commits the last bytes, joins the session's chunks and saves them; the folder is deleted once the local
    // copy exists.
    QCoro::Task<> saveChunkedAsVoiceMemo(std::shared_ptr<ChunkManager> session, bool lowVolume, double seconds,
                                         QByteArray finalChunkBytes = {});
    void handleNoteCreated(const QString &noteId, bool lowVolume);

    // Takes over a take left on disk with parts but no transcript: held for Retry, which saves it as one voice
    // memo. False while the panel already holds something, so the take stays on disk for a later start.
    bool holdUnsavedSession(std::shared_ptr<ChunkManager> session);
    // For a recording started elsewhere (appending to a note): stops it and gives the whole take, its chunks
    // joined with the last bytes, then deletes the chunk folder. None when nothing could be joined; the folder
    // then stays on disk and is offered at the next start. Errors of the stop reach the caller.
    QCoro::Task<std::optional<QByteArray>> takeWholeRecording();

signals:
    void changed();

private:
    // One finish at a time: a Finish press or a finish request while one runs is dropped.
    QCoro::Task<> runFinish(bool mayAsk);
    bool looksAccidental() const;
    void captureSettings();
    void showRecError(const PanelMessage &message);
    void holdBytes(QByteArray bytes, double seconds, bool lowVolume);
    void holdChunkSession(std::shared_ptr<ChunkManager> session, double seconds, bool lowVolume,
                          QByteArray finalBytes);
    QJsonObject noteRow(const QString &noteId, const QString &userId) const;
    QCoro::Task<std::optional<QString>> saveLocalCopy(QByteArray bytes, QString noteId, double seconds,
                                                      bool lowVolume, QString failureLog);

    RecordingPanelServices m_services;
    bool m_finishing = false;
    std::optional<CapturedStyle> m_capturedStyle;
    QString m_capturedLanguage = QStringLiteral("NONE");
    QByteArray m_heldBytes;
    double m_heldDuration = 0;
    bool m_heldLowVolume = false;
    std::optional<QString> m_retryNoteId;
    bool m_retryRowSaved = false;
    std::shared_ptr<ChunkManager> m_heldChunkSession;
    QByteArray m_heldChunkFinalBytes;
    double m_heldChunkDuration = 0;
    bool m_heldChunkLowVolume = false;
    bool m_discardQuestion = false;
    std::optional<QString> m_errorTitle;
    std::optional<QString> m_captureNotice;
};

} // namespace corvella
