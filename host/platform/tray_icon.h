#pragma once

#include <QIcon>
#include <QObject>
#include <QRect>
#include <QString>

#include <memory>

namespace corvella {

// The program's icon in the desktop's tray, on Qt GUI's platform layer alone: the platform's own tray item where
// the desktop hosts one (a StatusNotifierItem over D-Bus on Linux, the menu bar's item on macOS), with a menu of
// one entry, else a small window docked in the X11 tray, where a right click stands for that entry.
class TrayIcon : public QObject
{
    Q_OBJECT
public:
    // The icon the desktop offers, its menu's one entry named ENTRY; none when the desktop shows no tray.
    static std::unique_ptr<TrayIcon> make(const QString &entry);

    virtual void setIcon(const QIcon &icon) = 0;
    virtual void setToolTip(const QString &text) = 0;
    // The icon's rectangle on the screen; empty when the tray does not tell.
    virtual QRect geometry() const = 0;

Q_SIGNALS:
    // A click on the icon (not one that opens the desktop's menu).
    void clicked();
    // The menu's entry, or a right click on an icon that has no menu.
    void entryChosen();
};

} // namespace corvella
