#pragma once

#include "host/platform/sound_server.h"

#include <QList>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <QCoro/QCoroTask>

#include <functional>
#include <optional>

namespace corvella {

// One known call application: the bundle identifier prefix it has on the Mac, the name every set and setting
// uses for it, and the identifiers its sound clients give here (process binary, application id or name).
struct CallApp
{
    QString prefix;
    QString name;
    QStringList clientIds;
};

// Notices call applications that start recording from a microphone, so that a call can be recorded, and tells
// after every poll which of them are in a call, so that a recording of a call can stop when the call ends.
// What records is asked of the sound server, once a poll; its failures count as nothing in use.
class MeetingDetector : public QObject
{
    Q_OBJECT
public:
    static constexpr int kPollMs = 2000;

    // The known call applications, searched in this order; several rows may share a name.
    static const QList<CallApp> &callApps();
    // The names of the table without repeats, in the order of their first row.
    static QStringList callAppNames();
    // The first row whose client identifiers hold the stream's binary, id or name.
    static std::optional<QString> callAppOf(const RecordingStream &stream);

    // The server is not owned; streams of the process `ownProcessId` never count.
    MeetingDetector(SoundServer &server, qint64 ownProcessId, QObject *parent = nullptr);

    // Called once for each call application that newly starts recording, in text order within a poll.
    std::function<void(const QString &name)> onMeetingStarted;
    // Called after every poll with the call applications in use, an empty set too.
    std::function<void(const QSet<QString> &names)> onCallApps;

    // Takes what is in use now as already known (an application in a call at start is not reported until it
    // has left it), then polls every kPollMs.
    QCoro::Task<> start();
    // The time between polls, kPollMs unless set; a test over a real sound server polls more often to spend
    // less of its time waiting for the next look.
    void setPollIntervalMs(int ms) { m_timer.setInterval(ms); }
    int pollIntervalMs() const { return m_timer.interval(); }
    QCoro::Task<> poll();
    // The names of the call applications recording from a microphone now.
    QCoro::Task<QSet<QString>> callAppsUsingMicrophone();

    // Seeded and polling.
    bool running() const { return m_timer.isActive(); }
    // Found by the latest poll.
    QSet<QString> current() const { return m_current; }
    // Already reported; compared with each new poll.
    QSet<QString> active() const { return m_active; }

private:
    // One look at what is in use; nothing when the detector went meanwhile.
    QCoro::Task<std::optional<QSet<QString>>> look();
    void tick();

    SoundServer &m_server;
    qint64 m_ownProcessId;
    QSet<QString> m_current;
    QTimer m_timer;
    QSet<QString> m_active;
    bool m_polling = false;
    bool m_failureSaid = false;
};

} // namespace corvella
