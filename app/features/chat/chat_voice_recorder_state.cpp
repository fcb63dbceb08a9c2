/*
 * Takes one spoken question from the microphone to its transcript and reports the result through a
 * single closed signal. Setup ends in startWith, which queues begin; the one-second timer counts
 * the length, and finish hands over to the finishTask coroutine. The transcribing flag divides the
 * work: before it is set, this object releases the recorder and deletes the clip itself;
 * afterwards the coroutine does the deleting, from its own copies, since the sheet may be gone by
 * then. Whatever resumes after a wait checks that the object still exists before touching its
 * members.
 */
#include "features/chat/chat_voice_recorder_state.h"

#include "features/chat/chat_voice_parts.h"

#include "app_folders/app_folders.h"
#include "core/errors/error_helpers.h"
#include "core/providers/platform_providers.h"
#include "core/services/app_config_service.h"
#include "core/utils/text_utils.h"
#include "domain/audio/metering/capture_integrity.h"
#include "domain/audio/recorder/mic_recorder.h"
#include "domain/audio/recorder/recorder_config.h"
#include "logging/log.h"
#include "providers/provider_scope.h"

#include <QDir>
#include <QFile>

#include <qcoro/qcorosignal.h>
#include <qcoro/qcorotimer.h>

namespace corvella {

namespace {

const QString voiceTag = QStringLiteral("chatVoice");
// How long a stopped take may take to finish its file before the clip counts as lost.
constexpr auto kStopWait = std::chrono::seconds(5);

QVariantMap voiceOutcome(const QString &text, bool failed, bool micDenied)
{
    return {{QStringLiteral("text"), text}, {QStringLiteral("failed"), failed}, {QStringLiteral("micDenied"), micDenied}};
}

} // namespace

int chatVoiceLimitSeconds(int configured)
{
    // Values outside the range move to its nearest end: 3 becomes 5, 45 stays 45 and 600 becomes
    // 120.
    return qBound(5, configured, 120);
}

ChatVoiceRecorderState::ChatVoiceRecorderState(QObject *parent)
    : QObject(parent)
{
    m_tick.setInterval(1000);
    connect(&m_tick, &QTimer::timeout, this, &ChatVoiceRecorderState::tick);
}

ChatVoiceRecorderState::~ChatVoiceRecorderState()
{
    m_tick.stop();
    if (m_recorder && !m_transcribing)
        m_recorder->release();
    // A sheet gone mid-recording leaves no clip behind; a transcription still running deletes its own.
    if (!m_transcribing)
        deleteClip();
}

void ChatVoiceRecorderState::componentComplete()
{
    ProviderScope *scope = m_context ? ProviderScope::of(m_context) : nullptr;
    if (!scope)
        return;
    // Ownership stays in this member, while startWith receives a plain pointer that it tracks
    // weakly; a recorder passed in by a test therefore remains the test's to delete.
    m_ownRecorder = scope->read(chatVoicePartsProvider).makeRecorder();
    QPointer<ProviderScope> providers = scope;
    // Read again at the send: the scope may have gone while the clip was being finished.
    Transcriber transcriber = [providers](QByteArray bytes, double seconds, QString key) -> QCoro::Task<QString> {
        if (!providers)
            throw std::runtime_error("The transcription has no backend to go to.");
        QCoro::Task<QString> asking = providers->read(chatVoicePartsProvider).transcribe(bytes, seconds, key);
        co_return co_await std::move(asking);
    };
    startWith(scope, m_ownRecorder.get(), std::move(transcriber), AppFolders::standard().temporaryFolder(),
              chatVoiceLimitSeconds(scope->read(appConfigServiceProvider).current().chatVoiceMaxSeconds));
}

void ChatVoiceRecorderState::startWith(QPointer<ProviderScope> scope, MicRecorder *recorder, Transcriber transcriber,
                                       QString folder, int maxSeconds)
{
    m_scope = scope;
    m_recorder = recorder;
    m_transcriber = std::move(transcriber);
    m_folder = std::move(folder);
    m_maxSeconds = maxSeconds;
    emit stateChanged();
    // On the next turn: an answer that comes at once (a refused microphone) would otherwise close the sheet
    // before it has been shown, and its outcome would reach no one.
    QTimer::singleShot(0, this, [this] { QCoro::connect(begin(), this, [] { }); });
}

QCoro::Task<> ChatVoiceRecorderState::begin()
{
    QPointer<ChatVoiceRecorderState> self(this);
    try {
        QCoro::Task<bool> asking = m_recorder->hasPermission(true);
        // The sheet can be destroyed or dismissed while the system asks for permission, so both
        // are checked before anything is recorded.
        const bool allowed = co_await std::move(asking);
        if (!self || m_closed)
            co_return;
        if (!allowed) {
            close(voiceOutcome({}, false, true));
            co_return;
        }
        // The path is set only once permission is given, so a close before this point finds it
        // empty and deletes nothing. The random part keeps the names of two takes apart.
        m_clipPath = QDir(m_folder).filePath(QStringLiteral("chat_voice_") + uuidV4() + QStringLiteral(".m4a"));
        RecorderConfig config;
        config.autoGainControl = false;
        config.echoCancellation = false;
        config.noiseSuppression = false;
        m_recorder->start(config, m_clipPath);
        m_tick.start();
    } catch (...) {
        logLine(voiceTag, QStringLiteral("recording did not start: ") + safeErrorText(std::current_exception()));
        if (self) {
            deleteClip();
            close(voiceOutcome({}, true, false));
        }
    }
}

void ChatVoiceRecorderState::tick()
{
    if (m_closed || m_transcribing)
        return;
    // The length is counted in ticks, not measured from the audio: with a limit of 30, the
    // thirtieth tick calls finish().
    ++m_seconds;
    emit stateChanged();
    if (m_seconds >= m_maxSeconds)
        finish();
}

QString ChatVoiceRecorderState::remaining() const
{
    // With a limit of 120 and 55 seconds gone, 65 are left, shown as "1:05"; the seconds are
    // padded to two digits.
    const int left = qBound(0, m_maxSeconds - m_seconds, m_maxSeconds);
    return QStringLiteral("%1:%2").arg(left / 60).arg(left % 60, 2, 10, QLatin1Char('0'));
}

void ChatVoiceRecorderState::finish()
{
    if (m_transcribing || m_closed || !m_recorder)
        return;
    m_tick.stop();
    // Set before the coroutine starts, so a second finish() or a cancel() arriving meanwhile
    // returns at its guard and the take is stopped once.
    m_transcribing = true;
    emit stateChanged();
    QCoro::connect(finishTask(), this, [] { });
}

QCoro::Task<> ChatVoiceRecorderState::finishTask()
{
    QPointer<ChatVoiceRecorderState> self(this);
    QPointer<MicRecorder> recorder = m_recorder;
    // Copied before the first wait, because the members can't be read once the sheet is destroyed.
    const QString clip = m_clipPath;
    const int seconds = m_seconds;
    Transcriber transcriber = m_transcriber;
    QPointer<ProviderScope> scope = m_scope;
    // The clip is deleted at the end whatever happens, also when the sheet went meanwhile.
    auto removeClip = [clip] {
        if (!clip.isEmpty() && QFile::exists(clip))
            QFile::remove(clip);
    };
    try {
        if (!recorder)
            throw std::runtime_error("no recorder");
        // The wait for the signal is set up before stop() is called, so a recorder that answers
        // from inside stop() is still heard.
        auto stopping = qCoro(recorder.data(), &MicRecorder::stopped, kStopWait);
        recorder->stop();
        const std::optional<QString> stopped = co_await std::move(stopping);
        // A wait that timed out gives no value and a recorder may report an empty path; both fall
        // back to the path chosen in begin().
        const QString path = stopped && !stopped->isEmpty() ? *stopped : clip;
        if (path.isEmpty())
            throw std::runtime_error("no recording");
        QCoro::Task<QByteArray> reading = readFinishedRecording(path);
        const QByteArray bytes = co_await std::move(reading);
        // Zero seconds means "Done" came before the first tick. Such a clip, or one judged empty,
        // closes with a null outcome, which is not a failure.
        if (seconds < 1 || verdictForCapturedAudio(bytes, seconds) == AudioCaptureVerdict::empty) {
            removeClip();
            if (self && !m_cancelled)
                close(QVariant());
            co_return;
        }
        // A fresh key is made for each take, so two clips are never sent under the same one.
        QCoro::Task<QString> asking = transcriber(bytes, double(seconds), QStringLiteral("chatvoice:") + uuidV4());
        const QString transcript = co_await std::move(asking);
        removeClip();
        // Tied to the scope rather than to the sheet, so the event does not depend on the sheet
        // still being open. A transcript of blanks is logged as unsuccessful, yet the sheet still
        // closes with it as an ordinary outcome.
        if (scope)
            QCoro::connect(scope->read(analyticsClientProvider).logEvent(QStringLiteral("ai_chat_voice_captured"),
                               {{QStringLiteral("duration_seconds"), seconds}, {QStringLiteral("success"), !transcript.trimmed().isEmpty()}}),
                           scope.data(), [] { });
        if (self && !m_cancelled)
            close(voiceOutcome(transcript, false, false));
    } catch (...) {
        // Errors from stopping, reading and transcribing all end here and give the same failed
        // outcome, unless the user has already cancelled.
        logLine(voiceTag, QStringLiteral("asking by voice failed: ") + safeErrorText(std::current_exception()));
        removeClip();
        if (scope)
            QCoro::connect(scope->read(analyticsClientProvider).logEvent(QStringLiteral("ai_chat_voice_captured"),
                               {{QStringLiteral("duration_seconds"), seconds}, {QStringLiteral("success"), false}}),
                           scope.data(), [] { });
        if (self && !m_cancelled)
            close(voiceOutcome({}, true, false));
    }
}

void ChatVoiceRecorderState::cancel()
{
    if (m_closed || m_transcribing)
        return;
    // The recorder is released before the file is deleted, so that it is not still writing to the
    // clip being removed.
    m_tick.stop();
    if (m_recorder)
        m_recorder->release();
    deleteClip();
    close(QVariant());
}

void ChatVoiceRecorderState::cancelTranscribing()
{
    if (m_closed || !m_transcribing || m_cancelled)
        return;
    // This does not stop the request. finishTask runs on, deletes the clip and sees the flag, so
    // its late result is not reported.
    m_cancelled = true;
    close(QVariant());
}

void ChatVoiceRecorderState::dismiss()
{
    if (m_transcribing)
        cancelTranscribing();
    else
        cancel();
}

void ChatVoiceRecorderState::close(const QVariant &outcome)
{
    if (m_closed)
        return;
    // Set before the signal goes out, so a handler that calls back into cancel() or dismiss()
    // finds the sheet closed and does not emit twice.
    m_closed = true;
    m_tick.stop();
    emit closed(outcome);
}

void ChatVoiceRecorderState::deleteClip()
{
    if (!m_clipPath.isEmpty() && QFile::exists(m_clipPath))
        QFile::remove(m_clipPath);
}

} // namespace corvella
