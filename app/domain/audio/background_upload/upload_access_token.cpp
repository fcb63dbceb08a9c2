/*
 * Decides which bearer token an upload attempt carries. attemptHeaders asks fresh, which reads the
 * session anew on each call and keeps no copy of the token, so a sign-out or a new session counts
 * from the next attempt on.
 */
#include "domain/audio/background_upload/upload_access_token.h"

#include "core/errors/error_helpers.h"
#include "domain/audio/background_upload/upload_results.h"
#include "domain/audio/background_upload/upload_tasks.h"
#include "logging/log.h"

namespace corvella {

namespace {

const QString kTag = QStringLiteral("BgUpload");

} // namespace

UploadAccessToken::UploadAccessToken(UploadSessionSource &sessions, Clock now)
    : m_sessions(sessions)
    , m_now(std::move(now))
{
}

QDateTime UploadAccessToken::now() const
{
    return m_now ? m_now() : QDateTime::currentDateTimeUtc();
}

QCoro::Task<std::optional<QString>> UploadAccessToken::fresh(bool force)
{
    const std::optional<Session> session = m_sessions.currentSession();
    if (!session)
        co_return std::nullopt;
    // A token with 3600 s left is used as it is; one with 300 s left is refreshed first.
    if (!force && !uploadTokenNeedsRefresh(session->expiresAt, now()))
        co_return session->accessToken;
    try {
        auto refreshing = m_sessions.refreshSession();
        const std::optional<Session> refreshed = co_await std::move(refreshing);
        if (!refreshed)
            co_return std::nullopt;
        co_return refreshed->accessToken;
    } catch (...) {
        logLine(kTag, QStringLiteral("token refresh failed: ") + safeErrorText(std::current_exception()));
        co_return std::nullopt;
    }
}

QCoro::Task<std::optional<HeaderList>> UploadAccessToken::attemptHeaders(UploadTask task)
{
    // An empty list and no list differ: the first adds no header to a foreign task, the second
    // says that no usable session exists.
    if (task.group != QLatin1String(kUploadGroup))
        co_return HeaderList{};
    auto asking = fresh();
    const std::optional<QString> token = co_await std::move(asking);
    if (!token) {
        logLine(kTag, QStringLiteral("no usable session for an attempt of %1").arg(task.taskId));
        co_return std::nullopt;
    }
    co_return HeaderList{{"Authorization", "Bearer " + token->toUtf8()}};
}

} // namespace corvella
