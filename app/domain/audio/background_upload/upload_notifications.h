#pragma once

#include "background_transfer/transfer_service.h"

namespace corvella {

// The notices the transfer service shows while a recording uploads, in the app's language.
TransferNotifications uploadNotificationsInAppLanguage();

} // namespace corvella
