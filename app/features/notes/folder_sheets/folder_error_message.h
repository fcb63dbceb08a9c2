#pragma once

#include "core/errors/network_verdict.h"

#include <QString>

#include <exception>

namespace corvella {

// The text a folder sheet shows for a failed create, rename, delete or move, in the current app language: the
// VPN hint on a blocked network; the failure's own friendly text when online and it is not a transport
// failure; otherwise (offline, or a transport failure) the needs-the-internet text, since the network is
// the likely cause whatever the failure says.
QString folderErrorMessage(NetworkStatus status, const std::exception_ptr &failure);

} // namespace corvella
