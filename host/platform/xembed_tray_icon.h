#pragma once

#include "host/platform/tray_icon.h"

#include <memory>

class QScreen;

namespace corvella {

class XEmbedTrayWindow;

// The icon in the X11 tray (the system tray protocol's embedded icons), for desktops whose panel hosts no
// StatusNotifierItems: a window of the program's own, which the xcb platform docks with the tray that owns the
// screen's _NET_SYSTEM_TRAY_S selection. A tray that goes and comes back (a panel started again) takes the
// icon again; a right click stands for the menu's entry.
class XEmbedTrayIcon final : public TrayIcon
{
    Q_OBJECT
public:
    // None unless the program is on the xcb platform and a tray owns the primary screen's selection.
    static std::unique_ptr<XEmbedTrayIcon> make();
    ~XEmbedTrayIcon() override;

    void setIcon(const QIcon &icon) override;
    void setToolTip(const QString &text) override;
    QRect geometry() const override;

    // The docked window, none while no tray owns the screen (tests).
    XEmbedTrayWindow *window() const { return m_window.get(); }

private Q_SLOTS:
    void trayChanged(QScreen *screen);

private:
    XEmbedTrayIcon();
    void makeWindow();

    QIcon m_icon;
    QString m_toolTip;
    std::unique_ptr<XEmbedTrayWindow> m_window;
};

} // namespace corvella
