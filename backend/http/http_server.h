#pragma once

#include "http/http_limits.h"
#include "http/request_user_resolver.h"
#include "http/http_types.h"

#include <QHostAddress>
#include <QObject>

#include <memory>

class QTcpServer;
class QTcpSocket;
class QWebSocket;
class QWebSocketServer;

namespace corvella::backend {

// A small HTTP/1.1 server on QTcpServer. It owns each connection so that a request can be answered late,
// streamed in chunks or dropped on purpose, and it hands WebSocket upgrades to a QWebSocketServer before
// reading the handshake.
class HttpServer : public QObject
{
    Q_OBJECT
public:
    explicit HttpServer(QObject *parent = nullptr);
    ~HttpServer() override;

    bool listen(const QHostAddress &address, quint16 port);
    quint16 port() const;

    void setHandler(Handler handler);
    // Requests whose path the predicate accepts may upgrade to a WebSocket; the socket is delivered to
    // webSocketConnected with its request URL.
    void setWebSocketPaths(std::function<bool(const QString &path)> accepts);

    qint64 maxBodyBytes() const { return m_maxBodyBytes; }
    void setMaxBodyBytes(qint64 bytes) { m_maxBodyBytes = bytes; }

    // Servers of one process share one budget, so that the caps hold for the process as a whole.
    void setBudget(std::shared_ptr<HttpBudget> budget) { m_budget = std::move(budget); }
    HttpBudget &budget() const { return *m_budget; }
    // Tells whose requests a connection carries, for each user's share of the connections; none counts no user.
    void setUserResolver(const RequestUserResolver *resolver) { m_userResolver = resolver; }

signals:
    void webSocketConnected(QWebSocket *socket);

private:
    friend class HttpConnection;
    void accept(QTcpSocket *socket);

    QTcpServer *m_server = nullptr;
    QWebSocketServer *m_webSockets = nullptr;
    Handler m_handler;
    std::function<bool(const QString &)> m_webSocketPaths;
    qint64 m_maxBodyBytes = 256LL * 1024 * 1024;
    std::shared_ptr<HttpBudget> m_budget = std::make_shared<HttpBudget>();
    const RequestUserResolver *m_userResolver = nullptr;
};

} // namespace corvella::backend
