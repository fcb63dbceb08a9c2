// The backend client's reading of replies: REST and storage error bodies, server-function bodies by content
// type, the Content-Type header itself, and auth sessions. The first byte chooses the reader, the next two
// the status, the rest is the body.

#include "backend_client/backend_errors.h"
#include "backend_client/functions_client.h"
#include "backend_client/session.h"
#include "fuzz_support.h"

#include <QJsonDocument>

using namespace corvella;

namespace {

void readSession(const QByteArray &body)
{
    const QJsonObject json = QJsonDocument::fromJson(body).object();
    const qint64 now = 1'800'000'000;
    const std::optional<Session> session = Session::fromJson(json, now);
    User::fromJson(json.value(QStringLiteral("user")).toObject());
    if (!session)
        return;
    session->expiresWithin(now, 60);
    // A stored session reads back as it was written.
    const std::optional<Session> stored = Session::fromJson(session->toJson(), now + 3600);
    fuzz::require(stored.has_value(), "a written session reads back");
    fuzz::require(stored->accessToken == session->accessToken && stored->refreshToken == session->refreshToken
                      && stored->expiresAt == session->expiresAt && stored->user.id == session->user.id,
                  "a written session reads back the same");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 3)
        return 0;
    const int status = (data[1] << 8 | data[2]) % 600;
    const QByteArray body = fuzz::bytes(data + 3, size - 3);
    static const QString types[] = {QStringLiteral("application/json"), QStringLiteral("application/octet-stream"),
                                    QStringLiteral("text/plain"), QStringLiteral("text/event-stream")};
    switch (data[0] % 5) {
    case 0: {
        const PostgrestError error = PostgrestError::fromReply(status, body);
        fuzz::require(error.status() == status, "the status is kept");
        break;
    }
    case 1:
        StorageError::fromReply(status, body);
        break;
    case 2:
        decodeFunctionBody(types[status % 4], body);
        break;
    case 3:
        FunctionsClient::contentTypeOf(body);
        break;
    default:
        readSession(body);
        break;
    }
    return 0;
}
