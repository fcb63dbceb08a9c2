#include "features/mac/bridge/mac_shell_bridge.h"

#include "core/l10n/current_app_locale.h"
#include "core/l10n/date_format.h"
#include "core/l10n/date_skeleton.h"
#include "domain/mac/host_protocol.h"
#include "host_channels/host_channel.h"
#include "logging/log.h"

#include <QCoroTask>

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
    , m_timings(timings)
{
    m_afterTimer.setSingleShot(true);
    connect(&m_afterTimer, &QTimer::timeout, this, [this] { setAfter(QString()); });
    QPointer<MacShellBridge> self(this);
    shell.setHandler([self](QString method, QVariant argument) -> QCoro::Task<QVariant> {
        // A call that arrives after sign-out is answered with nothing; the host then goes its own way.
        if (!self || self->m_disposed)
            co_return QVariant();
        QCoro::Task<QVariant> answering = self->onCall(std::move(method), std::move(argument));
        co_return co_await std::move(answering);
    });
}

MacShellBridge::~MacShellBridge()
{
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

void MacShellBridge::start()
{
    sendState();
    onNotes({});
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
    if (m_lastState == key)
        return;
    m_lastState = key;
    push(host_protocol::shell_out::state, bridgeStateMessage(status, elapsed, true, m_after, m_noteId));
}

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

void MacShellBridge::onSavedNote(const std::optional<QString> &noteId)
{
    if (m_finishRequested && noteId)
        setAfter(QStringLiteral("ready"), *noteId);
}

QVariantList MacShellBridge::recentEntries(const QList<Note> &notes, const QDateTime &now, const QString &localeTag)
{
    QList<Note> newest = notes;
    std::stable_sort(newest.begin(), newest.end(), [](const Note &a, const Note &b) {
        return a.createdAt() > b.createdAt();
    });
    if (newest.size() > 3)
        newest.resize(3);
    const QDate today = now.toLocalTime().date();
    QVariantList entries;
    for (const Note &note : newest) {
        const QDateTime made = note.createdAt().toDateTime().toLocalTime();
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
        try {
            QCoro::Task<QVariant> sending = shell->invoke(name, value);
            co_await std::move(sending);
        } catch (const std::exception &failure) {
            logLine(kBridgeTag, name + QStringLiteral(" not delivered: ") + QString::fromUtf8(failure.what()));
        }
    }(m_shell, method, argument);
}

} // namespace corvella
