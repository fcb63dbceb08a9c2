#pragma once

#include "http/chunked_decoder.h"
#include "http/http_limits.h"
#include "http/http_types.h"

#include <QObject>
#include <QPointer>
#include <QElapsedTimer>
#include <QTcpSocket>
#include <QTimer>

#include <memory>
#include <optional>

namespace corvella::backend {

class ConnectionSlot;
class HttpServer;

// One client connection: parses requests one at a time and writes their answers.
class HttpConnection : public QObject
{
    Q_OBJECT
public:
    HttpConnection(QTcpSocket *socket, ConnectionSlot *slot, HttpServer *server);
    ~HttpConnection() override;

    void writeReply(const HttpReply &reply);
    void writeStreamHead(int status, const QList<QPair<QByteArray, QByteArray>> &headers);
    void writeStreamChunk(const QByteArray &bytes);
    void writeStreamEnd();
    void abort();
    bool isOpen() const;

private:
    void onReadyRead();
    bool tryHandOverWebSocket();
    bool parseHead(const QByteArray &head);
    bool readBody();
    void dispatch();
    void finishRequest();
    void fail(int status, const QByteArray &message);
    // Keeps the budget's count of request bytes held in step with this connection's buffers.
    void updateHeldBytes();
    void onTimeout();
    // Whether the connection stays open after this answer: asked for, and within its client's share of idle ones.
    bool keepsAlive();

    QPointer<QTcpSocket> m_socket;
    QPointer<ConnectionSlot> m_slot;
    HttpServer *m_server;
    QByteArray m_buffer;
    HttpRequest m_request;
    bool m_haveHead = false;
    // A streamed reply's head went out and its last chunk has not.
    bool m_streamHeadSent = false;
    bool m_busy = false;
    bool m_keepAlive = true;
    qint64 m_contentLength = 0;
    std::optional<ChunkedDecoder> m_chunks;
    qint64 m_heldBytes = 0;
    qint64 m_dispatchedBodyBytes = 0;
    std::shared_ptr<HttpBudget> m_budget;
    QTimer m_timer;
    // Since the first byte of the request being read.
    QElapsedTimer m_requestStarted;
};

} // namespace corvella::backend
