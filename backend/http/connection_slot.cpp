/*
 * Counts one socket's connection against a budget shared by all slots: in total, per client
 * address and per user. The constructor counts the connection before any limit is checked, so
 * refusal() is asked afterwards and allows a count equal to its limit. hasRoomFor and carriesUser
 * ask about a place not yet taken, so for them a count at the limit is full. release() gives
 * everything back once, on disconnect or destruction, whichever comes first.
 */
#include "http/connection_slot.h"

#include <QTcpSocket>

namespace corvella::backend {

// The address is kept because the socket forgets its peer once it disconnects, and release() needs
// the same key to find the client's counts.
ConnectionSlot::ConnectionSlot(QTcpSocket *socket, std::shared_ptr<HttpBudget> budget)
    : QObject(socket), m_budget(std::move(budget)), m_client(socket->peerAddress())
{
    ++m_budget->connections;
    ++m_budget->clients[m_client].connections;
    m_counted = true;
    count(Use::Idle, +1);
    // The connection is over once its socket is, even while the object lives on with whoever took it over.
    connect(socket, &QTcpSocket::disconnected, this, &ConnectionSlot::release);
}

ConnectionSlot::~ConnectionSlot()
{
    release();
}

std::optional<QByteArray> ConnectionSlot::refusal() const
{
    const HttpLimits &limits = m_budget->limits;
    // value() gives a copy and adds no entry to the map. With a limit of 4, the fifth connection
    // is already counted as 5 and is refused.
    const ClientShare share = m_budget->clients.value(m_client);
    if (m_budget->connections > limits.maxConnections)
        return QByteArrayLiteral("too many connections");
    if (share.connections > limits.maxConnectionsPerClient)
        return QByteArrayLiteral("too many connections from this client");
    if (m_use == Use::Idle && share.idle > limits.maxIdlePerClient)
        return QByteArrayLiteral("too many idle connections from this client");
    return std::nullopt;
}

bool ConnectionSlot::hasRoomFor(Use use) const
{
    // Keeping the current use takes no new place, and Busy has no limit of its own.
    if (use == m_use || use == Use::Busy)
        return true;
    const ClientShare share = m_budget->clients.value(m_client);
    return use == Use::Idle ? share.idle < m_budget->limits.maxIdlePerClient
                            : share.webSockets < m_budget->limits.maxWebSocketsPerClient;
}

void ConnectionSlot::setUse(Use use)
{
    // This does not check limits; callers that must respect them ask hasRoomFor first.
    if (!m_counted || use == m_use)
        return;
    count(m_use, -1);
    m_use = use;
    count(m_use, +1);
}

bool ConnectionSlot::carriesUser(const QString &userId)
{
    if (!m_counted || userId == m_user)
        return true;
    // On refusal the slot keeps the user it had, since nothing has changed yet. An empty id just
    // drops the current user.
    if (!userId.isEmpty() && m_budget->userConnections.value(userId) >= m_budget->limits.maxConnectionsPerUser)
        return false;
    forgetUser();
    m_user = userId;
    if (!m_user.isEmpty())
        ++m_budget->userConnections[m_user];
    return true;
}

void ConnectionSlot::forgetUser()
{
    if (m_user.isEmpty())
        return;
    const auto held = m_budget->userConnections.find(m_user);
    // Entries are erased at zero, so the map does not grow with users who have left.
    if (held != m_budget->userConnections.end() && --*held <= 0)
        m_budget->userConnections.erase(held);
    m_user.clear();
}

void ConnectionSlot::count(Use use, int change)
{
    ClientShare &share = m_budget->clients[m_client];
    if (use == Use::Idle)
        share.idle += change;
    else if (use == Use::WebSocket)
        share.webSockets += change;
}

void ConnectionSlot::release()
{
    if (!m_counted)
        return;
    // From here on setUse and carriesUser leave the budget alone, and a second release does
    // nothing.
    m_counted = false;
    // Must come before the client's entry is erased below, because count() uses operator[] and
    // would create it again.
    count(m_use, -1);
    forgetUser();
    --m_budget->connections;
    const auto share = m_budget->clients.find(m_client);
    if (share != m_budget->clients.end() && --share->connections <= 0)
        m_budget->clients.erase(share);
}

} // namespace corvella::backend
