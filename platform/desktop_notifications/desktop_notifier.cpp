#include "desktop_notifications/desktop_notifier.h"

namespace corvella {

DesktopNotifier::~DesktopNotifier() = default;

} // namespace corvella
