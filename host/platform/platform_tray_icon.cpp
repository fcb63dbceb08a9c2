/*
 * Wraps the tray item that Qt's platform theme creates. make() gives back null when there is no
 * usable tray, so the caller can try another kind of icon; otherwise the constructor connects the
 * item's signals to clicked() and entryChosen(). The item and the menu hold plain pointers to
 * objects owned here, so the order of teardown matters.
 */
#include "host/platform/platform_tray_icon.h"

#include <QGuiApplication>
#include <qpa/qplatformmenu.h>
#include <qpa/qplatformscreen.h>
#include <qpa/qplatformsystemtrayicon.h>
#include <qpa/qplatformtheme.h>
#include <private/qguiapplication_p.h>

namespace corvella {

std::unique_ptr<PlatformTrayIcon> PlatformTrayIcon::make(const QString &entry)
{
    const QPlatformTheme *theme = QGuiApplicationPrivate::platformTheme();
    if (!theme)
        return nullptr;
    // The theme hands over ownership, so the item is freed here when the tray turns out to be
    // unavailable.
    std::unique_ptr<QPlatformSystemTrayIcon> item(theme->createPlatformSystemTrayIcon());
    if (!item || !item->isSystemTrayAvailable())
        return nullptr;
    // Plain new, because the private constructor is out of std::make_unique's reach.
    return std::unique_ptr<PlatformTrayIcon>(new PlatformTrayIcon(std::move(item), entry));
}

PlatformTrayIcon::PlatformTrayIcon(std::unique_ptr<QPlatformSystemTrayIcon> item, const QString &entry)
    : m_item(std::move(item))
{
    m_item->init();
    connect(m_item.get(), &QPlatformSystemTrayIcon::activated, this,
            [this](QPlatformSystemTrayIcon::ActivationReason reason) {
                // Other reasons, such as a double or middle click, are dropped.
                if (reason == QPlatformSystemTrayIcon::Trigger)
                    Q_EMIT clicked();
            });
    m_menu.reset(m_item->createMenu());
    // Without a menu there is no entry either, so the test of m_entry below covers both.
    if (m_menu)
        m_entry.reset(m_menu->createMenuItem());
    if (!m_entry) {
        // A tray without menus of its own asks the program for one: the entry is all it would hold.
        connect(m_item.get(), &QPlatformSystemTrayIcon::contextMenuRequested, this, &TrayIcon::entryChosen);
        return;
    }
    m_entry->setText(entry);
    m_entry->setEnabled(true);
    m_entry->setVisible(true);
    connect(m_entry.get(), &QPlatformMenuItem::activated, this, &TrayIcon::entryChosen);
    m_menu->insertMenuItem(m_entry.get(), nullptr);
    m_item->updateMenu(m_menu.get());
}

PlatformTrayIcon::~PlatformTrayIcon()
{
    // The item goes off the desktop before the menu it shows.
    m_item->cleanup();
    m_item.reset();
    if (m_menu && m_entry)
        m_menu->removeMenuItem(m_entry.get());
    m_entry.reset();
    m_menu.reset();
}

void PlatformTrayIcon::setIcon(const QIcon &icon)
{
    m_item->updateIcon(icon);
}

void PlatformTrayIcon::setToolTip(const QString &text)
{
    m_item->updateToolTip(text);
}

QRect PlatformTrayIcon::geometry() const
{
    return m_item->geometry();
}

} // namespace corvella
