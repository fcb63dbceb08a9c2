/*
 * Runs the append sheet as a small state machine over a recorder it does not own. The actions are
 * coroutines that check the phase, await the recorder and then change the phase; followRecorder
 * brings in the clock and the pauses from the recorder's signal. Since the sheet may be destroyed
 * during an await, each action that touches it afterwards checks a guarded pointer first. Finish
 * and cancel end in close(), which stores the result before it announces it.
 */
#include "features/notes/append/append_recording_sheet_state.h"

#include "core/errors/error_helpers.h"
#include "core/l10n/app_localizations.h"
#include "domain/audio/recorder/audio_service.h"
#include "logging/log.h"

#include <algorithm>

namespace corvella {

namespace {

const QString kTag = QStringLiteral("Append");

// Runs a task nobody waits for and logs what it throws, which would otherwise be lost. The task is
// a parameter, not a capture, so it lives in the coroutine's frame after the lambda itself is
// gone.
template<class T>
void startLogged(QCoro::Task<T> task)
{
    [[maybe_unused]] auto running = [](QCoro::Task<T> work) -> QCoro::Task<> {
        try {
            co_await std::move(work);
        } catch (...) {
            logLine(kTag, safeErrorText(std::current_exception()));
        }
    }(std::move(task));
}

} // namespace

AppendRecordingSheetState::AppendRecordingSheetState(AppendRecorder *recorder, QObject *parent)
    : QObject(parent)
    , m_recorder(recorder)
{
    if (m_recorder)
        connect(m_recorder, &AppendRecorder::stateChanged, this, &AppendRecordingSheetState::followRecorder);
}

QString AppendRecordingSheetState::timeLabel(qint64 seconds)
{
    // Negative input counts as 0. 75 gives "01:15" and 3725 gives "62:05", since hours are not
    // split off.
    const qint64 s = std::max<qint64>(0, seconds);
    return QStringLiteral("%1:%2").arg(s / 60, 2, 10, QLatin1Char('0')).arg(s % 60, 2, 10, QLatin1Char('0'));
}

QString AppendRecordingSheetState::elapsedText() const
{
    return timeLabel(m_elapsedSeconds);
}

double AppendRecordingSheetState::level() const
{
    if (!started() || !m_recorder)
        return 0;
    const std::optional<double> db = m_recorder->state().levelDb;
    return db ? normalizeAmplitudeForWaveform(*db) : 0;
}

void AppendRecordingSheetState::setPhase(Phase phase)
{
    // The recorder reports the same status again and again; only a real change may emit
    // phaseChanged.
    if (m_phase == phase)
        return;
    m_phase = phase;
    emit phaseChanged();
    // The level reads 0 outside a take.
    emit meterChanged();
}

void AppendRecordingSheetState::followRecorder()
{
    // Before the start and after closing, the shared recorder's changes may belong to another
    // recording, so they are ignored.
    if (!m_recorder || !started())
        return;
    const RecordingState state = m_recorder->state();
    m_elapsedSeconds = state.elapsed.count();
    // Once stopping, the phase must not go back: a late "recording" status would enable the
    // actions again while the take is being stopped.
    if (m_phase != Phase::stopping) {
        if (state.status == RecordingStatus::paused)
            setPhase(Phase::paused);
        else if (state.status == RecordingStatus::recording)
            setPhase(Phase::recording);
    }
    emit meterChanged();
}

QCoro::Task<> AppendRecordingSheetState::start()
{
    if (m_phase != Phase::ready || !m_recorder)
        co_return;
    if (m_recorder->state().status != RecordingStatus::idle) {
        emit failed(l10nText(QStringLiteral("Another recording is running. Finish it first."),
                             QStringLiteral("တခြား အသံသွင်းမှု လုပ်နေဆဲပါ။ အရင် ပြီးအောင် လုပ်ပါ။")));
        co_return;
    }
    QPointer<AppendRecordingSheetState> self(this);
    // Copied into the frame so that the recorder's pointer can be used without going through the
    // sheet.
    QPointer<AppendRecorder> recorder = m_recorder;
    try {
        co_await recorder->start();
    } catch (...) {
        // The sheet stays ready; the recorder has told its own story in the log.
        logLine(kTag, QStringLiteral("starting failed: ") + safeErrorText(std::current_exception()));
        if (self)
            emit failed(friendlyErrorMessage(std::current_exception()));
        co_return;
    }
    if (!self)
        co_return;
    m_elapsedSeconds = 0;
    setPhase(Phase::recording);
    // Signals sent while start() was awaited were ignored because the phase was still ready; this
    // reads the state they announced.
    followRecorder();
}

QCoro::Task<> AppendRecordingSheetState::pauseOrResume()
{
    if (!m_recorder || m_phase == Phase::stopping || !started())
        co_return;
    QPointer<AppendRecorder> recorder = m_recorder;
    // The recorder's own status decides, not the sheet's phase. The phase is not set here: it
    // follows through stateChanged.
    const RecordingStatus status = recorder->state().status;
    if (status == RecordingStatus::paused)
        co_await recorder->resume();
    else if (status == RecordingStatus::recording)
        co_await recorder->pause();
}

QCoro::Task<> AppendRecordingSheetState::finish()
{
    if (!started() || m_phase == Phase::stopping || !m_recorder)
        co_return;
    // Read before stopping, because followRecorder goes on updating the clock during the stop. A
    // take finished at 0 seconds is given as 1.0, one at 75 as 75.0.
    const double seconds = std::max(1.0, double(m_elapsedSeconds));
    // Set before the await, so that a second finish, a pause or a cancel returns at once while the
    // stop runs.
    setPhase(Phase::stopping);
    QPointer<AppendRecordingSheetState> self(this);
    QPointer<AppendRecorder> recorder = m_recorder;
    std::optional<QByteArray> bytes;
    try {
        bytes = co_await recorder->stopWhole();
    } catch (...) {
        // The recorder is idle again: the sheet must not stay open with every action disabled.
        logLine(kTag, QStringLiteral("stopping failed: ") + safeErrorText(std::current_exception()));
        if (!self)
            co_return;
        emit failed(friendlyErrorMessage(std::current_exception()));
        close(std::nullopt);
        co_return;
    }
    if (!self)
        co_return;
    // No bytes and empty bytes both close the sheet without a recording, so a result always
    // carries audio.
    if (bytes && !bytes->isEmpty())
        close(AppendRecording{*bytes, seconds});
    else
        close(std::nullopt);
}

QCoro::Task<> AppendRecordingSheetState::cancel()
{
    if (m_phase == Phase::stopping || m_phase == Phase::closed)
        co_return;
    // Remembered before the await, while the phase still tells whether this sheet started a take.
    const bool ownTake = started();
    QPointer<AppendRecordingSheetState> self(this);
    // Only a take this sheet started is discarded: another recording may be running beside an unopened sheet.
    if (ownTake && m_recorder) {
        QPointer<AppendRecorder> recorder = m_recorder;
        try {
            co_await recorder->discard();
        } catch (...) {
            // A failed discard is only logged; the sheet closes all the same.
            logLine(kTag, QStringLiteral("discarding failed: ") + safeErrorText(std::current_exception()));
        }
    }
    if (self)
        close(std::nullopt);
}

void AppendRecordingSheetState::close(std::optional<AppendRecording> result)
{
    // The result goes in before the signals, since their listeners may read result() straight
    // away.
    m_result = std::move(result);
    setPhase(Phase::closed);
    emit closeRequested();
}

void AppendRecordingSheetState::requestStart() { startLogged(start()); }
void AppendRecordingSheetState::requestPauseOrResume() { startLogged(pauseOrResume()); }
void AppendRecordingSheetState::requestFinish() { startLogged(finish()); }
void AppendRecordingSheetState::requestCancel() { startLogged(cancel()); }

} // namespace corvella
