#pragma once

#include "domain/audio/background_upload/upload_results.h"
#include "domain/audio/save/save_recordings.h"
#include "domain/audio/save/save_uploads.h"
#include "domain/audio/save/voice_memo_save_state.h"

#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>

#include <QCoroTask>

#include <memory>
#include <optional>

namespace corvella {

class SaveJobSignal;

// The last stretch of a recording's road: once its note row exists and its raw take is in the local audio
// store, start() makes the cleaned playback copy, refuses audio that carries nothing and hands the upload to
// the background uploads, whose outcomes then settle the note's state. One state per note, kept for the life
// of the app and never persisted: after a restart only the upload queue remembers what is pending.
//
// start() never fails: clean-up, integrity check, file and upload failures are logged under "[VoiceMemoSave]"
// and end in a state. Failures of the local audio index or of the upload queue reach the callers of
// retryUpload() and beforeQuit().
class VoiceMemoSaveManager : public QObject
{
    Q_OBJECT
public:
    using Progress = SaveRecordings::Progress;

    // Both are owned.
    VoiceMemoSaveManager(std::unique_ptr<SaveRecordings> recordings, std::unique_ptr<SaveUploads> uploads,
                         QObject *parent = nullptr);
    ~VoiceMemoSaveManager() override;

    // Every note's state, and the notes in the order their first state was published.
    QHash<QString, VoiceMemoSaveState> states() const { return m_states; }
    QStringList noteIds() const { return m_order; }
    std::optional<VoiceMemoSaveState> stateOf(const QString &noteId) const;

    // Ends when the first pass of the note's save has ended; ignored while the note is cleaning or uploading.
    QCoro::Task<> start(QString noteId, QString rawPath, double durationSeconds);
    // Uploads the note's audio again in the foreground, from the recorded upload path or else from the local
    // audio store (cleaning the raw recording first when it has no complete playback copy).
    QCoro::Task<> retryUpload(QString noteId);
    // Ends when the note's current start() has ended; at once when none runs.
    QCoro::Task<> awaitJob(QString noteId);
    // Hands every note still cleaning to the background uploads as its raw recording, so quitting loses no
    // upload; a clean-up that ends afterwards uploads nothing more.
    QCoro::Task<> beforeQuit();

    // Settles the note of a finished voice-memo upload, also one this run never started.
    void takeOutcome(const UploadOutcome &outcome);

signals:
    void stateChanged(const QString &noteId);

private:
    void publish(const QString &noteId, VoiceMemoSaveState state);
    Progress progressOf(const QString &noteId);
    QCoro::Task<> dispatch(QString noteId, QString path, double durationSeconds);
    QCoro::Task<bool> looksEmpty(QString path);
    QCoro::Task<QString> retryCleanUp(QString noteId, QString rawPath, double durationSeconds);
    QCoro::Task<> uploadInForeground(QString noteId, QString path, double durationSeconds);

    std::unique_ptr<SaveRecordings> m_recordings;
    std::unique_ptr<SaveUploads> m_uploads;
    QHash<QString, VoiceMemoSaveState> m_states;
    QStringList m_order;
    QHash<QString, QString> m_uploadPaths;
    QHash<QString, double> m_durations;
    QHash<QString, std::shared_ptr<SaveJobSignal>> m_jobs;
    QSet<QString> m_handedOff;
};

} // namespace corvella
