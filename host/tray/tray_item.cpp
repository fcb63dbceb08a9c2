/*
 * Makes the tray icon, keeps its picture and tooltip in step with the shell, and opens or closes
 * the panel on a click. bind() has to come before install(): it supplies the shell, without which
 * install() returns at once, and it makes the model and the panel. After that updateButton() may
 * be called as often as the state or the clock moves.
 */
#include "host/tray/tray_item.h"

#include "host/platform/tray_icon.h"
#include "host/shell/mac_shell.h"
#include "host/tray/menu_bar_view_model.h"
#include "host/tray/popover_shell.h"
#include "host/tray/tray_popover.h"
#include "logging/log.h"

namespace corvella {

TrayItem::TrayItem(FloatingViewsEngine &views, QObject *parent)
    : QObject(parent)
    , m_views(views)
{
}

TrayItem::~TrayItem() = default;

void TrayItem::bind(MacShell &shell, PopoverShell &actions)
{
    m_shell = &shell;
    m_actions = &actions;
    m_model = std::make_unique<MenuBarViewModel>(shell, actions);
    m_popover = std::make_unique<TrayPopover>(*m_model, m_views);
}

void TrayItem::install()
{
    if (m_icon || !m_shell)
        return;
    m_icon = TrayIcon::make(QStringLiteral("Corvella"));
    if (!m_icon) {
        // GNOME without its tray extension, for one: the window then minimises instead of hiding, so that the
        // program stays within reach.
        m_noTray = true;
        logLine(QStringLiteral("TrayItem"), QStringLiteral("this desktop shows no tray; the window stays reachable"));
        return;
    }
    connect(m_icon.get(), &TrayIcon::clicked, this, &TrayItem::togglePopover);
    connect(m_icon.get(), &TrayIcon::entryChosen, this, &TrayItem::togglePopover);
    updateButton();
}

void TrayItem::updateButton()
{
    if (!m_icon || !m_shell)
        return;
    const TrayIconCase iconCase = trayIconCase(m_shell->status(), m_shell->unread());
    // m_case starts empty, and an empty optional differs from every case, so the first call always
    // draws the icon.
    if (iconCase != m_case) {
        m_case = iconCase;
        m_icon->setIcon(trayIcon(iconCase));
        ++m_iconDraws;
    }
    // The tooltip carries the running clock, so it is set at every call, even when the icon stays
    // the same.
    m_icon->setToolTip(trayToolTip(*m_shell));
}

void TrayItem::togglePopover()
{
    if (!m_icon || !m_popover)
        return;
    if (m_popover->isShown()) {
        m_popover->close();
        return;
    }
    // Done before opening, so that the panel opens with dictation's state already settled; closing
    // skips it.
    m_actions->dictationSecondChance();
    m_popover->open(m_icon->geometry());
}

void TrayItem::closePopover()
{
    if (m_popover)
        m_popover->close();
}

} // namespace corvella
