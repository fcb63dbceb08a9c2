/*
 * Makes the tray panel's QML window on the first open, reuses it afterwards, and places, shows and
 * hides it. open() goes through make(), which loads the QML with the view model as its initial
 * "model" property and connects the two signals that close the panel: the window losing activation
 * and the model's closeRequested. Both end in close(), which only hides, so the next open shows
 * the same window with its state kept.
 */
#include "host/tray/tray_popover.h"

#include "host/platform/floating_views_engine.h"
#include "host/tray/menu_bar_view_model.h"
#include "host/tray/tray_look.h"
#include "logging/log.h"

#include <QCursor>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QScreen>

namespace corvella {

TrayPopover::TrayPopover(MenuBarViewModel &model, FloatingViewsEngine &views, QObject *parent)
    : QObject(parent)
    , m_model(model)
    , m_views(views)
{
}

TrayPopover::~TrayPopover()
{
    // The window is made without a parent, so it is deleted here; if it has already gone, the
    // QPointer reads null and the delete does nothing.
    delete m_window.data();
}

bool TrayPopover::make()
{
    if (m_window)
        return true;
    QQmlComponent component(&m_views.engine(), QUrl(QStringLiteral("qrc:/qt/qml/Corvella/Host/TrayPopover.qml")));
    QObject *made = component.createWithInitialProperties({{QStringLiteral("model"), QVariant::fromValue<QObject *>(&m_model)}});
    m_window = qobject_cast<QQuickWindow *>(made);
    if (!m_window) {
        logLine(QStringLiteral("TrayPopover"), QStringLiteral("the panel was not made: ") + component.errorString());
        // A root object that is not a QQuickWindow fails the cast and would leak without this; if
        // creation itself failed, the pointer is null.
        delete made;
        return false;
    }
    connect(m_window, &QWindow::activeChanged, this, [this] {
        // Another window took the focus: the panel goes, as a pop-up does.
        if (m_window && !m_window->isActive() && m_window->isVisible())
            close();
    });
    connect(&m_model, &MenuBarViewModel::closeRequested, this, &TrayPopover::close);
    return true;
}

bool TrayPopover::isShown() const
{
    return m_window && m_window->isVisible();
}

void TrayPopover::open(const QRect &item)
{
    if (!make())
        return;
    const QSize size(int(m_window->width()), int(m_window->height()));
    const QPoint pointer = QCursor::pos();
    // Without a valid item rectangle the pointer picks the screen; screenAt() gives null for a
    // point on no screen.
    QScreen *screen = item.isValid() ? QGuiApplication::screenAt(item.center()) : QGuiApplication::screenAt(pointer);
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (screen)
        m_window->setPosition(popoverPosition(item, pointer, size, screen->availableGeometry()));
    m_window->show();
    m_window->raise();
    m_window->requestActivate();
}

void TrayPopover::close()
{
    if (m_window && m_window->isVisible())
        m_window->hide();
}

} // namespace corvella
