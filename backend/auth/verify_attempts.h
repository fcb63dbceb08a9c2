#pragma once

#include "auth/rate_window.h"

#include <QHash>
#include <QString>

namespace corvella::backend {

// Wrong guesses at one-time codes, so that guessing cannot reach a code in its lifetime: a few wrong codes per
// address spend the address's codes and make it wait, and wrong link hashes (which anyone can compute for
// every code of an address) are bounded for the server as a whole. Kept in memory: a restart forgets them,
// as it would forget a moment's wait.
class VerifyAttempts
{
public:
    static constexpr int kWrongCodesPerAddress = 5;
    static constexpr qint64 kAddressWaitSeconds = 60;
    static constexpr int kWrongHashesPerWindow = 30;
    static constexpr qint64 kHashWindowSeconds = 60;

    // Seconds the address must wait before its next try, 0 when it may try now.
    qint64 addressWait(const QString &email, qint64 now) const;
    // A wrong code for the address. True when that used up its tries: the caller spends its codes.
    bool wrongCode(const QString &email, qint64 now);
    // A fresh code, or one that was right, starts the address over.
    void forget(const QString &email) { m_addresses.remove(email); }

    // Seconds before a link hash may be tried again, 0 when it may be tried now.
    qint64 hashWait(qint64 now) const { return m_wrongHashes.wait(now); }
    void wrongHash(qint64 now) { m_wrongHashes.count(now); }

private:
    struct Address {
        int wrong = 0;
        qint64 waitUntil = 0;
        qint64 lastAt = 0;
    };
    void prune(qint64 now);

    QHash<QString, Address> m_addresses;
    RateWindow m_wrongHashes{kWrongHashesPerWindow, kHashWindowSeconds};
};

} // namespace corvella::backend
