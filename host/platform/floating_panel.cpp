/*
 * Builds a frameless, transparent, focus-refusing QML window and shows it above others. Window
 * flags and surface format are set in the constructor, before the native window exists. Each time
 * a hidden panel is presented, its X11 state and workspace properties are written first and only
 * then is it shown. Where the platform is not X11 there is no connection, and the property step is
 * skipped.
 */
#include "host/platform/floating_panel.h"

#include "logging/log.h"

#include <QGuiApplication>

#include <xcb/xcb.h>

#include <algorithm>
#include <mutex>
#include <vector>

namespace corvella {

namespace {

xcb_connection_t *floatingPanelConnection()
{
    // Null when Qt runs on another platform than X11.
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

xcb_atom_t floatingPanelAtom(xcb_connection_t *connection, const char *name)
{
    // The 0 lets the server create the atom when it does not exist yet. Waiting for the reply is a
    // round trip; a failed one leaves XCB_ATOM_NONE.
    const xcb_intern_atom_cookie_t cookie = xcb_intern_atom(connection, 0, uint16_t(qstrlen(name)), name);
    xcb_intern_atom_reply_t *reply = xcb_intern_atom_reply(connection, cookie, nullptr);
    xcb_atom_t atom = XCB_ATOM_NONE;
    if (reply)
        atom = reply->atom;
    free(reply);
    return atom;
}

} // namespace

void FloatingPanel::logDesktopLimits()
{
    static std::once_flag said;
    std::call_once(said, [] {
        logLine(QStringLiteral("FloatingPanel"),
                QStringLiteral("floating windows are not left out of screen capture: the desktop has no such window property"));
        if (!placesWindows())
            logLine(QStringLiteral("FloatingPanel"),
                    QStringLiteral("the compositor places floating windows (%1): they show where it puts them")
                        .arg(QGuiApplication::platformName()));
    });
}

FloatingPanel::FloatingPanel(QQmlEngine &engine, const QSize &size, QWindow *parent)
    : QQuickView(&engine, parent)
{
    logDesktopLimits();
    setFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus);
    // Rounded cards and pills leave their corners to what lies beneath.
    QSurfaceFormat surface = format();
    // Without an alpha channel the transparent colour below could not let the desktop show
    // through.
    surface.setAlphaBufferSize(8);
    setFormat(surface);
    setColor(Qt::transparent);
    setResizeMode(QQuickView::SizeRootObjectToView);
    resize(size);
}

bool FloatingPanel::placesWindows()
{
    // Any other platform name counts as one that places windows itself, which makes moveTo do
    // nothing.
    return QGuiApplication::platformName() == QLatin1String("xcb") || QGuiApplication::platformName() == QLatin1String("offscreen");
}

void FloatingPanel::moveTo(const QPoint &topLeft)
{
    if (placesWindows())
        setPosition(topLeft);
}

void FloatingPanel::present()
{
    if (isVisible())
        return;
    markForEveryWorkspace();
    show();
}

// Before each map, the window's state and workspace may be written as its properties (the window manager reads
// them at the map, and may drop the state when the window is hidden). Qt keeps the state atoms it does not
// manage itself when it shows the window.
void FloatingPanel::markForEveryWorkspace()
{
    xcb_connection_t *connection = floatingPanelConnection();
    if (!connection)
        return;
    // winId() creates the native window if there is none yet, so the properties can be written
    // before the first show.
    const auto window = xcb_window_t(winId());
    const xcb_atom_t state = floatingPanelAtom(connection, "_NET_WM_STATE");
    std::vector<xcb_atom_t> states;
    // The length is in 32-bit units, so this reads up to 64 atoms.
    const xcb_get_property_cookie_t asked = xcb_get_property(connection, 0, window, state, XCB_ATOM_ATOM, 0, 64);
    if (xcb_get_property_reply_t *reply = xcb_get_property_reply(connection, asked, nullptr)) {
        // A property that was never set comes back with no type and format 0, which leaves the
        // list empty.
        if (reply->format == 32 && reply->type == XCB_ATOM_ATOM) {
            const auto *held = static_cast<const xcb_atom_t *>(xcb_get_property_value(reply));
            // The value length is in bytes: 12 bytes divided by 4 give 3 atoms.
            states.assign(held, held + xcb_get_property_value_length(reply) / int(sizeof(xcb_atom_t)));
        }
        free(reply);
    }
    for (const char *wanted : {"_NET_WM_STATE_STICKY", "_NET_WM_STATE_ABOVE"}) {
        const xcb_atom_t atom = floatingPanelAtom(connection, wanted);
        // Added only when missing: a window holding just the "above" state ends with that one and
        // "sticky", without duplicates.
        if (std::find(states.begin(), states.end(), atom) == states.end())
            states.push_back(atom);
    }
    // Replacing overwrites the whole list, which is why the states already held were read and kept
    // above.
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, state, XCB_ATOM_ATOM, 32, uint32_t(states.size()),
                        states.data());
    const uint32_t everyDesktop = 0xFFFFFFFF;
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, floatingPanelAtom(connection, "_NET_WM_DESKTOP"),
                        XCB_ATOM_CARDINAL, 32, 1, &everyDesktop);
    // Requests wait in the client's buffer until they are flushed.
    xcb_flush(connection);
}

} // namespace corvella
