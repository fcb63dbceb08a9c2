#include "core/router/app_config_access.h"
#include "core/router/service_app_config_access.h"

#include "core/services/app_config_service.h"

namespace corvella {

AppConfigAccess::~AppConfigAccess() = default;

} // namespace corvella
