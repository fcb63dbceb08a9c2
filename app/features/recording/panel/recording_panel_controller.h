#pragma once

#include "core/recording_strip/recording_state.h"
#include "features/recording/panel/panel_mode.h"
#include "features/recording/panel/panel_texts.h"
#include "features/recording/panel/recorder_import_source.h"
#include "features/recording/panel/recording_panel_services.h"
#include "domain/transcription/recording/transcription_state.h"

#include <QObject>
#include <QString>

#include <QCoroTask>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

namespace corvella {

class PanelImportMode;
class PanelViewRequests;
class RecordingPanelSaver;

// The recorder panel's view state, shared by the narrow panel and the desktop dock: its expansion, which the
// shell shares, the reactions to the recording and transcription states (auto-open, chunking, the per-recording
// reset, the processing timers), and the controls that run a recording (pause, discard, cancel, the
// recording-call actions). What a finished take becomes is the saver's (saver()), whose state it shows.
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

    // The save path behind the panel; it lives as long as the panel.
    RecordingPanelSaver &saver() const { return *m_saver; }

    bool finishing() const;
    bool expanded() const { return m_expanded; }
    // The shell's write of its flag.
    void setExpanded(bool expanded);
    bool userMinimised() const { return m_userMinimised; }
    bool importMode() const;
    bool wideWindow() const { return m_wideWindow; }
    void setWideWindow(bool wide);
    PanelMode mode() const;
    int modeIndex() const { return int(mode()); }
    RecordingState recordingState() const;
    TranscriptionState transcriptionState() const;
    // The audio import as the panel shows it; idle when the panel has none.
    RecorderImportState importState() const;
    RecorderImportSource *importSource() const { return m_services.imports; }
    // An import is under way and no transcription run is: the processing and error bodies show the import.
    bool isImportActive() const;
    bool holdsRecording() const;
    double heldSeconds() const;
    int messageCounter() const { return m_messageCounter; }
    bool processingTimersRunning() const { return m_processingTimersRunning; }
    PanelViewRequests *viewRequests() const { return m_viewRequests; }
    TranscriptionNotifier *transcriptionNotifier() const { return m_services.transcription; }
    // The session itself, for views whose controls differ from the panel's (the dock pauses a stalled take).
    RecordingNotifier *recordingNotifier() const { return m_services.recording; }
    std::optional<QString> errorTitle() const;
    QString errorTitleText() const { return errorTitle().value_or(QString()); }
    bool discardQuestion() const;

    // The finish request without a question (the app's quit path, a shortcut); dropped while a finish runs.
    QCoro::Task<> finishWithoutAsking();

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
    // The import card's Transcribe button.
    Q_INVOKABLE void pressTranscribe();
    // The error body's Retry of a failed import.
    Q_INVOKABLE void pressRetryImport();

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
    // A guest at the note limit asked to import: the view shows the limit dialog.
    void importLimitReached(int limit);

private:
    // Sends unset view services to viewRequests.
    static RecordingPanelServices withViewDefaults(RecordingPanelServices services, PanelViewRequests *requests);
    // Follows the states the panel derives its mode from, and the saver.
    void connectToStates();
    void connectToImport();
    // The reactions to the import's changes: the accepted import's note opens, a finished one is handed over,
    // and an import gone back to nothing closes the card.
    void followImport();
    void importCompleted(const RecorderImportState &state);
    // Stores the panel's own expansion and tells the shell.
    void expandPanel(bool expanded);
    void announceExpansion();
    // The reactions to the recording and transcription states, on every change of either.
    void syncWithStates();
    void onFinishRequested();
    // Runs step and announces a tick every interval until the processing timers stop.
    void repeatWhileProcessing(TriageTimer &timer, std::chrono::milliseconds interval, std::function<void()> step);
    // Asks, and runs work once confirmed; true when it ran.
    QCoro::Task<bool> askThen(PanelConfirm question, std::function<QCoro::Task<>()> work);
    void later(std::function<void()> work);

    PanelViewRequests *m_viewRequests = nullptr;
    RecordingPanelServices m_services;
    RecordingPanelSaver *m_saver = nullptr;
    bool m_expanded = false;
    bool m_userMinimised = false;
    // The panel's own card-only import mode when it was given none.
    std::unique_ptr<PanelImportMode> m_ownImportMode;
    PanelImportMode *m_importMode = nullptr;
    PanelImportStep m_lastImportStep = PanelImportStep::idle;
    // Import mode as the last expandedChanged told it.
    bool m_announcedImportMode = false;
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
