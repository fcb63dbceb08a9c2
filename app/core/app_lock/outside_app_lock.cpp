#include "core/app_lock/outside_app_lock.h"

namespace corvella {

namespace {

// Only the event loop's thread starts outside actions and reads the count.
int depth = 0;

} // namespace

int outsideAppLockDepth()
{
    return depth;
}

OutsideAppLockHold::OutsideAppLockHold()
{
    ++depth;
}

OutsideAppLockHold::~OutsideAppLockHold()
{
    --depth;
}

} // namespace corvella
