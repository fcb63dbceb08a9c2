#pragma once

#include "host/shell/seams/shell_tray.h"
#include "host/tray/tray_look.h"

#include <QObject>
#include <QPointer>

#include <memory>
#include <optional>

namespace corvella {

class MacShell;
class MenuBarViewModel;
class PopoverShell;
class TrayIcon;
class FloatingViewsEngine;
class TrayPopover;

// The host's item in the desktop's tray (a StatusNotifierItem where a host for them is registered, else an icon
// window docked in the X11 tray; see TrayIcon) and its panel. The icon follows the recording and the unread
// count and is drawn again only when its case changes; the clock is in the tooltip. A click opens or closes the
// panel; a tray that offers only a menu has one entry that opens it, and a right click on the X11 tray's icon
// does what that entry does. Without any tray the item is never made, which is logged once.
class TrayItem : public QObject, public ShellTray
{
    Q_OBJECT
public:
    // The engine makes the panel's view; it is not owned.
    explicit TrayItem(FloatingViewsEngine &views, QObject *parent = nullptr);
    ~TrayItem() override;

    // Once, after the shell is made and before it attaches; neither is owned.
    void bind(MacShell &shell, PopoverShell &actions);

    void install() override;
    void updateButton() override;
    void closePopover() override;
    bool offersWayBack() const override { return !m_noTray; }

    // Opens the panel when it is closed, closes it when it is shown; nothing before the item exists.
    void togglePopover();

    TrayIcon *icon() const { return m_icon.get(); }
    TrayPopover *popover() const { return m_popover.get(); }
    std::optional<TrayIconCase> iconCase() const { return m_case; }
    // How often the icon was drawn (tests).
    int iconDraws() const { return m_iconDraws; }

private:
    FloatingViewsEngine &m_views;
    QPointer<MacShell> m_shell;
    PopoverShell *m_actions = nullptr;
    std::unique_ptr<MenuBarViewModel> m_model;
    std::unique_ptr<TrayPopover> m_popover;
    std::unique_ptr<TrayIcon> m_icon;
    std::optional<TrayIconCase> m_case;
    int m_iconDraws = 0;
    bool m_noTray = false;
};

} // namespace corvella
