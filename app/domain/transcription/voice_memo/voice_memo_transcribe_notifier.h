#pragma once

#include "domain/audio/store/local_audio_entry.h"
#include "domain/transcription/voice_memo/voice_memo_inline_route.h"
#include "domain/transcription/voice_memo/voice_memo_job_following.h"
#include "domain/transcription/voice_memo/voice_memo_job_route.h"
#include "domain/transcription/voice_memo/voice_memo_run_context.h"
#include "domain/transcription/voice_memo/voice_memo_state_keeper.h"
#include "domain/transcription/voice_memo/voice_memo_transcribe_rules.h"
#include "domain/transcription/voice_memo/voice_memo_transcribe_services.h"
#include "domain/transcription/voice_memo/voice_memo_transcribe_state.h"

#include <QObject>
#include <QString>

#include <QCoroTask>

#include <memory>
#include <optional>

namespace corvella {

class WakeLockHold;

// One note's voice-memo transcription: inline for a short recording without a usable cloud copy, otherwise a
// server job on the note's stored audio or on an MP3 uploaded for it, followed to its end. Keeps the local
// transcript status of the recording ("processing", "done", "failed", "none") that the notes list shows.
//
// Runs never throw for a failed transcription: failures end in step `error` with a text for people. Only one
// run may start at a time across the app (the slot); a run holds the slot and its own wake-lock hold until
// its client side is over: after the inline request, or once a job is accepted and followed. cancel() stops
// the run or job of this note; a route that notices it ends without touching the state again. Destroying the
// notifier drops the job's channel and timers; the job runs on at the server and attachIfOrphanJobExists()
// on a later notifier takes it up again.
//
// The notifier keeps the state, finds the recording and chooses the route of each run: the inline request
// (InlineVoiceMemoRoute) or a server job (JobVoiceMemoRoute), which VoiceMemoJobFollowing takes to its end.
class VoiceMemoTranscribeNotifier : public QObject, private VoiceMemoStateKeeper
{
    Q_OBJECT
    Q_PROPERTY(corvella::voice_memo_transcribe::VoiceMemoTranscribeState state READ state NOTIFY stateChanged)

public:
    using State = voice_memo_transcribe::VoiceMemoTranscribeState;
    using Step = voice_memo_transcribe::VoiceMemoTranscribeStep;

    VoiceMemoTranscribeNotifier(QString noteId, VoiceMemoTranscribeServices services, QObject *parent = nullptr);
    ~VoiceMemoTranscribeNotifier() override;

    const State &state() const override { return m_state; }

    // Transcribes the note's saved recording into the output language ("ORIGINAL" keeps the spoken one; empty
    // is sent as "NONE") and writing style. Completes when the client side of the run has ended.
    QCoro::Task<> transcribeNow(QString language, std::optional<QString> styleId, std::optional<QString> styleName);
    // The same with an already prepared file, which is sent as it is and never deleted.
    QCoro::Task<> transcribeNowWithFile(QString filePath, QString language, std::optional<QString> styleId,
                                        std::optional<QString> styleName);
    QCoro::Task<> cancel();
    // Follows the job in the state again and reads its row once (the app came back to the foreground).
    QCoro::Task<> pollActiveJob();
    // Takes up the note's newest job of the last six hours; true when it follows a running one or applied a
    // finished one.
    QCoro::Task<bool> attachIfOrphanJobExists();

    // For views: the same operations started without waiting.
    Q_INVOKABLE void requestTranscribe(const QString &language, const QVariant &styleId, const QVariant &styleName);
    Q_INVOKABLE void requestCancel();
    Q_INVOKABLE void requestPollActiveJob();

signals:
    void stateChanged();

private:
    struct RunGuard;

    QCoro::Task<> run(std::optional<QString> readyFile, QString language, std::optional<QString> styleId,
                      std::optional<QString> styleName);
    // The note's recording on this device, made again from its cloud copy when it is missing. Whatever it
    // answers, the caller checks first whether the run still counts.
    QCoro::Task<std::optional<LocalAudioEntry>> findRecording(quint64 run);
    // The note's cloud copy, once a save under way has ended and an upload of a recording without one was
    // tried. Whatever it answers, the caller checks first whether the run still counts.
    QCoro::Task<std::optional<QString>> awaitCloudCopy(quint64 run);
    VoiceMemoTranscribeRoute &routeOf(voice_memo_transcribe_rules::Route route);
    // Applies or follows a job nobody followed; true when it did.
    QCoro::Task<bool> takeUp(TranscriptionJobRow row);

    void setState(State state);
    void change(const voice_memo_transcribe::VoiceMemoTranscribeChanges &changes) override;
    bool cancelled() const override { return m_cancelled; }
    bool stopped(quint64 run) const override { return m_cancelled || m_runs != run; }

    State m_state;
    bool m_cancelled = false;
    bool m_attaching = false;
    // Counts runs started and cancels: a run that sees another value was overtaken and stops.
    quint64 m_runs = 0;
    std::shared_ptr<WakeLockHold> m_runWake;
    VoiceMemoRunContext m_context;
    VoiceMemoJobFollowing m_following;
    InlineVoiceMemoRoute m_inlineRoute;
    JobVoiceMemoRoute m_jobRoute;
};

} // namespace corvella
