/*
 * Keeps the hold in a member, so the wake lock stays taken from set(true) until set(false).
 */
#include "domain/imports/intake/intake_services/device_import_wake_lock.h"

namespace corvella {

DeviceImportWakeLock::DeviceImportWakeLock(WakeLock &wakeLock)
    : m_wakeLock(&wakeLock)
{
}

void DeviceImportWakeLock::set(bool on)
{
    if (on)
        m_hold = m_wakeLock->acquire(QStringLiteral("Importing audio"));
    else
        m_hold.release();
}

} // namespace corvella
