/*
 * Polls the sound server for recording streams and turns them into a set of known call application
 * names. start takes one look as the baseline and then runs the timer; each poll compares its look
 * with the previous set, reports the newcomers first and then the whole set. Both go through look,
 * which marks a poll as under way and checks that the detector outlived the wait. Handlers and
 * waits may end the detector, so members are used afterwards only once a weak pointer has
 * confirmed it.
 */
#include "host/meeting/meeting_detector.h"

#include "logging/log.h"

#include <QPointer>

#include <algorithm>

namespace corvella {

namespace {

CallApp callApp(const char *prefix, const char *name, QStringList clientIds = {})
{
    return CallApp{QString::fromLatin1(prefix), QString::fromLatin1(name), std::move(clientIds)};
}

// A set has no fixed order, so sorting makes the order of reports repeatable.
QList<QString> inTextOrder(const QSet<QString> &names)
{
    QList<QString> sorted(names.cbegin(), names.cend());
    std::sort(sorted.begin(), sorted.end());
    return sorted;
}

} // namespace

const QList<CallApp> &MeetingDetector::callApps()
{
    // Only the client identifiers are compared with a stream, so a row without them, such as
    // FaceTime, is never found by callAppOf.
    static const QList<CallApp> table{
        callApp("us.zoom.xos", "Zoom", {"zoom"}),
        callApp("com.microsoft.teams", "Microsoft Teams", {"teams"}),
        callApp("com.cisco.webex", "Webex", {"webex"}),
        callApp("Cisco-Systems.Spark", "Webex", {"CiscoCollabHost"}),
        callApp("com.apple.FaceTime", "FaceTime"),
        callApp("com.tinyspeck.slackmacgap", "Slack", {"slack"}),
        callApp("com.hnc.Discord", "Discord", {"Discord", "discord"}),
        callApp("com.viber.osx", "Viber", {"Viber"}),
        callApp("ru.keepcoder.Telegram", "Telegram", {"telegram-desktop", "Telegram"}),
        callApp("net.whatsapp.WhatsApp", "WhatsApp"),
        callApp("com.skype.skype", "Skype", {"skypeforlinux"}),
        callApp("com.google.Chrome", "Google Chrome", {"chrome", "google-chrome"}),
        callApp("com.apple.Safari", "Safari"),
        callApp("com.apple.WebKit", "Safari"),
        callApp("company.thebrowser.Browser", "Arc"),
        callApp("com.microsoft.edgemac", "Microsoft Edge", {"msedge"}),
        callApp("org.mozilla.firefox", "Firefox", {"firefox", "firefox-esr"}),
        callApp("com.brave.Browser", "Brave", {"brave"}),
    };
    return table;
}

QStringList MeetingDetector::callAppNames()
{
    QStringList names;
    for (const CallApp &row : callApps()) {
        // Webex and Safari have two rows each but are listed once.
        if (!names.contains(row.name))
            names.append(row.name);
    }
    return names;
}

std::optional<QString> MeetingDetector::callAppOf(const RecordingStream &stream)
{
    const QStringList given{QString::fromUtf8(stream.binary), QString::fromUtf8(stream.appId),
                            QString::fromUtf8(stream.appName)};
    for (const CallApp &row : callApps()) {
        for (const QString &id : given) {
            // The match is exact and case-sensitive, which is why Discord is listed in both
            // spellings. Empty fields are passed over, and the table's order decides when a
            // stream's fields fit several rows.
            if (!id.isEmpty() && row.clientIds.contains(id))
                return row.name;
        }
    }
    return std::nullopt;
}

MeetingDetector::MeetingDetector(SoundServer &server, qint64 ownProcessId, QObject *parent)
    : QObject(parent)
    , m_server(server)
    , m_ownProcessId(ownProcessId)
{
    m_timer.setInterval(kPollMs);
    connect(&m_timer, &QTimer::timeout, this, &MeetingDetector::tick);
}

QCoro::Task<std::optional<QSet<QString>>> MeetingDetector::look()
{
    QPointer<MeetingDetector> self(this);
    // Set before the wait, so that a tick during it starts no second poll.
    m_polling = true;
    QCoro::Task<QSet<QString>> asking = callAppsUsingMicrophone();
    const QSet<QString> inUse = co_await std::move(asking);
    if (!self)
        co_return std::nullopt;
    m_polling = false;
    co_return inUse;
}

QCoro::Task<> MeetingDetector::start()
{
    QCoro::Task<std::optional<QSet<QString>>> looking = look();
    const std::optional<QSet<QString>> inUse = co_await std::move(looking);
    // Nothing is touched when the detector went meanwhile.
    if (!inUse)
        co_return;
    m_active = *inUse;
    m_current = *inUse;
    // Started after the baseline is in place; an earlier tick would report calls already going on
    // as new.
    m_timer.start();
}

void MeetingDetector::tick()
{
    // A server slow to answer makes no queue of polls.
    if (m_polling)
        return;
    QCoro::connect(poll(), this, [] {});
}

QCoro::Task<> MeetingDetector::poll()
{
    QCoro::Task<std::optional<QSet<QString>>> looking = look();
    const std::optional<QSet<QString>> inUse = co_await std::move(looking);
    if (!inUse)
        co_return;
    QPointer<MeetingDetector> self(this);
    // With Zoom active and Zoom and Slack now in use, only Slack is reported. An application that
    // has left drops out of the active set, so its next call is reported again.
    const QSet<QString> started = *inUse - m_active;
    // Stored before any handler runs, so handlers that read current or active see this poll's
    // result.
    m_active = *inUse;
    m_current = *inUse;
    for (const QString &name : inTextOrder(started)) {
        if (onMeetingStarted)
            onMeetingStarted(name);
        // The handler may have deleted the detector; the loop works on a copy, but the next
        // callback is a member.
        if (!self)
            co_return;
    }
    if (onCallApps)
        onCallApps(*inUse);
}

QCoro::Task<QSet<QString>> MeetingDetector::callAppsUsingMicrophone()
{
    QPointer<MeetingDetector> self(this);
    // Copied before the wait, because the filter below runs even if the detector is gone by then.
    const qint64 ownProcessId = m_ownProcessId;
    QList<RecordingStream> streams;
    try {
        QCoro::Task<QList<RecordingStream>> listing = m_server.recordingStreams();
        streams = co_await std::move(listing);
    } catch (const SoundServerError &failure) {
        // Said once, so that a prompt that never shows has a reason in the log.
        if (self && !std::exchange(self->m_failureSaid, true))
            logLine(QStringLiteral("MeetingDetector"),
                    QStringLiteral("calls are not noticed while the sound server cannot list its recordings: ")
                        + failure.text());
        // The empty set lets the poll finish as usual, so onCallApps still hears of it.
        co_return QSet<QString>();
    }
    QSet<QString> names;
    for (const RecordingStream &stream : streams) {
        // A monitor hears what is played, not a microphone; this program's own recordings are not calls.
        if (stream.fromMonitor || (stream.processId != 0 && stream.processId == ownProcessId))
            continue;
        if (const std::optional<QString> name = callAppOf(stream))
            names.insert(*name);
    }
    co_return names;
}

} // namespace corvella
