#include "host/platform/tray_icon.h"

#include "host/platform/platform_tray_icon.h"
#include "host/platform/xembed_tray_icon.h"

namespace corvella {

std::unique_ptr<TrayIcon> TrayIcon::make(const QString &entry)
{
    // The platform's item first: desktops that host both show the X11 tray's icons in a corner of their own.
    if (std::unique_ptr<TrayIcon> platform = PlatformTrayIcon::make(entry))
        return platform;
    return XEmbedTrayIcon::make();
}

} // namespace corvella
