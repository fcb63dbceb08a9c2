#include "host_updater.h"

namespace corvella {

HostUpdater::~HostUpdater() = default;

} // namespace corvella
