/*
 * Defines the updater base's virtual destructor out of line, as the default.
 */
#include "host/updates/host_updater.h"

namespace corvella {

HostUpdater::~HostUpdater() = default;

} // namespace corvella
