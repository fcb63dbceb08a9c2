#include "auth/verify_attempts.h"

#include <algorithm>

namespace corvella::backend {
namespace {

// Addresses remembered at most; beyond it those whose wait is over are let go first.
constexpr qsizetype kMaxAddresses = 10'000;

} // namespace

qint64 VerifyAttempts::addressWait(const QString &email, qint64 now) const
{
    const auto it = m_addresses.constFind(email);
    return it == m_addresses.constEnd() ? 0 : std::max<qint64>(0, it->waitUntil - now);
}

bool VerifyAttempts::wrongCode(const QString &email, qint64 now)
{
    if (!m_addresses.contains(email) && m_addresses.size() >= kMaxAddresses)
        prune(now);
    Address &address = m_addresses[email];
    address.lastAt = now;
    if (++address.wrong < kWrongCodesPerAddress)
        return false;
    address.wrong = 0;
    address.waitUntil = now + kAddressWaitSeconds;
    return true;
}

void VerifyAttempts::prune(qint64 now)
{
    for (auto it = m_addresses.begin(); it != m_addresses.end();) {
        if (it->waitUntil <= now && it->lastAt + kAddressWaitSeconds <= now)
            it = m_addresses.erase(it);
        else
            ++it;
    }
    // Still full of addresses under attack: the oldest go, so memory stays bounded.
    while (m_addresses.size() >= kMaxAddresses) {
        const auto oldest = std::min_element(m_addresses.begin(), m_addresses.end(),
                                             [](const Address &a, const Address &b) { return a.lastAt < b.lastAt; });
        m_addresses.erase(oldest);
    }
}

} // namespace corvella::backend
