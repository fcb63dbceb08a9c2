#pragma once

#include "backend_client/backend_http.h"
#include "backend_client/utf8_chunker.h"

#include <QJsonValue>
#include <QObject>
#include <QPointer>

#include <QCoroTask>

#include <deque>
#include <memory>
#include <optional>
#include <variant>

namespace corvella {

// The live body of a text/event-stream reply. Each piece ends on a UTF-8 character boundary.
class FunctionByteStream : public QObject
{
    Q_OBJECT
public:
    explicit FunctionByteStream(QNetworkReply *reply, QObject *parent = nullptr);
    ~FunctionByteStream() override;

    // The next piece, or nothing at the end. A connection lost mid-stream fails with RetryableFetchError.
    QCoro::Task<std::optional<QByteArray>> next();
    // Stops reading; the server sees the connection close.
    void cancel();
    bool atEnd() const { return m_ended && m_pieces.empty(); }

signals:
    // Emitted for every new piece and at the end, for those who listen instead of calling next().
    void piece(const QByteArray &bytes);
    void ended();
    void changed();
    // Internal: wakes the reader waiting in next(); emitted once per wait.
    void readyForNext();

private:
    void onReadyRead();
    void onFinished();
    void wakeReader();

    QPointer<QNetworkReply> m_reply;
    Utf8Chunker m_chunker;
    std::deque<QByteArray> m_pieces;
    bool m_ended = false;
    bool m_readerWaiting = false;
    std::optional<QString> m_error;
};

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
