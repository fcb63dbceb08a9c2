// The host's calls on the shell channel, one branch per method.

#include "features/mac/bridge/mac_dictation_signals.h"
#include "features/mac/bridge/mac_shell_bridge.h"

#include "core/api/api_providers.h"
#include "core/api/transcription_api.h"
#include "core/state/request_counter.h"
#include "domain/capture/recording_notifier.h"
#include "domain/capture/recording_session.h"
#include "domain/dictation/handoff/dictation_handoff.h"
#include "domain/mac/host_protocol.h"

#include <QRegularExpression>
#include <QUrl>
#include <QUuid>

namespace corvella {

namespace {

// Only an id of the shape notes have is pushed as a route: anything else the host sends stays out of it.
bool bridgeNoteIdShaped(const QString &id)
{
    // The length test is needed because fromString also accepts the form in braces, which has 38
    // characters.
    return !QUuid::fromString(id).isNull() && id.size() == 36;
}

} // namespace

QCoro::Task<QVariant> MacShellBridge::onCall(QString method, QVariant argument)
{
    namespace in = host_protocol::shell_in;
    if (method == in::dictationAudio) {
        QPointer<ProviderScope> scope = m_scope;
        if (!scope)
            co_return QVariant();
        QCoro::Task<> answering = scope->read(dictationHandoffProvider).transcribeClip(argument);
        co_await std::move(answering);
        co_return QVariant();
    }
    if (method == in::pause || method == in::resume) {
        QPointer<ProviderScope> scope = m_scope;
        const RecordingStatus wanted = method == in::pause ? RecordingStatus::recording : RecordingStatus::paused;
        // Pause needs a running recording and resume a paused one, so a repeated call is answered
        // without touching the recorder.
        if (!scope || status() != wanted)
            co_return QVariant();
        RecordingNotifier &recorder = recordingNotifier(*scope);
        QCoro::Task<> moving = method == in::pause ? recorder.pauseRecording() : recorder.resumeRecording();
        co_await std::move(moving);
        co_return QVariant();
    }
    // The one call with a value for an answer: true lets the host quit, and it may come only after
    // the user has replied and a save has ended.
    if (method == in::confirmQuit) {
        QCoro::Task<bool> confirming = confirmQuit();
        const bool quit = co_await std::move(confirming);
        co_return QVariant(quit);
    }
    routeSimpleCall(method, argument);
    co_return QVariant();
}

// Method names are compared one by one and an unknown one falls through without effect, as does a
// menu call whose argument is not a string. A dictation state that is not a bool counts as off.
void MacShellBridge::routeSimpleCall(const QString &method, const QVariant &argument)
{
    namespace in = host_protocol::shell_in;
    if (!m_scope)
        return;
    MacDictationSignals &dictation = m_scope->read(macDictationSignalsProvider);
    if (method == in::dictationNotHeard)
        m_scope->read(dictationHandoffProvider).notHeard(argument);
    else if (method == in::dictationState)
        dictation.setDictationOn(argument.typeId() == QMetaType::Bool && argument.toBool());
    else if (method == in::dictationClashes)
        dictation.countClash();
    else if (method == in::micLevel)
        dictation.setMicLevel(argument.toMap().value(host_protocol::key::level).toDouble());
    else if (method == in::record)
        record();
    else if (method == in::stop)
        stop();
    else if (method == in::openNote)
        openNote(argument);
    else if (method == in::menu && argument.typeId() == QMetaType::QString)
        emit menuCommand(argument.toString());
    else if (method == in::quickNote)
        emit quickNoteRequested();
    else if (method == in::dictationNeedsAccessibility)
        emit accessibilityGuideRequested();
    else if (method == in::dictationWarm)
        warmTranscription();
}

void MacShellBridge::warmTranscription()
{
    // Only wakes the server up before a clip arrives: a failure costs the clip nothing.
    [](TranscriptionApi &api) -> QCoro::Task<> {
        // The api comes in as a parameter because the closure is a temporary, and its captures
        // would be gone once the coroutine resumes.
        try {
            co_await api.warmTranscribe();
        } catch (...) {
        }
    }(m_scope->read(transcriptionApiProvider));
}

void MacShellBridge::record()
{
    if (status() != RecordingStatus::idle)
        return;
    m_scope->read(startRecordingRequestProvider).bump();
    // A recording that could not start (a refused microphone asks in the window) needs the window in front.
    QPointer<MacShellBridge> self(this);
    // No result is taken from the request, so the status is looked at again after the delay, 1.5
    // seconds by default, and idle is taken as not started.
    QTimer::singleShot(m_timings.showWindowAfterRecord, this, [self] {
        if (self && !self->m_disposed && self->status() == RecordingStatus::idle)
            self->showWindow();
    });
}

void MacShellBridge::stop()
{
    // From any status but idle, a paused recording included, the stop goes through. A second call
    // while stopping starts the saving time again.
    if (status() == RecordingStatus::idle)
        return;
    m_finishRequested = true;
    setAfter(QStringLiteral("saving"));
    m_scope->read(finishRecordingRequestProvider).bump();
}

void MacShellBridge::openNote(const QVariant &argument)
{
    const QString id = argument.typeId() == QMetaType::QString ? argument.toString() : QString();
    if (id.isEmpty())
        return;
    // Opening the finished note ends its ready phase. This comes before the two early returns
    // below, so it also happens when the note is already on screen.
    if (m_noteId && *m_noteId == id)
        setAfter(QString());
    if (!bridgeNoteIdShaped(id))
        return;
    // For an id of this shape the encoding changes nothing, so the location is "/note/" followed
    // by the id and can be compared with the router's path as it stands.
    const QString location = QStringLiteral("/note/") + QString::fromUtf8(QUrl::toPercentEncoding(id));
    if (m_currentPath == location)
        return;
    emit openRoute(location);
}

} // namespace corvella
