/*
 * Accepts TCP connections and counts each in the shared budget through a ConnectionSlot before
 * reading from it. A connection over its limits is answered 503 here and closed; otherwise an
 * HttpConnection parses its requests and calls the handler, path predicate and user resolver kept
 * here. Upgraded sockets come back from the WebSocket server and leave through webSocketConnected.
 */
#include "http/http_server.h"

#include "http/connection_slot.h"
#include "http/http_connection.h"

#include <QTcpServer>
#include <QWebSocket>
#include <QWebSocketServer>

namespace corvella::backend {

HttpServer::HttpServer(QObject *parent)
    : QObject(parent),
      m_server(new QTcpServer(this)),
      m_webSockets(new QWebSocketServer(QStringLiteral("corvella-backend"), QWebSocketServer::NonSecureMode, this))
{
    // One signal may stand for several waiting connections, so the queue is emptied each time.
    connect(m_server, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket *socket = m_server->nextPendingConnection())
            accept(socket);
    });
    connect(m_webSockets, &QWebSocketServer::newConnection, this, [this] {
        while (QWebSocket *socket = m_webSockets->nextPendingConnection())
            emit webSocketConnected(socket);
    });
}

HttpServer::~HttpServer() = default;

void HttpServer::accept(QTcpSocket *socket)
{
    auto *slot = new ConnectionSlot(socket, m_budget);
    // A refused socket gets no HttpConnection to arrange its deletion, so it is arranged here; the
    // slot, its child, goes with it.
    connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    if (const std::optional<QByteArray> refusal = slot->refusal()) {
        // Refused at once and plainly, rather than left waiting or accepted until no file can be opened.
        const QByteArray body = "{\"message\":\"" + *refusal + "\"}";
        socket->write("HTTP/1.1 503 Service Unavailable\r\nContent-Type: application/json\r\nRetry-After: 1\r\n"
                      "Content-Length: " + QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body);
        // Closes only once the bytes written above have gone out.
        socket->disconnectFromHost();
        return;
    }
    new HttpConnection(socket, slot, this);
}

// With port 0 the system picks a free port, which port() then reports.
bool HttpServer::listen(const QHostAddress &address, quint16 port)
{
    return m_server->listen(address, port);
}

quint16 HttpServer::port() const
{
    return m_server->serverPort();
}

void HttpServer::setHandler(Handler handler)
{
    m_handler = std::move(handler);
}

void HttpServer::setWebSocketPaths(std::function<bool(const QString &)> accepts)
{
    m_webSocketPaths = std::move(accepts);
}

} // namespace corvella::backend
