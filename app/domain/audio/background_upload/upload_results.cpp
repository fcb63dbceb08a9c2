/*
 * Sorts the server's answer to an upload into one of three outcomes, judges whether a token lasts
 * long enough to start with, and puts a failed upload into one line of text. The functions keep no
 * state. The exception builds its text once, in its constructor, and text() reads it back from
 * what().
 */
#include "domain/audio/background_upload/upload_results.h"

namespace corvella {

namespace {

constexpr qint64 kTokenMarginSeconds = 600;

bool containsAny(const QString &text, std::initializer_list<const char *> fragments)
{
    for (const char *fragment : fragments) {
        if (text.contains(QLatin1String(fragment)))
            return true;
    }
    return false;
}

QString describe(const QString &code, const std::optional<QString> &task, std::optional<int> http,
                 std::optional<UploadResultKind> kind)
{
    QString text = QStringLiteral("BackgroundUploadException(") + code;
    if (task)
        text += QStringLiteral(", task=") + *task;
    if (http)
        text += QStringLiteral(", http=") + QString::number(*http);
    if (kind)
        text += QStringLiteral(", kind=") + uploadResultKindName(*kind);
    return text + QLatin1Char(')');
}

} // namespace

QString uploadResultKindName(UploadResultKind kind)
{
    switch (kind) {
    case UploadResultKind::success: return QStringLiteral("success");
    case UploadResultKind::authExpired: return QStringLiteral("authExpired");
    case UploadResultKind::failure: return QStringLiteral("failure");
    }
    return {};
}

UploadResultKind classifyUploadResult(const QString &text, bool complete, std::optional<int> statusCode)
{
    // An empty status code never equals 409, so an upload without an HTTP answer goes on to the
    // text checks.
    if (complete || statusCode == 409)
        return UploadResultKind::success;
    const QString lower = text.toLower();
    // Tested before the 401 and 403 codes: a 403 whose body says "already exists" is a success,
    // not a rejected token.
    if (containsAny(lower, {"\"duplicate\"", "already exists", "23505"}))
        return UploadResultKind::success;
    if (statusCode == 401 || statusCode == 403)
        return UploadResultKind::authExpired;
    if (containsAny(lower, {"err_jwt_expired", "jwt expired", "exp claim", "invalidjwt", "token is expired", "\"exp\" claim"}))
        return UploadResultKind::authExpired;
    return UploadResultKind::failure;
}

bool uploadTokenNeedsRefresh(std::optional<qint64> expiresAt, const QDateTime &now)
{
    if (!expiresAt)
        return true;
    const QDateTime expiry = QDateTime::fromSecsSinceEpoch(*expiresAt, Qt::UTC);
    // With now at 1000 s, an expiry of 1600 still asks for a refresh and 1601 does not.
    return !(expiry > now.toUTC().addSecs(kTokenMarginSeconds));
}

// The base is initialized before the members, so describe() reads the arguments before they are
// moved from.
BackgroundUploadException::BackgroundUploadException(QString code, std::optional<QString> task, std::optional<int> http,
                                                     std::optional<UploadResultKind> kind)
    : std::runtime_error(describe(code, task, http, kind).toStdString())
    , m_code(std::move(code))
    , m_task(std::move(task))
    , m_http(http)
    , m_kind(kind)
{
}

QString BackgroundUploadException::text() const
{
    return QString::fromStdString(what());
}

} // namespace corvella
