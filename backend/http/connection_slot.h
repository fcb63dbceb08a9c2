#pragma once

#include "http/http_limits.h"

#include <QByteArray>
#include <QHostAddress>
#include <QObject>

#include <memory>
#include <optional>

class QTcpSocket;

namespace corvella::backend {

// One connection's place in the shared budget, from its accept until its socket closes, whoever holds the
// socket by then (a WebSocket takes it over after its upgrade). The connection counts for the server and in
// its client's share, as idle (waiting for a request or still receiving one), busy with a request, or a
// WebSocket.
class ConnectionSlot : public QObject
{
    Q_OBJECT
public:
    enum class Use { Idle, Busy, WebSocket };

    // Counts the socket's connection as idle. The slot lives as a child of the socket and gives its place back
    // when the socket disconnects or is destroyed, whichever comes first.
    ConnectionSlot(QTcpSocket *socket, std::shared_ptr<HttpBudget> budget);
    ~ConnectionSlot() override;

    // Why the connection may not stay open, none when it may.
    std::optional<QByteArray> refusal() const;
    // Whether the client's share leaves room for this connection to take up the use.
    bool hasRoomFor(Use use) const;
    void setUse(Use use);
    // Counts the connection for the user of its latest request (empty for none) instead of the one before;
    // false, leaving the count as it was, when that user already holds their share of connections.
    bool carriesUser(const QString &userId);

private:
    void count(Use use, int change);
    void forgetUser();
    void release();

    std::shared_ptr<HttpBudget> m_budget;
    QHostAddress m_client;
    Use m_use = Use::Idle;
    QString m_user;
    bool m_counted = false;
};

} // namespace corvella::backend
