/*
 * Watches one job at a time and turns channel updates and timer ticks into signals. Channel
 * trouble arms the one-shot recovery timer, and a later successful subscription disarms it. The
 * channel's callbacks check that their channel is still the current one, so late news from a
 * replaced channel is ignored.
 */
#include "domain/transcription/jobs/transcription_job_follower.h"

#include "backend_client/backend_client.h"

namespace corvella {

TranscriptionJobFollower::TranscriptionJobFollower(BackendClient &client, JobFollowTiming timing, QObject *parent)
    : QObject(parent)
    , m_client(&client)
    , m_timing(timing)
{
    m_poll.setInterval(m_timing.poll);
    m_recovery.setSingleShot(true);
    m_recovery.setInterval(m_timing.recovery);
    connect(&m_poll, &QTimer::timeout, this, [this] { emit pollDue(m_jobId); });
    connect(&m_recovery, &QTimer::timeout, this, [this] { emit recoveryDue(m_jobId); });
}

TranscriptionJobFollower::~TranscriptionJobFollower()
{
    stop();
}

void TranscriptionJobFollower::follow(const QString &jobId)
{
    // The id is left in place by stop(), so jobId() still names the last job after following has
    // ended.
    stop();
    if (!m_client)
        return;
    m_jobId = jobId;
    RealtimeChannel *channel = m_client->channel(m_timing.channelPrefix + jobId);
    m_channel = channel;
    // The callbacks are held by the channel and may run after this object is gone, hence the
    // guarded pointer.
    QPointer<TranscriptionJobFollower> self(this);
    PostgresChangeFilter filter;
    filter.event = QStringLiteral("UPDATE");
    filter.table = QStringLiteral("transcription_jobs");
    filter.filter = QStringLiteral("id=eq.") + jobId;
    channel->onPostgresChanges(filter, [self, channel](const PostgresChangePayload &change) {
        if (self && self->m_channel == channel)
            emit self->rowUpdated(change.newRecord);
    });
    channel->subscribe([self, channel](RealtimeSubscribeStatus status, const QString &) {
        if (!self || self->m_channel != channel)
            return;
        switch (status) {
        case RealtimeSubscribeStatus::channelError:
        case RealtimeSubscribeStatus::timedOut:
            // Starting a running timer restarts it, so repeated errors push the one recovery back
            // instead of queueing several.
            self->m_recovery.start();
            break;
        case RealtimeSubscribeStatus::subscribed:
            self->m_recovery.stop();
            break;
        case RealtimeSubscribeStatus::closed:
            break;
        }
    });
    if (m_timing.poll.count() > 0)
        m_poll.start();
}

void TranscriptionJobFollower::stop()
{
    m_poll.stop();
    m_recovery.stop();
    dropChannel();
}

void TranscriptionJobFollower::dropChannel()
{
    // Cleared before the removal, so a status reported while the channel closes no longer matches
    // and cannot start the recovery timer again.
    RealtimeChannel *channel = m_channel;
    m_channel = nullptr;
    if (channel && m_client)
        m_client->removeChannel(channel);
}

} // namespace corvella
