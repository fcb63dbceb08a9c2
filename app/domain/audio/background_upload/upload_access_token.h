#pragma once

#include "background_transfer/upload_task.h"
#include "domain/audio/background_upload/upload_session_source.h"

#include <QDateTime>
#include <QString>

#include <QCoroTask>

#include <functional>
#include <optional>

namespace corvella {

// The access token an upload attempt carries: the session's, refreshed first when it expires within 600 s.
// No failure reaches the caller: a refresh that fails is logged under "[BgUpload]" and gives no token.
class UploadAccessToken
{
public:
    using Clock = std::function<QDateTime()>;

    // The session source is not owned and must outlive the token.
    UploadAccessToken(UploadSessionSource &sessions, Clock now);

    std::optional<Session> currentSession() const { return m_sessions.currentSession(); }
    // The wall clock of the uploads (UTC).
    QDateTime now() const;

    // None signed out or when the refresh gave nothing; force refreshes whatever the expiry.
    QCoro::Task<std::optional<QString>> fresh(bool force = false);
    // The headers of one attempt of an upload task: the bearer token for a task of the uploads' group, none
    // without a usable session, and none added for another group's task.
    QCoro::Task<std::optional<HeaderList>> attemptHeaders(UploadTask task);

private:
    UploadSessionSource &m_sessions;
    Clock m_now;
};

} // namespace corvella
