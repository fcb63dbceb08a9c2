#pragma once

#include "backend_client/realtime_client.h"

#include <QJsonObject>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>

#include <chrono>

namespace corvella {

class BackendClient;

// How often a followed job is read between realtime updates, and how long after a channel error or time-out
// it is read once before subscribing again.
struct JobFollowTiming
{
    // Zero: no periodic poll; the job is read only on a recovery.
    std::chrono::milliseconds poll{15000};
    std::chrono::milliseconds recovery{3000};
    // The channel's name is this followed by the job id.
    QString channelPrefix = QStringLiteral("vm-retry-job-");
};

// Follows one server job: its row's updates through a realtime channel named after the job, a periodic
// poll, and a one-shot recovery after the channel fails. It only tells: what to do with a row, a poll or a
// recovery is its owner's. follow() always drops the previous channel and timers first, so at most one
// channel and one poll timer exist; stop() drops them all, as does destruction.
class TranscriptionJobFollower : public QObject
{
    Q_OBJECT
public:
    TranscriptionJobFollower(BackendClient &client, JobFollowTiming timing, QObject *parent = nullptr);
    ~TranscriptionJobFollower() override;

    void follow(const QString &jobId);
    void stop();

    QString jobId() const { return m_jobId; }
    bool isFollowing() const { return m_channel != nullptr; }
    bool recoveryPending() const { return m_recovery.isActive(); }

signals:
    // The new row of an UPDATE of the followed job.
    void rowUpdated(const QJsonObject &row);
    // The poll timer fired.
    void pollDue(const QString &jobId);
    // The recovery timer fired after a channel error or time-out.
    void recoveryDue(const QString &jobId);

private:
    void dropChannel();

    QPointer<BackendClient> m_client;
    JobFollowTiming m_timing;
    QString m_jobId;
    QPointer<RealtimeChannel> m_channel;
    QTimer m_poll;
    QTimer m_recovery;
};

} // namespace corvella
