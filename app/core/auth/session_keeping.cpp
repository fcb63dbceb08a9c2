/*
 * Holds two flags about the stored session and signals only when a report differs from the held
 * value, so repeated failures notify listeners once.
 */
#include "core/auth/session_keeping.h"

namespace corvella {

void SessionKeepingNotifier::report(bool stored)
{
    if (stored == m_kept)
        return;
    m_kept = stored;
    emit keptChanged();
}

void SessionKeepingNotifier::reportLockedRead(bool locked)
{
    if (locked == m_keyringLocked)
        return;
    m_keyringLocked = locked;
    emit keyringLockedChanged();
}

const Provider<SessionKeepingNotifier> sessionKeepingProvider{"sessionKeepingProvider", [](ProviderScope &) {
    return std::make_unique<SessionKeepingNotifier>();
}};

} // namespace corvella
