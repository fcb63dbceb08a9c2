#pragma once

#include "domain/audio/save/voice_memo_save_state.h"
#include "domain/notes/models/note.h"
#include "domain/transcription/voice_memo/voice_memo_transcribe_notifier.h"
#include "providers/provider_scope.h"

#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QTimer>

#include <QCoroTask>

#include <functional>
#include <optional>

namespace corvella {

class ActiveVoiceMemoTranscribeSlot;
class MissingCloudAudio;
class VoiceMemoSaveManager;

// One player bar's part in its note's transcription: starting it (one at a time, app-wide), cancelling it,
// following a job that runs on at the server, the elapsed-time ticker, and marking the local recording done
// once the note has text. Everything the row needs to say where the recording is stored comes from here too.
class PlayerBarTranscription : public QObject
{
    Q_OBJECT

public:
    using State = voice_memo_transcribe::VoiceMemoTranscribeState;
    enum class PressOutcome { started, anotherInProgress, dismissed, gone };

    PlayerBarTranscription(ProviderScope &scope, QString noteId, QObject *parent = nullptr);
    ~PlayerBarTranscription() override;

    State state() const;
    bool running() const { return state().running(); }
    std::optional<VoiceMemoSaveState> saveState() const;
    bool reportedMissingInCloud() const;
    // The hint offered under a running rail; empty while there is none.
    QString notifyHintComponent() const;

    // The time the labels are measured against; tests set their own.
    void setClock(std::function<QDateTime()> clock) { m_clock = std::move(clock); }
    QDateTime now() const { return m_clock ? m_clock() : QDateTime::currentDateTimeUtc(); }

    // On every change of the bar: keeps the elapsed ticker in step with the run, and marks the recording done
    // once when the note has text and nothing runs.
    void barChanged(bool busy, bool playerOnly, const QString &entryTranscriptStatus);
    bool tickerRunning() const { return m_ticker.isActive(); }
    bool markedDone() const { return m_markedDone; }

    // After the bar's first frame: takes up a job of the note that runs on at the server.
    void afterFirstFrame();
    // The window became active again: the followed job is read once.
    void windowActivated();

    // The transcribe button. Summary mode starts at once in the spoken language; otherwise the picker asks,
    // starting with the note's language (or the app-wide choice) and style. Does not wait for the run.
    QCoro::Task<PressOutcome> transcribePressed(Note note);
    // After the user confirmed.
    QCoro::Task<> cancel();
    // "simple" or "summary"; a failure leaves the note's stored mode.
    QCoro::Task<> setMode(QString mode);
    void backUp();

signals:
    void changed();
    // Once a second while a run with a known start is followed.
    void tick();

private:
    void syncElapsedTicker(bool busy, const std::optional<QDateTime> &startedAt);
    VoiceMemoTranscribeNotifier *notifier() const { return m_notifier.get(); }

    QPointer<ProviderScope> m_scope;
    QString m_noteId;
    ProviderWatch<VoiceMemoTranscribeNotifier> m_notifier;
    QPointer<VoiceMemoSaveManager> m_saves;
    QPointer<MissingCloudAudio> m_missing;
    QPointer<ActiveVoiceMemoTranscribeSlot> m_slot;
    std::function<QDateTime()> m_clock;
    QTimer m_ticker;
    std::optional<QDateTime> m_tickerStart;
    bool m_markedDone = false;
};

} // namespace corvella
