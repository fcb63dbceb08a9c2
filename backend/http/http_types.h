#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QJsonValue>
#include <QList>
#include <QPair>
#include <QString>

#include <functional>
#include <memory>

namespace corvella::backend {

// One parsed HTTP request. Header names are lower-cased; query items are percent-decoded in order.
struct HttpRequest {
    QByteArray method;
    QString path;
    QByteArray rawQuery;
    QList<QPair<QString, QString>> query;
    QList<QPair<QByteArray, QByteArray>> headers;
    QByteArray body;
    // The address the request came from: what the limits kept for each client go by.
    QHostAddress clientAddress;

    QByteArray header(const QByteArray &lowerName) const;
    QString queryValue(const QString &key) const;
    bool hasQuery(const QString &key) const;
};

// A complete reply.
struct HttpReply {
    int status = 200;
    QList<QPair<QByteArray, QByteArray>> headers;
    QByteArray body;

    static HttpReply json(int status, const QJsonValue &value);
    static HttpReply empty(int status);
    HttpReply &withHeader(const QByteArray &name, const QByteArray &value);
    QByteArray header(const QByteArray &lowerName) const;
};

QByteArray reasonPhrase(int status);

// The answering side of one request. Handlers either send one reply or open a chunked stream; the test
// hooks may turn the answer into a dropped connection. Safe to use after the peer went away.
class Exchange
{
public:
    virtual ~Exchange() = default;
    virtual void reply(const HttpReply &reply) = 0;
    virtual void startStream(int status, const QList<QPair<QByteArray, QByteArray>> &headers) = 0;
    virtual void writeChunk(const QByteArray &bytes) = 0;
    virtual void endStream() = 0;
    // Closes the connection without an answer.
    virtual void drop() = 0;
    virtual bool isOpen() const = 0;
};
using ExchangePtr = std::shared_ptr<Exchange>;

using Handler = std::function<void(const HttpRequest &, ExchangePtr)>;

} // namespace corvella::backend
