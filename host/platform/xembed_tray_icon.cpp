#include "host/platform/xembed_tray_icon.h"

#include "host/platform/xembed_tray_window.h"

#include <QGuiApplication>
#include <QScreen>
#include <qpa/qplatformnativeinterface.h>

namespace corvella {

namespace {

// The window of the tray that owns the screen's selection, as the xcb platform tracks it; none elsewhere.
void *trayOfScreen(QScreen *screen)
{
    QPlatformNativeInterface *native = QGuiApplication::platformNativeInterface();
    if (!native || !screen || QGuiApplication::platformName() != QLatin1String("xcb"))
        return nullptr;
    return native->nativeResourceForScreen(QByteArrayLiteral("traywindow"), screen);
}

} // namespace

std::unique_ptr<XEmbedTrayIcon> XEmbedTrayIcon::make()
{
    if (!trayOfScreen(QGuiApplication::primaryScreen()))
        return nullptr;
    return std::unique_ptr<XEmbedTrayIcon>(new XEmbedTrayIcon());
}

XEmbedTrayIcon::XEmbedTrayIcon()
{
    // The xcb platform's interface is not public: its signal is connected by name. Queued, since the platform
    // may tell of a tray while it makes the window that docks with it.
    connect(QGuiApplication::platformNativeInterface(), SIGNAL(systemTrayWindowChanged(QScreen*)), this,
            SLOT(trayChanged(QScreen*)), Qt::QueuedConnection);
    makeWindow();
}

XEmbedTrayIcon::~XEmbedTrayIcon() = default;

void XEmbedTrayIcon::makeWindow()
{
    m_window = std::make_unique<XEmbedTrayWindow>();
    connect(m_window.get(), &XEmbedTrayWindow::leftClicked, this, &TrayIcon::clicked);
    connect(m_window.get(), &XEmbedTrayWindow::rightClicked, this, &TrayIcon::entryChosen);
    m_window->setIcon(m_icon);
    m_window->setToolTip(m_toolTip);
    m_window->show();
}

void XEmbedTrayIcon::setIcon(const QIcon &icon)
{
    m_icon = icon;
    if (m_window)
        m_window->setIcon(icon);
}

void XEmbedTrayIcon::setToolTip(const QString &text)
{
    m_toolTip = text;
    if (m_window)
        m_window->setToolTip(text);
}

QRect XEmbedTrayIcon::geometry() const
{
    return m_window ? m_window->globalGeometry() : QRect();
}

void XEmbedTrayIcon::trayChanged(QScreen *screen)
{
    if (screen != QGuiApplication::primaryScreen())
        return;
    // The window is docked as it is made, so a new one docks with the tray that now owns the screen (a window
    // made again would keep the drawing surface of the one before). A tray that went took the window with it;
    // one that came may carry the window number of the one before, so the window is new at each change (a tray
    // that announces itself twice takes the new window in place of the old one).
    m_window.reset();
    if (trayOfScreen(screen))
        makeWindow();
}

} // namespace corvella
