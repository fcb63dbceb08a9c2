/*
 * Lets a TranscriptionJobFollower do the following of a job and passes its signals on as the
 * channel's own.
 */
#include "domain/imports/intake/run_services/follower_job_channel.h"

namespace corvella {

// The zero interval stands for no periodic poll.
FollowerJobChannel::FollowerJobChannel(BackendClient &client)
    : m_follower(client, JobFollowTiming{.poll = std::chrono::milliseconds(0), .channelPrefix = QStringLiteral("import-job-")})
{
    // Signal to signal, so listeners need only know ImportJobChannel.
    connect(&m_follower, &TranscriptionJobFollower::rowUpdated, this, &ImportJobChannel::rowUpdated);
    connect(&m_follower, &TranscriptionJobFollower::recoveryDue, this, &ImportJobChannel::recoveryDue);
}

void FollowerJobChannel::follow(const QString &jobId)
{
    m_follower.follow(jobId);
}

void FollowerJobChannel::stop()
{
    m_follower.stop();
}

} // namespace corvella
