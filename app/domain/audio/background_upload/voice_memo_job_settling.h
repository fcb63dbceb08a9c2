#pragma once

#include "background_transfer/upload_task.h"
#include "domain/audio/upload_queue/upload_job.h"

#include <QObject>

#include <QCoroTask>

namespace corvella {

class UploadAccessToken;
class UploadQueue;
class VoiceMemoUploadBackend;

// What becomes of a voice-memo job once its object landed: it is kept finalizing until the note's columns are
// written, then removed; a job whose note is gone is removed with its object, unless the note still waits in
// the offline outbox. Failures of the queue's box reach the caller.
class VoiceMemoJobSettling : public QObject
{
    Q_OBJECT
public:
    // Nothing is owned; all must outlive the settling.
    VoiceMemoJobSettling(UploadQueue &queue, UploadAccessToken &token, VoiceMemoUploadBackend &backend,
                         QObject *parent = nullptr);

    // The task landed: its job (rebuilt from the task's metadata when the queue has none) becomes finalizing
    // and is settled.
    QCoro::Task<> landed(UploadTask task);
    // Writes the note's columns of a finalizing job and settles it by the answer.
    QCoro::Task<> finalizeAndSettle(UploadJob job);

signals:
    // Once per settled job: whether its columns were written.
    void settled(const corvella::UploadJob &job, bool success);

private:
    QCoro::Task<bool> noteWaitsInOutbox(UploadJob job);

    UploadQueue &m_queue;
    UploadAccessToken &m_token;
    VoiceMemoUploadBackend &m_backend;
};

} // namespace corvella
