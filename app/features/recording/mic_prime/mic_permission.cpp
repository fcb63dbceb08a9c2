/*
 * Answers the permission question with a preset status and provides that answer, granted, as the
 * default.
 */
#include "mic_permission.h"

#include "providers/provider_scope.h"

#include <stdexcept>

namespace corvella {

MicPermission::~MicPermission() = default;

QCoro::Task<MicPermissionStatus> FixedMicPermission::status()
{
    // Inside a coroutine the exception reaches whoever awaits the task.
    if (m_failing)
        throw std::runtime_error("the microphone permission cannot be read");
    co_return m_status;
}

const Provider<MicPermission> micPermissionProvider{"micPermissionProvider", [](ProviderScope &) {
    return std::make_unique<FixedMicPermission>(MicPermissionStatus::granted);
}};

} // namespace corvella
