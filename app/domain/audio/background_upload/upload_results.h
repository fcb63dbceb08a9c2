#pragma once

#include "domain/audio/upload_queue/upload_job.h"

#include <QDateTime>
#include <QMetaType>
#include <QString>

#include <optional>
#include <stdexcept>

namespace corvella {

enum class UploadResultKind { success, authExpired, failure };

QString uploadResultKindName(UploadResultKind kind);

// What the server's answer to an upload means. A final status of complete is a success whatever else came;
// 409 and the "already stored" texts are too (the object is there); 401, 403 and the expired-token texts mean
// the token was rejected; anything else is a failure. text is the reply body and the failure's description.
UploadResultKind classifyUploadResult(const QString &text, bool complete, std::optional<int> statusCode);

// Whether an access token expiring at expiresAt (seconds since the epoch; none: unknown) must be refreshed
// before an upload: unless it outlives now by more than 600 seconds.
bool uploadTokenNeedsRefresh(std::optional<qint64> expiresAt, const QDateTime &now);

// One finished voice-memo upload, as broadcast to the save pipeline and the self-heal pass.
struct UploadOutcome
{
    QString noteId;
    UploadKind kind = UploadKind::voiceMemo;
    bool success = false;

    bool operator==(const UploadOutcome &) const = default;
};

// Why an import upload did not land. Codes: "transfer_failed", "no_token", "enqueue_rejected", "enqueue_threw".
class BackgroundUploadException : public std::runtime_error
{
public:
    explicit BackgroundUploadException(QString code, std::optional<QString> task = std::nullopt,
                                       std::optional<int> http = std::nullopt,
                                       std::optional<UploadResultKind> kind = std::nullopt);

    const QString &code() const { return m_code; }
    // The name of the transfer task's final status.
    const std::optional<QString> &task() const { return m_task; }
    const std::optional<int> &http() const { return m_http; }
    const std::optional<UploadResultKind> &kind() const { return m_kind; }

    // "BackgroundUploadException(<code>[, task=…][, http=…][, kind=…])"
    QString text() const;

private:
    QString m_code;
    std::optional<QString> m_task;
    std::optional<int> m_http;
    std::optional<UploadResultKind> m_kind;
};

} // namespace corvella

Q_DECLARE_METATYPE(corvella::UploadOutcome)
