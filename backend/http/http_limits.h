#pragma once

#include <QHash>
#include <QHostAddress>
#include <QtGlobal>

namespace corvella::backend {

// What one client may hold of the server: the bounds that keep a slow, idle or greedy client from starving
// the others.
struct HttpLimits {
    // A keep-alive connection with no request under way is closed after this long.
    int idleTimeoutMs = 60'000;
    // A request whose head has not arrived this long after its first byte, or whose body stops coming for
    // this long, is answered 408 and its connection closed.
    int requestTimeoutMs = 30'000;
    // Open connections (WebSockets included) across the servers that share the budget. Kept below the usual
    // limit of open files, so that the server itself can still open its own.
    int maxConnections = 512;
    // Request bytes held in memory at once across those connections; past it a request is refused with 503.
    qint64 maxBufferedBytes = 512LL * 1024 * 1024;
    // One client address's share of the connections: all of them, those waiting for a request (idle between
    // requests, or still sending a head) and the WebSockets. Well below the caps of the whole server, so that
    // one client cannot reach those and shut everyone else out.
    int maxConnectionsPerClient = 128;
    int maxIdlePerClient = 32;
    int maxWebSocketsPerClient = 32;
    // A signed-in user's share: the connections whose latest request carried the user's token, from any address.
    int maxConnectionsPerUser = 64;
};

// What one client address holds at once.
struct ClientShare {
    int connections = 0;
    int idle = 0;
    int webSockets = 0;
};

// The limits and what is in use of them, shared by the servers of one process.
struct HttpBudget {
    HttpLimits limits;
    int connections = 0;
    qint64 bufferedBytes = 0;
    // By client address; an address holding nothing any more is dropped.
    QHash<QHostAddress, ClientShare> clients;
    // Connections by the user of their latest request; a user holding none any more is dropped.
    QHash<QString, int> userConnections;
};

} // namespace corvella::backend
