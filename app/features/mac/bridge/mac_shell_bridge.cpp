/*
 * Links the host's menus and window with the recorder, the notes and the quit flow, in both
 * directions. Feeds such as onRecordingState and onNotes turn app state into pushes, and several
 * compare with the last value sent to drop repeats. Calls from the host enter through one handler
 * into onCall, which awaits the longer work itself and leaves the rest to routeSimpleCall. A stop
 * from the host sets m_finishRequested, and only while it is set do transcription steps and the
 * saved note move the phase in m_after on.
 */
#include "features/mac/bridge/mac_shell_bridge.h"

#include "core/api/api_providers.h"
#include "core/api/transcription_api.h"
#include "core/app_listeners/app_listeners.h"
#include "core/l10n/current_app_locale.h"
#include "core/l10n/date_format.h"
#include "core/l10n/date_skeleton.h"
#include "core/state/request_counter.h"
#include "core/widgets/open_menus.h"
#include "domain/capture/recording_notifier.h"
#include "domain/capture/recording_session.h"
#include "domain/capture/recording_signals.h"
#include "domain/dictation/handoff/dictation_handoff.h"
#include "domain/mac/host_protocol.h"
#include "domain/mac/host_readers.h"
#include "domain/mac/mac_labels_push.h"
#include "domain/mac/mac_dictation_signals.h"
#include "features/mac/bridge/mac_quit_steps.h"
#include "host_channels/host_channel.h"
#include "logging/log.h"

#include <QCoroTask>
#include <QCoroTimer>
#include <QElapsedTimer>
#include <QUrl>
#include <QUuid>

#include <algorithm>

namespace corvella {

namespace {

const QString kBridgeTag = QStringLiteral("MacShellBridge");

QString bridgeStatusName(RecordingStatus status)
{
    switch (status) {
    case RecordingStatus::idle:
        return QStringLiteral("idle");
    case RecordingStatus::recording:
        return QStringLiteral("recording");
    case RecordingStatus::paused:
        return QStringLiteral("paused");
    case RecordingStatus::stopping:
        return QStringLiteral("stopping");
    }
    return QStringLiteral("idle");
}

QVariantMap bridgeStateMessage(const QString &status, qlonglong elapsed, bool signedIn, const QString &after,
                               const std::optional<QString> &noteId)
{
    QVariantMap message;
    message.insert(host_protocol::key::status, status);
    message.insert(host_protocol::key::elapsed, elapsed);
    message.insert(host_protocol::key::signedIn, signedIn);
    if (!signedIn)
        return message;
    message.insert(host_protocol::key::after, after);
    message.insert(host_protocol::key::noteId, noteId ? QVariant(*noteId) : QVariant());
    return message;
}

} // namespace

MacShellBridge::MacShellBridge(ProviderScope &scope, HostChannel &shell, QObject *parent)
    : MacShellBridge(scope, shell, Timings{}, parent)
{
}

MacShellBridge::MacShellBridge(ProviderScope &scope, HostChannel &shell, Timings timings, QObject *parent)
    : QObject(parent)
    , m_scope(&scope)
    , m_shell(&shell)
    , m_labels(new MacLabelsPush(shell, this))
    , m_timings(timings)
{
    m_afterTimer.setSingleShot(true);
    // Falls back to the empty phase when time runs out, which also clears m_finishRequested, so
    // transcription steps that come later are ignored until the next stop.
    connect(&m_afterTimer, &QTimer::timeout, this, [this] { setAfter(QString()); });
    // A menu left open behind another app would greet the user, stale, on the way back.
    connect(&scope.read(appLifecycleProvider), &LifecycleSource::stateChanged, this, [this](AppLifecycleState state) {
        if (state == AppLifecycleState::inactive)
            closeMenus();
    });
    QPointer<MacShellBridge> self(this);
    shell.setHandler([self](QString method, QVariant argument) -> QCoro::Task<QVariant> {
        // A call that arrives after sign-out is answered with nothing; the host then goes its own way.
        if (!self || self->m_disposed)
            co_return QVariant();
        // The closure's captured pointer is not read after this await, because replacing the
        // handler, as the destructor does, may destroy the closure while the call is still
        // suspended.
        QCoro::Task<QVariant> answering = self->onCall(std::move(method), std::move(argument));
        co_return co_await std::move(answering);
    });
}

MacShellBridge::~MacShellBridge()
{
    // Set before anything else so that calls still on their way see a closing bridge. The handler
    // goes next, and the last two pushes are sent directly, past the comparisons in sendState and
    // onNotes, so they go out whatever the host was sent before.
    m_disposed = true;
    m_afterTimer.stop();
    if (!m_shell)
        return;
    m_shell->setHandler({});
    push(host_protocol::shell_out::state, bridgeStateMessage(QStringLiteral("idle"), 0, false, QString(), std::nullopt));
    QVariantMap empty;
    empty.insert(host_protocol::key::notes, QVariantList());
    push(host_protocol::shell_out::recent, empty);
}

void MacShellBridge::closeMenus()
{
    if (!m_disposed)
        OpenMenus::instance().closeAll();
}

void MacShellBridge::start()
{
    sendState();
    // m_lastRecent has no value at first, which differs from the empty key of an empty list, so
    // this goes out and clears what the host may show. Notes fed before start() would be replaced
    // by it.
    onNotes({});
    m_labels->start();
}

void MacShellBridge::onUnreadCount(int count)
{
    push(host_protocol::shell_out::unread, count);
}

// The last value starts unset rather than false, so the first call is sent whichever way it goes:
// false, false, true leads to two pushes.
void MacShellBridge::onDark(bool dark)
{
    if (m_lastDark == dark)
        return;
    m_lastDark = dark;
    QVariantMap message;
    message.insert(host_protocol::key::dark, dark);
    push(host_protocol::shell_out::theme, message);
}

void MacShellBridge::onDictationAllowed(bool allowed)
{
    if (m_lastAllowed == allowed)
        return;
    m_lastAllowed = allowed;
    QVariantMap message;
    message.insert(host_protocol::key::allowed, allowed);
    push(host_protocol::shell_out::dictationAllowed, message);
}

void MacShellBridge::setSidebarCollapsed(bool collapsed)
{
    if (!m_disposed)
        m_labels->setSidebarCollapsed(collapsed);
}

void MacShellBridge::onDictationOutputTag(const std::optional<QString> &tag)
{
    QVariantMap message;
    message.insert(host_protocol::key::tag, tag.value_or(QString()));
    push(host_protocol::shell_out::dictationOutput, message);
}

RecordingStatus MacShellBridge::status() const
{
    return m_scope ? m_scope->read(recordingStateProvider).state().status : RecordingStatus::idle;
}

void MacShellBridge::onRecordingState(const RecordingState &)
{
    sendState();
}

void MacShellBridge::sendState()
{
    if (!m_scope)
        return;
    const RecordingState &state = m_scope->read(recordingStateProvider).state();
    const QString status = bridgeStatusName(state.status);
    const qlonglong elapsed = state.elapsed.count();
    // A missing note id is its own value, distinct from any id.
    const QString key = status + QLatin1Char('|') + QString::number(elapsed) + QLatin1Char('|') + m_after
        + QLatin1Char('|') + (m_noteId ? QStringLiteral("=") + *m_noteId : QStringLiteral("null"));
    // With status recording, elapsed 12, no phase and no note the key is "recording|12||null"; the
    // same state again gives an equal key and sends nothing, while elapsed 13 is pushed.
    if (m_lastState == key)
        return;
    m_lastState = key;
    push(host_protocol::shell_out::state, bridgeStateMessage(status, elapsed, true, m_after, m_noteId));
}

// The one place that changes the phase, so m_after, m_noteId, the request flag and the timer stay
// in step. Leaving out noteId clears the old id. The timer is stopped first and started again only
// for saving and ready; transcribing has no time limit and lasts until an error, a saved note or
// another change of phase.
void MacShellBridge::setAfter(const QString &phase, std::optional<QString> noteId)
{
    m_after = phase;
    m_noteId = std::move(noteId);
    if (phase.isEmpty() || phase == QLatin1String("ready"))
        m_finishRequested = false;
    m_afterTimer.stop();
    if (phase == QLatin1String("saving"))
        m_afterTimer.start(m_timings.saving);
    else if (phase == QLatin1String("ready"))
        m_afterTimer.start(m_timings.ready);
    sendState();
}

void MacShellBridge::onTranscriptionStep(TranscriptionStep step)
{
    if (!m_finishRequested)
        return;
    if ((step == TranscriptionStep::transcribing || step == TranscriptionStep::refining)
        && m_after != QLatin1String("transcribing")) {
        setAfter(QStringLiteral("transcribing"));
    } else if (step == TranscriptionStep::error) {
        setAfter(QString());
        showWindow();
    }
}

// A note saved without a stop from the host is ignored, and so is one that comes after the saving
// phase timed out. Otherwise the id is held for the ready phase, 20 seconds by default.
void MacShellBridge::onSavedNote(const std::optional<QString> &noteId)
{
    if (m_finishRequested && noteId)
        setAfter(QStringLiteral("ready"), *noteId);
}

QVariantList MacShellBridge::recentEntries(const QList<Note> &notes, const QDateTime &now, const QString &localeTag)
{
    // The three newest, notes of one instant in list order: one pass that keeps three, where sorting a copy of
    // the whole list would touch every note's shared data at each change of the list.
    constexpr qsizetype kRecent = 3;
    QList<Note> newest;
    for (const Note &note : notes) {
        // Finds the first kept note that is older; an equal time does not count, so ties go
        // behind. For times 5, 9, 7, 9, 3 the list grows to 9, 7, 5, the second 9 goes in after
        // the first and pushes out 5, and 3 is skipped.
        const auto at = std::find_if(newest.begin(), newest.end(),
                                     [&](const Note &kept) { return note.createdAt() > kept.createdAt(); });
        if (at == newest.end() && newest.size() >= kRecent)
            continue;
        newest.insert(at, note);
        if (newest.size() > kRecent)
            newest.removeLast();
    }
    const QDate today = now.toLocalTime().date();
    QVariantList entries;
    for (const Note &note : newest) {
        const QDateTime made = note.createdAt().toDateTime().toLocalTime();
        // Compared by local calendar day, not by age: at 00:10 a note from 23:55 the evening
        // before gets its date, not its time.
        const QString skeleton = made.date() == today ? QStringLiteral("jm") : QStringLiteral("MMMd");
        QVariantMap entry;
        entry.insert(host_protocol::key::id, note.id());
        entry.insert(host_protocol::key::title, note.title());
        entry.insert(host_protocol::key::when, latinDigits(formatDateSkeleton(made, skeleton, localeTag)));
        entries << entry;
    }
    return entries;
}

void MacShellBridge::onNotes(const QList<Note> &notes)
{
    const QVariantList entries = recentEntries(notes, QDateTime::currentDateTime(), currentAppLocale().value_or(QStringLiteral("en")));
    // The host rebuilds its menu only for another note or another title, not for a clock that moved on.
    QStringList parts;
    // Builds one id and title pair per entry, such as "a|Tea,b|Milk", so a changed order or a
    // removed note counts as a difference too.
    for (const QVariant &entry : entries) {
        const QVariantMap map = entry.toMap();
        parts << map.value(host_protocol::key::id).toString() + QLatin1Char('|')
                + map.value(host_protocol::key::title).toString();
    }
    const QString key = parts.join(QLatin1Char(','));
    if (m_lastRecent == key)
        return;
    m_lastRecent = key;
    QVariantMap message;
    message.insert(host_protocol::key::notes, entries);
    push(host_protocol::shell_out::recent, message);
}

void MacShellBridge::showWindow()
{
    push(host_protocol::shell_out::showWindow, QVariant());
}

void MacShellBridge::push(const QString &method, const QVariant &argument)
{
    if (!m_shell)
        return;
    // Pushes are not waited for; a host that fails one is logged and not asked again.
    [](QPointer<HostChannel> shell, QString name, QVariant value) -> QCoro::Task<> {
        // The coroutine has its own copies of the pointer, name and value as parameters and
        // captures nothing, so it can finish after the bridge is gone, as the destructor's pushes
        // may.
        try {
            QCoro::Task<QVariant> sending = shell->invoke(name, value);
            co_await std::move(sending);
        } catch (const std::exception &failure) {
            logLine(kBridgeTag, name + QStringLiteral(" not delivered: ") + QString::fromUtf8(failure.what()));
        }
    }(m_shell, method, argument);
}

namespace {

// Only an id of the shape notes have is pushed as a route: anything else the host sends stays out of it.
bool bridgeNoteIdShaped(const QString &id)
{
    return !QUuid::fromString(id).isNull() && id.size() == 36;
}

} // namespace

// The host's answer waits for the branches awaited here, so a pause is answered once the
// recorder's own task has ended; the simple calls are answered as soon as they are routed.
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
        if (!scope || status() != wanted)
            co_return QVariant();
        RecordingNotifier &recorder = recordingNotifier(*scope);
        QCoro::Task<> moving = method == in::pause ? recorder.pauseRecording() : recorder.resumeRecording();
        co_await std::move(moving);
        co_return QVariant();
    }
    if (method == in::confirmQuit) {
        QCoro::Task<bool> confirming = confirmQuit();
        const bool quit = co_await std::move(confirming);
        co_return QVariant(quit);
    }
    routeSimpleCall(method, argument);
    co_return QVariant();
}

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
        // A "micLevel" without a number ends the test as -1 does, instead of showing a silent level.
        dictation.setMicLevel(hostMicLevel(argument).value_or(-1));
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
    QTimer::singleShot(m_timings.showWindowAfterRecord, this, [self] {
        if (self && !self->m_disposed && self->status() == RecordingStatus::idle)
            self->showWindow();
    });
}

void MacShellBridge::stop()
{
    if (status() == RecordingStatus::idle)
        return;
    // The flag and the phase come before the request, so that steps or a saved note set off by it
    // find m_finishRequested true; the other way round an early one could be dropped or
    // overwritten by saving.
    m_finishRequested = true;
    setAfter(QStringLiteral("saving"));
    m_scope->read(finishRecordingRequestProvider).bump();
}

void MacShellBridge::openNote(const QVariant &argument)
{
    const QString id = argument.typeId() == QMetaType::QString ? argument.toString() : QString();
    if (id.isEmpty())
        return;
    if (m_noteId && *m_noteId == id)
        setAfter(QString());
    if (!bridgeNoteIdShaped(id))
        return;
    const QString location = QStringLiteral("/note/") + QString::fromUtf8(QUrl::toPercentEncoding(id));
    if (m_currentPath == location)
        return;
    emit openRoute(location);
}
namespace {

QCoro::Task<> bridgeSleep(std::chrono::milliseconds delay)
{
    // The timer lives in the coroutine's frame and so survives the suspension until it fires.
    QTimer timer;
    timer.setSingleShot(true);
    timer.start(delay);
    co_await timer;
}

} // namespace

// The finishing flag covers the stretch where the status is idle again but the save still runs.
// Without a scope the answer is false, which ends untilSaved.
bool MacShellBridge::saving() const
{
    return m_scope
        && (status() != RecordingStatus::idle || m_scope->read(recordingFinishingProvider).value());
}

QCoro::Task<> MacShellBridge::untilSaved()
{
    QPointer<MacShellBridge> self(this);
    // Copied before the first suspension, because the bridge may be gone when the coroutine
    // resumes. With the defaults the save is looked at after about 150, 350 and 550 ms and so on,
    // and the wait ends after 90 seconds, the first look's delay included.
    const std::chrono::milliseconds poll = m_timings.savePoll;
    QElapsedTimer waited;
    waited.start();
    const qint64 deadline = m_timings.saveDeadline.count();
    co_await bridgeSleep(m_timings.saveFirstLook);
    // The save runs through the recorder's state machine, which tells nobody when it is done: look again
    // until it is, or until the host would not wait any longer.
    while (self && !self->m_disposed && waited.elapsed() < deadline) {
        if (!self->saving())
            co_return;
        co_await bridgeSleep(poll);
    }
}

// True lets the host quit. With an idle recorder it waits for a running save, hands over stored
// recordings and asks only if uploads are left, so 0 uploads quits without a question. With a
// recording on, the user decides first, and a no leaves the recording untouched.
QCoro::Task<bool> MacShellBridge::confirmQuit()
{
    QPointer<MacShellBridge> self(this);
    QPointer<MacQuitSteps> steps(&m_scope->read(macQuitStepsProvider));
    if (status() == RecordingStatus::idle) {
        // A recording finished a moment ago may still be saving: quitting now would cut it.
        if (saving()) {
            showWindow();
            co_await untilSaved();
        }
        if (!self || !steps)
            co_return true;
        // Handing over comes before counting, so that recordings which have just joined the upload
        // queue are in the number shown.
        co_await steps->handOverSaves();
        if (!self || self->m_disposed || !steps)
            co_return true;
        const int uploads = co_await steps->uploadsLeft();
        if (uploads <= 0 || !self || !steps)
            co_return true;
        self->showWindow();
        QVariantMap question = macQuitWhileUploadingQuestion(uploads);
        co_return co_await steps->ask(question);
    }
    showWindow();
    QVariantMap question = macQuitWhileRecordingQuestion();
    const bool finish = co_await steps->ask(question);
    // A no, or a bridge that went away while the question was open, keeps the app running.
    if (!finish || !self || self->m_disposed)
        co_return false;
    self->m_scope->read(finishRecordingRequestProvider).bump();
    // The wait reports no result: past the deadline the hand-over still runs and the answer is
    // still yes.
    co_await self->untilSaved();
    if (self && !self->m_disposed && steps)
        co_await steps->handOverSaves();
    co_return true;
}

} // namespace corvella
