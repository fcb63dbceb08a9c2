#pragma once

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
};

// The limits and what is in use of them, shared by the servers of one process.
struct HttpBudget {
    HttpLimits limits;
    int connections = 0;
    qint64 bufferedBytes = 0;
};

} // namespace corvella::backend
