/*
 * Carries a clip from the shell channel through transcription, back to the host and into the
 * history. installDictationHandoff binds the provider to a channel and sets a handler that passes
 * clips to transcribeClip and takes without speech to notHeard. transcribeClip answers the host
 * first and starts the history entry afterwards; a failure while the hand-off still exists leads
 * to an error report, a failure answer and a kept clip. Scope, channel and history can go away
 * during an await, so they are held in guarded pointers.
 */
#include "domain/dictation/handoff/dictation_handoff.h"

#include "core/errors/error_helpers.h"
#include "core/errors/error_kinds.h"
#include "core/sentry/app_crash_reporting.h"
#include "crash_reporting/crash_reporter.h"
#include "domain/dictation/data/dictation_repository.h"
#include "domain/dictation/handoff/dictation_clip.h"
#include "domain/dictation/handoff/dictation_transcribe.h"
#include "domain/dictation/state/dictation_output_notifier.h"
#include "domain/mac/host_protocol.h"
#include "host_channels/host_channel.h"
#include "host_channels/host_channel_error.h"
#include "host_channels/host_channels.h"
#include "logging/exception_text.h"
#include "logging/log.h"

#include <QElapsedTimer>

namespace corvella {

namespace {

namespace key = host_protocol::key;
const QString kHandoffTag = QStringLiteral("Dictation");

// A clip of 12.34 seconds and 2048 bytes reads "12.3 s, 2048 B".
QString dictationClipSummary(const DictationClip &clip)
{
    return QStringLiteral("%1 s, %2 B").arg(QString::number(clip.seconds, 'f', 1)).arg(clip.audio.size());
}

void dictationBreadcrumb(CrashReporter &reporter, const QString &message, const QString &voice)
{
    CrashBreadcrumb breadcrumb;
    breadcrumb.timestamp = QDateTime::currentDateTimeUtc();
    breadcrumb.type = QStringLiteral("default");
    breadcrumb.category = QStringLiteral("dictation");
    breadcrumb.message = message;
    breadcrumb.data = {{key::voice, voice}};
    reporter.addBreadcrumb(breadcrumb);
}

// Without a take the key is left out altogether, so the host never gets a made-up number.
QVariantMap dictationAnswer(const QString &field, const QString &value, const std::optional<qint64> &take)
{
    QVariantMap answer{{field, value}};
    if (take)
        answer.insert(key::take, *take);
    return answer;
}

} // namespace

DictationHandoff::DictationHandoff(ProviderScope &scope, HostChannel &shell, CrashReporter &reporter, QObject *parent)
    : QObject(parent)
    , m_scope(&scope)
    , m_shell(&shell)
    , m_reporter(reporter)
{
}

QCoro::Task<> DictationHandoff::answer(QString method, QVariantMap argument)
{
    // A channel that is gone fails like one without a handler; transcribeClip catches this on both
    // of its answer paths.
    if (!m_shell)
        throw HostChannelError(HostChannelFailure::noHandler, method);
    QCoro::Task<QVariant> sending = m_shell->invoke(method, argument);
    co_await std::move(sending);
}

QCoro::Task<> DictationHandoff::transcribeClip(QVariant argument)
{
    const DictationClip clip = DictationClip::fromHost(argument);
    dictationBreadcrumb(m_reporter, QStringLiteral("clip ") + dictationClipSummary(clip), clip.voice);
    if (!m_scope)
        co_return;
    QPointer<DictationHandoff> self(this);
    // Fetched before the first await, so the entry can still be written afterwards without going
    // through the scope again.
    QPointer<DictationRepository> repository(&m_scope->read(dictationRepositoryProvider));
    // Read once, before the await: a choice changed while the clip is being transcribed affects
    // neither this request nor the choice stored with its entry.
    const DictationOutput output = m_scope->read(dictationOutputProvider).output();
    QElapsedTimer stopwatch;
    stopwatch.start();
    std::exception_ptr failure;
    QString stack;
    try {
        QCoro::Task<DictationTranscript> transcribing =
            transcribeDictation(*m_scope, clip.audio, clip.mime, output, clip.seconds);
        const DictationTranscript result = co_await std::move(transcribing);
        const QString text = result.text.trimmed();
        logLine(kHandoffTag, QStringLiteral("written in %1 ms (clip %2)").arg(stopwatch.elapsed()).arg(dictationClipSummary(clip)));
        // The hand-off may have been destroyed during the await. The log line above uses only
        // locals; from here on members are needed, so the coroutine ends without an answer or an
        // entry.
        if (!self)
            co_return;
        const QVariantMap written = dictationAnswer(key::text, text, clip.take);
        QCoro::Task<> answering = self->answer(host_protocol::shell_out::dictationText, written);
        // If this answer cannot be delivered, the catch below treats it like a failed
        // transcription and the clip is kept as failed.
        co_await std::move(answering);
        // The task is deliberately not awaited; addWritten logs its own failures. An empty
        // transcript is answered but leaves no entry.
        if (repository && !text.isEmpty())
            repository->addWritten(clip.app, output, result.spoken, text, clip.seconds);
        co_return;
    } catch (...) {
        // co_await is not allowed inside a catch block, so the exception and stack are saved here
        // and the failure answer is sent after it.
        failure = std::current_exception();
        stack = currentStackTrace();
    }
    logLine(kHandoffTag, QStringLiteral("transcribe failed: ") + safeErrorText(failure));
    if (!self)
        co_return;
    const ClassifiedError classified = classifyError(failure);
    self->m_reporter.captureEvent(errorEventWithStack(classified.typeName, safeErrorText(classified), stack));
    // A failure answer that cannot be sent is only logged, so that the clip still reaches
    // addFailed below.
    try {
        const QVariantMap failed = dictationAnswer(key::reason, QStringLiteral("failed"), clip.take);
        QCoro::Task<> answering = self->answer(host_protocol::shell_out::dictationFailed, failed);
        co_await std::move(answering);
    } catch (...) {
        logLine(kHandoffTag, QStringLiteral("failure not told to the host: ") + safeErrorText(std::current_exception()));
    }
    if (repository)
        repository->addFailed(clip.app, clip.audio, clip.mime, clip.seconds);
}

void DictationHandoff::notHeard(const QVariant &argument)
{
    const QVariantMap map = argument.toMap();
    // A verdict that is not text reads as empty and is still recorded.
    const QString verdict = map.value(key::verdict).typeId() == QMetaType::QString ? map.value(key::verdict).toString() : QString();
    const QString voice = map.value(key::voice).typeId() == QMetaType::QString ? map.value(key::voice).toString() : QString();
    dictationBreadcrumb(m_reporter, QStringLiteral("not heard: ") + verdict, voice);
    if (m_scope)
        m_scope->read(dictationRepositoryProvider).addNotHeard(verdict);
    // Only this verdict also raises a warning event; the others end with the breadcrumb and the
    // local entry.
    if (verdict == QLatin1String("silentMic"))
        m_reporter.captureEvent(CrashEvent::fromMessage(
            QStringLiteral("[Dictation] no sound from the microphone (") + voice + QLatin1Char(')'), QStringLiteral("warning")));
}

const Provider<DictationHandoff> dictationHandoffProvider{"dictationHandoffProvider", [](ProviderScope &scope) {
    return std::make_unique<DictationHandoff>(scope, HostChannels::process().appEnd(HostChannels::shell),
                                              appCrashReporter());
}};

void installDictationHandoff(ProviderScope &scope, HostChannels &channels)
{
    HostChannel *shellEnd = &channels.appEnd(HostChannels::shell);
    // Set before the early return below, so the hand-off uses the given channel even when another
    // handler routes the calls.
    scope.overrideWith(dictationHandoffProvider, [shellEnd](ProviderScope &owner) {
        return std::make_unique<DictationHandoff>(owner, *shellEnd, appCrashReporter());
    });
    // The shell bridge, once mounted, routes these calls itself.
    if (shellEnd->hasHandler())
        return;
    // The handler stays on the channel and may outlive the scope; calls then fail with noHandler.
    QPointer<ProviderScope> guard(&scope);
    // Captures live in the handler object, not in the coroutine frame, so the guard is read only
    // before the co_await.
    shellEnd->setHandler([guard](QString method, QVariant argument) -> QCoro::Task<QVariant> {
        if (!guard)
            throw HostChannelError(HostChannelFailure::noHandler, method);
        DictationHandoff &handoff = guard->read(dictationHandoffProvider);
        if (method == host_protocol::shell_in::dictationAudio) {
            QCoro::Task<> answering = handoff.transcribeClip(argument);
            co_await std::move(answering);
            co_return QVariant();
        }
        if (method == host_protocol::shell_in::dictationNotHeard) {
            handoff.notHeard(argument);
            co_return QVariant();
        }
        throw HostChannelError(HostChannelFailure::notImplemented, method);
    });
}

} // namespace corvella
