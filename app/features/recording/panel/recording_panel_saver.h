#pragma once

#include "features/recording/panel/panel_texts.h"
#include "features/recording/panel/recording_panel_services.h"
#include "features/recording/panel/take_settings.h"

#include <QByteArray>
#include <QJsonObject>
#include <QObject>
#include <QString>

#include <QCoroTask>

#include <memory>
#include <optional>

namespace corvella {

// The recorder panel's save path: finishing a recording, judging what was captured, saving it as a voice memo
// (one file, or the joined chunks of a long take) and handing it to the background upload, opening the new
// note, and holding a recording whose save failed so that Retry can save it again under the same note id.
//
// Every failure the user sees goes through the transcription state's error step, with a title kept here. What
// the panel shows around it (open or collapsed) is the view state's: the saver only asks it to collapse.
class RecordingPanelSaver : public QObject
{
    Q_OBJECT
public:
    // The prompts must be set: the panel gives its view requests where none are.
    explicit RecordingPanelSaver(RecordingPanelServices services, QObject *parent = nullptr);
    ~RecordingPanelSaver() override;

    bool finishing() const { return m_finishing; }
    std::optional<QString> errorTitle() const { return m_errorTitle; }
    bool discardQuestion() const { return m_discardQuestion; }
    // A recording or chunk session is held for Retry or Keep, and how long it is.
    bool holdsRecording() const { return m_heldChunkSession || !m_heldBytes.isEmpty(); }
    double heldSeconds() const { return m_heldChunkSession ? m_heldChunkDuration : m_heldDuration; }
    std::optional<QString> retryNoteId() const { return m_retryNoteId; }
    bool retryRowSaved() const { return m_retryRowSaved; }
    bool holdsBytes() const { return !m_heldBytes.isEmpty(); }
    ChunkManager *heldChunkSession() const { return m_heldChunkSession.get(); }
    // Dismissing would lose audio: bytes are held whose note row was never written, or a chunk session is held.
    bool errorHoldsAudio() const;
    // The error shown is a failed import's (no run of the panel's own is in the way).
    bool failedImport() const;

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
    // Dismiss from the error content, asking first when that would lose audio or what a failed import
    // transcribed (whose job is then cancelled); true when it dismissed.
    QCoro::Task<bool> dismissFromError();

    // Saves bytes as a voice memo; true when the local audio copy exists.
    QCoro::Task<bool> saveAsVoiceMemo(QByteArray bytes, bool lowVolume, double seconds,
                                      std::optional<QString> retryNoteId = std::nullopt);
    // Commits the last bytes, joins the session's chunks and saves them; the folder is deleted once the local
    // copy exists.
    QCoro::Task<> saveChunkedAsVoiceMemo(std::shared_ptr<ChunkManager> session, bool lowVolume, double seconds,
                                         QByteArray finalChunkBytes = {});
    // Tells who waits for the save, dismisses and opens the note (or offers it when a note is open).
    void handleNoteCreated(const QString &noteId, bool lowVolume);

    // Takes over a take left on disk with parts but no transcript: held for Retry, which saves it as one voice
    // memo. False while something is already held, so the take stays on disk for a later start.
    bool holdUnsavedSession(std::shared_ptr<ChunkManager> session);

    // Reads the style and output language a take is saved with, once it starts.
    void captureSettings();
    // A take ended or the import mode was left: the next save reads the settings again.
    void forgetCapturedSettings();
    // A new take started: the title of an earlier failure must not reappear over this take's error.
    void forgetErrorTitle();

signals:
    void changed();
    // Nothing was recorded, or the panel went back to clean: the view collapses.
    void collapseRequested();

private:
    // One finish at a time: a Finish press or a finish request while one runs is dropped.
    QCoro::Task<> runFinish(bool mayAsk);
    bool looksAccidental(bool meetingHeard) const;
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
