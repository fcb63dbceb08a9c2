#pragma once

#include "domain/imports/intake/import_wake_lock.h"
#include "wake_lock/wake_lock.h"

namespace corvella {

// The device's wake lock, which must outlive the import, held under the import's own reason.
class DeviceImportWakeLock : public ImportWakeLock
{
public:
    explicit DeviceImportWakeLock(WakeLock &wakeLock);

    void set(bool on) override;

private:
    WakeLock *m_wakeLock;
    WakeLockHold m_hold;
};

} // namespace corvella
