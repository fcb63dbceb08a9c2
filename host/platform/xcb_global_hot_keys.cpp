/*
 * Turns key grabs on the X server into hot key signals. An add resolves a keysym to key codes,
 * grabs them and files the result in m_grabs under the caller's id; the native event filter then
 * matches key presses against that table and emits pressed with the id. Only a combination whose
 * grabs were all granted enters m_grabs, and remove or the destructor gives the grabs back.
 */
#include "host/platform/xcb_global_hot_keys.h"

#include "host/platform/xcb_keymap.h"

#include <QCoreApplication>

#include <xcb/xcb.h>

#include <array>
#include <cstdlib>

namespace corvella {

namespace {

constexpr quint32 kLockMask = 0x2;
// Num Lock is the second modifier on every common keymap.
constexpr quint32 kNumLockMask = 0x10;
// The server matches a grab's modifiers exactly, so each lock state needs its own grab: modifiers
// 0x4 are grabbed as 0x4, 0x6, 0x14 and 0x16.
constexpr std::array<quint32, 4> kLockVariants{0, kLockMask, kNumLockMask, kLockMask | kNumLockMask};

xcb_window_t rootOf(xcb_connection_t *connection)
{
    return xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
}

} // namespace

XcbGlobalHotKeys::XcbGlobalHotKeys(xcb_connection_t *connection, QObject *parent)
    : GlobalHotKeys(parent)
    , m_connection(connection)
{
    if (m_connection && QCoreApplication::instance())
        QCoreApplication::instance()->installNativeEventFilter(this);
}

XcbGlobalHotKeys::~XcbGlobalHotKeys()
{
    for (const Grab &grab : std::as_const(m_grabs))
        ungrab(grab);
    if (QCoreApplication::instance())
        QCoreApplication::instance()->removeNativeEventFilter(this);
}

bool XcbGlobalHotKeys::add(int id, quint32 keysym, quint32 modifiers)
{
    // The old grab goes first, so a failed add leaves the id with no hot key rather than with its
    // earlier one.
    remove(id);
    if (!m_connection || xcb_connection_has_error(m_connection))
        return false;
    Grab grab{xcb_keymap::keyCodesOf(m_connection, keysym), modifiers};
    if (grab.codes.isEmpty())
        return false;
    bool refused = false;
    for (const unsigned char code : std::as_const(grab.codes)) {
        for (const quint32 variant : kLockVariants) {
            xcb_void_cookie_t cookie = xcb_grab_key_checked(m_connection, 1, rootOf(m_connection),
                                                            uint16_t(modifiers | variant), code,
                                                            XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC);
            // BadAccess when another program grabbed it first; any refusal leaves the combination unusable.
            if (xcb_generic_error_t *error = xcb_request_check(m_connection, cookie)) {
                refused = true;
                std::free(error);
            }
        }
    }
    if (refused) {
        // Gives back the variants that were granted; ungrabbing one that another program holds
        // leaves that program's grab alone.
        ungrab(grab);
        return false;
    }
    m_grabs.insert(id, grab);
    return true;
}

void XcbGlobalHotKeys::remove(int id)
{
    const auto found = m_grabs.constFind(id);
    if (found == m_grabs.constEnd())
        return;
    ungrab(*found);
    m_grabs.erase(found);
}

void XcbGlobalHotKeys::ungrab(const Grab &grab)
{
    for (const unsigned char code : grab.codes) {
        for (const quint32 variant : kLockVariants)
            xcb_ungrab_key(m_connection, code, rootOf(m_connection), uint16_t(grab.modifiers | variant));
    }
    // The ungrab requests are unchecked and wait in the output buffer until something flushes it.
    xcb_flush(m_connection);
}

bool XcbGlobalHotKeys::nativeEventFilter(const QByteArray &eventType, void *message, qintptr *)
{
    if (m_grabs.isEmpty() || eventType != "xcb_generic_event_t")
        return false;
    auto *event = static_cast<xcb_generic_event_t *>(message);
    if ((event->response_type & ~0x80) != XCB_KEY_PRESS)
        return false;
    const auto *press = reinterpret_cast<xcb_key_press_event_t *>(event);
    if (press->event != rootOf(m_connection))
        return false;
    // Drops the lock bits and, with 0xff, the pointer button and keyboard group bits above the
    // eight modifiers: a state of 0x2014 (second group, Num Lock, Control) becomes 0x4.
    const quint32 modifiers = press->state & ~(kLockMask | kNumLockMask) & 0xff;
    for (auto it = m_grabs.constBegin(); it != m_grabs.constEnd(); ++it) {
        if (it->modifiers == modifiers && it->codes.contains(press->detail)) {
            // Returning right after the signal keeps the loop from stepping on through a hash that
            // a slot may have changed by add or remove.
            Q_EMIT pressed(it.key());
            return true;
        }
    }
    return false;
}

} // namespace corvella
