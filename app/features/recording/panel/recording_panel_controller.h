#pragma once

#include "domain/audio/store/local_audio_entry.h"
#include "domain/notes/models/note.h"
#include "core/recording_strip/recording_state.h"
#include "features/recording/panel/panel_mode.h"
#include "features/recording/panel/panel_texts.h"
#include "domain/transcription/recording/transcription_state.h"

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
class PanelViewRequests;
class RecordingNotifier;
class RequestCounter;
class TriageTimer;
class TranscriptionNotifier;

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
    std::function<QCoro::Task<std::optional<QByteArray>>(QStringList paths)> joinChunks;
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
    // The shell's flag: the panel is open (narrow windows: the card instead of the mini bar; wide windows: the
    // dock's details). The shell binds it both ways; a write of false counts as the user minimising.
    Q_PROPERTY(bool expanded READ expanded WRITE setExpanded NOTIFY expandedChanged)
    Q_PROPERTY(bool importMode READ importMode NOTIFY expandedChanged)
    // The window is at least 600 wide: the dock shows instead of the card, which never opens by itself.
    Q_PROPERTY(bool wideWindow READ wideWindow WRITE setWideWindow NOTIFY changed)
    // PanelMode as a number (idle 0, recording 1, processing 2, completed 3, error 4).
    Q_PROPERTY(int mode READ modeIndex NOTIFY changed)
    Q_PROPERTY(corvella::RecordingState recordingState READ recordingState NOTIFY changed)
    Q_PROPERTY(corvella::TranscriptionState transcriptionState READ transcriptionState NOTIFY changed)
    // A recording or chunk session is held for Retry or Keep, and how long it is.
    Q_PROPERTY(bool holdsRecording READ holdsRecording NOTIFY changed)
    Q_PROPERTY(double heldSeconds READ heldSeconds NOTIFY changed)
    // Advanced every 2.5 s while processing; picks the rotating status line.
    Q_PROPERTY(int messageCounter READ messageCounter NOTIFY processingTick)
    Q_PROPERTY(corvella::PanelViewRequests *viewRequests READ viewRequests CONSTANT)

public:
    explicit RecordingPanelController(RecordingPanelServices services, QObject *parent = nullptr);
    ~RecordingPanelController() override;

    bool finishing() const { return m_finishing; }
    bool expanded() const { return m_expanded; }
    // The shell's write of its flag.
    void setExpanded(bool expanded);
    bool userMinimised() const { return m_userMinimised; }
    bool importMode() const { return m_importMode; }
    bool wideWindow() const { return m_wideWindow; }
    void setWideWindow(bool wide);
    PanelMode mode() const;
    int modeIndex() const { return int(mode()); }
    RecordingState recordingState() const;
    TranscriptionState transcriptionState() const;
    bool holdsRecording() const { return m_heldChunkSession || !m_heldBytes.isEmpty(); }
    double heldSeconds() const { return m_heldChunkSession ? m_heldChunkDuration : m_heldDuration; }
    int messageCounter() const { return m_messageCounter; }
    bool processingTimersRunning() const { return m_processingTimersRunning; }
    PanelViewRequests *viewRequests() const { return m_viewRequests; }
    TranscriptionNotifier *transcriptionNotifier() const { return m_services.transcription; }
    // The session itself, for views whose controls differ from the panel's (the dock pauses a stalled take).
    RecordingNotifier *recordingNotifier() const { return m_services.recording; }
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

    // Collapses, or leaves import mode; only while expanded.
    Q_INVOKABLE void minimise();
    // Back: collapses or leaves import mode; false when there was nothing to do.
    Q_INVOKABLE bool collapseForBack();
    // The live recording button: expands, or opens the note just made.
    Q_INVOKABLE void openFromLiveButton();
    // A tap on the mini bar: dismisses a made note, else expands.
    Q_INVOKABLE void openFromCollapsedTap();
    Q_INVOKABLE void enterImportMode();
    Q_INVOKABLE void exitImportMode();

    // The view's controls; each starts its work without waiting.
    Q_INVOKABLE void pressFinish();
    Q_INVOKABLE void pressPauseResume();
    Q_INVOKABLE void pressDiscard();
    Q_INVOKABLE void pressDismiss();
    Q_INVOKABLE void pressDismissFromError();
    Q_INVOKABLE void pressRetry();
    Q_INVOKABLE void pressCancelProcessing();

    // Discard of a running recording: asks, then discards; true when it discarded.
    QCoro::Task<bool> showDiscardConfirm();
    QCoro::Task<> discardRecording();
    // Cancel while processing: asks, then dismisses; true when it dismissed.
    QCoro::Task<bool> cancelProcessing();
    // Binds a new chunk session to the running take.
    QCoro::Task<> initChunking();
    void startProcessingTimers();
    void stopProcessingTimers();
    // An action of the recording-call notification: "resume", "finish" or "open".
    Q_INVOKABLE void onCallNotificationAction(const QString &action);

signals:
    void changed();
    void expandedChanged();
    // A new recording started: the view empties its waveform buffer.
    void newRecording();
    // Every second while processing, and whenever the message counter moves.
    void processingTick();

private:
    // Sends unset view services to viewRequests and follows the states the panel derives its mode from.
    void connectToStates();
    // Stores the panel's own expansion and tells the shell.
    void expandPanel(bool expanded);
    // The reactions to the recording and transcription states, on every change of either.
    void syncWithStates();
    void onFinishRequested();
    // Runs step and announces a tick every interval until the processing timers stop.
    void repeatWhileProcessing(TriageTimer &timer, std::chrono::milliseconds interval, std::function<void()> step);
    // Asks, and runs work once confirmed; true when it ran.
    QCoro::Task<bool> askThen(PanelConfirm question, std::function<QCoro::Task<>()> work);
    void later(std::function<void()> work);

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

    PanelViewRequests *m_viewRequests = nullptr;
    bool m_expanded = false;
    bool m_userMinimised = false;
    bool m_importMode = false;
    bool m_wideWindow = false;
    bool m_autoOpened = false;
    bool m_chunkingStarted = false;
    RecordingStatus m_lastStatus = RecordingStatus::idle;
    TranscriptionStep m_lastStep = TranscriptionStep::idle;
    bool m_processingTimersRunning = false;
    int m_messageCounter = 0;
    std::unique_ptr<TriageTimer> m_tickTimer;
    std::unique_ptr<TriageTimer> m_counterTimer;
};

} // namespace corvella
