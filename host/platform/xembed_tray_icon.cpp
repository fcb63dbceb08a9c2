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
    : m_window(std::make_unique<XEmbedTrayWindow>())
{
    connect(m_window.get(), &XEmbedTrayWindow::leftClicked, this, &TrayIcon::clicked);
    connect(m_window.get(), &XEmbedTrayWindow::rightClicked, this, &TrayIcon::entryChosen);
    // The xcb platform's interface is not public: its signal is connected by name.
    connect(QGuiApplication::platformNativeInterface(), SIGNAL(systemTrayWindowChanged(QScreen*)), this,
            SLOT(trayChanged(QScreen*)));
    m_window->show();
}

XEmbedTrayIcon::~XEmbedTrayIcon() = default;

void XEmbedTrayIcon::setIcon(const QIcon &icon)
{
    m_window->setIcon(icon);
}

void XEmbedTrayIcon::setToolTip(const QString &text)
{
    m_window->setToolTip(text);
}

QRect XEmbedTrayIcon::geometry() const
{
    return m_window->globalGeometry();
}

void XEmbedTrayIcon::trayChanged(QScreen *screen)
{
    if (screen != QGuiApplication::primaryScreen())
        return;
    // The window is docked as it is made: made again, it docks with the tray that now owns the screen. A tray
    // that went took the window with it; one that came may carry the window number of the one before, so the
    // window is made again at each change (a tray that announces itself twice takes the new window in place of
    // the old one).
    m_window->destroy();
    if (trayOfScreen(screen))
        m_window->show();
}

} // namespace corvella
