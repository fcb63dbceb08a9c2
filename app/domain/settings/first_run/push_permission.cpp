/*
 * Provides the default notification permission controller, whose enable() answers false at once
 * without asking the system.
 */
#include "domain/settings/first_run/push_permission.h"

namespace corvella {

QCoro::Task<bool> PushPermissionController::enable()
{
    co_return false;
}

const Provider<PushPermissionController> pushPermissionProvider{"pushPermissionProvider", [](ProviderScope &) {
    return std::make_unique<PushPermissionController>();
}};

} // namespace corvella
