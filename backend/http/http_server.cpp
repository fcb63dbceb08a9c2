#include "http/http_server.h"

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
    // Counted until the socket is gone, also after a WebSocket upgrade has taken it over.
    std::shared_ptr<HttpBudget> budget = m_budget;
    ++budget->connections;
    connect(socket, &QObject::destroyed, this, [budget] { --budget->connections; });
    connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    if (budget->connections > budget->limits.maxConnections) {
        // Refused at once and plainly, rather than left waiting or accepted until no file can be opened.
        socket->write("HTTP/1.1 503 Service Unavailable\r\nContent-Type: application/json\r\nRetry-After: 1\r\n"
                      "Content-Length: 34\r\nConnection: close\r\n\r\n{\"message\":\"too many connections\"}");
        socket->disconnectFromHost();
        return;
    }
    new HttpConnection(socket, this);
}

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
