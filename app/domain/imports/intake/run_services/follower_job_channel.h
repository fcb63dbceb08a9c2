#pragma once

#include "domain/imports/run/import_job_channel.h"
#include "domain/transcription/jobs/transcription_job_follower.h"

namespace corvella {

class BackendClient;

// The job's channel is "import-job-<id>"; there is no periodic poll: a lost update is read back after a
// channel error, and when the app returns to the foreground.
class FollowerJobChannel : public ImportJobChannel
{
public:
    explicit FollowerJobChannel(BackendClient &client);

    void follow(const QString &jobId) override;
    void stop() override;

private:
    TranscriptionJobFollower m_follower;
};

} // namespace corvella
