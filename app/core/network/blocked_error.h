#pragma once

#include "core/errors/error_kinds.h"

namespace corvella {

// A request refused because this network blocks the backend: a failed connection as far as the error
// helpers are concerned (transient), carrying the port of the request's URL.
class BlockedNetworkError : public TransportError
{
public:
    static QString text() { return QStringLiteral("Corvella is blocked on this network (VPN needed)"); }

    explicit BlockedNetworkError(int port)
        : TransportError(QNetworkReply::ConnectionRefusedError, text())
        , m_port(port)
    {
    }
    int port() const { return m_port; }

private:
    int m_port;
};

} // namespace corvella
