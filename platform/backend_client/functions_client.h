#pragma once

#include "backend_client/backend_http.h"
#include "backend_client/function_byte_stream.h"

#include <QJsonValue>
#include <QObject>
#include <QPointer>

#include <QCoroTask>

#include <memory>
#include <optional>
#include <variant>

namespace corvella {

using FunctionData = std::variant<QJsonValue, QByteArray, QString, std::shared_ptr<FunctionByteStream>>;

struct FunctionResponse
{
    int status = 0;
    QString contentType;
    // JSON value for application/json, bytes for application/octet-stream, the live stream for
    // text/event-stream, text for anything else; the bytes as they arrived when rawBody was asked for.
    FunctionData data;

    bool isJson() const { return std::holds_alternative<QJsonValue>(data); }
    QJsonValue json() const { return isJson() ? std::get<QJsonValue>(data) : QJsonValue(); }
};

struct FunctionInvokeOptions
{
    std::optional<QJsonValue> body;
    HeaderList headers;
    QByteArray method = "POST";
    QList<std::pair<QString, QString>> query;
    QPointer<CancelToken> cancel;
    // Hands back a successful reply's body as the bytes that arrived, whatever its content type, for callers
    // that must see exactly how the JSON was written (5 against 5.0). Failures are decoded as usual.
    bool rawBody = false;
};

// A reply's body decoded by its content type: JSON (scalars too) for application/json, falling back to the
// text when it does not parse; bytes for application/octet-stream; text for anything else.
FunctionData decodeFunctionBody(const QString &type, const QByteArray &body);

// Calls the backend's server functions at <backend>/functions/v1/<name>.
class FunctionsClient
{
public:
    explicit FunctionsClient(std::shared_ptr<BackendHttp> http);

    // Succeeds for a 2xx reply without "x-relay-error: true"; every other reply fails with a FunctionError
    // carrying status, decoded body and reason phrase; no reply at all with status 0.
    QCoro::Task<FunctionResponse> invoke(QString name, FunctionInvokeOptions options = {}) const;

    // The reply's content type: before the first ";", trimmed and lower-cased; "text/plain" when missing.
    static QString contentTypeOf(const QByteArray &header);

private:
    std::shared_ptr<BackendHttp> m_http;
};

} // namespace corvella
