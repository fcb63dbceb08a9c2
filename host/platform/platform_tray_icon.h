#pragma once

#include "host/platform/tray_icon.h"

#include <memory>

class QPlatformMenu;
class QPlatformMenuItem;
class QPlatformSystemTrayIcon;

namespace corvella {

// The tray item the platform theme makes (qpa/qplatformsystemtrayicon.h): a StatusNotifierItem where a watcher
// of them is registered on the session bus, Cocoa's status item on macOS. Its menu is the platform's too.
class PlatformTrayIcon final : public TrayIcon
{
    Q_OBJECT
public:
    // None when the theme makes no item or says the desktop has no tray for it.
    static std::unique_ptr<PlatformTrayIcon> make(const QString &entry);
    ~PlatformTrayIcon() override;

    void setIcon(const QIcon &icon) override;
    void setToolTip(const QString &text) override;
    QRect geometry() const override;

private:
    PlatformTrayIcon(std::unique_ptr<QPlatformSystemTrayIcon> item, const QString &entry);

    std::unique_ptr<QPlatformSystemTrayIcon> m_item;
    std::unique_ptr<QPlatformMenu> m_menu;
    std::unique_ptr<QPlatformMenuItem> m_entry;
};

} // namespace corvella
