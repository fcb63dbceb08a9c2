/*
 * Follows the dictation key and a few others through raw key events and turns them into the
 * KeyWatch signals. The constructor only finds out whether the server has XInput; start looks up
 * the key codes, installs the event filter and selects the events, and stop undoes the last two.
 * While watching, nativeEventFilter picks out raw key events and hands each code to handleKey,
 * which keeps counts of the Control and Alt keys held. An m_opcode of -1 means that watching is
 * not possible.
 */
#include "host/platform/xinput_key_watch.h"

#include "host/platform/xcb_keymap.h"
#include "logging/log.h"

#include <QCoreApplication>

#include <xcb/xcb.h>
#include <xcb/xinput.h>

#include <algorithm>

namespace corvella {

namespace {

constexpr unsigned int kKeysymEscape = 0xff1b;
constexpr unsigned int kWatchedKeysymV = 0x0076;

} // namespace

XInputKeyWatch::XInputKeyWatch(xcb_connection_t *connection, QObject *parent)
    : KeyWatch(parent)
    , m_connection(connection)
{
    if (!m_connection || xcb_connection_has_error(m_connection))
        return;
    const xcb_query_extension_reply_t *extension = xcb_get_extension_data(m_connection, &xcb_input_id);
    if (!extension || !extension->present)
        return;
    // The toolkit has already agreed on a version 2 of XInput over this connection (and a second, lower query
    // would be refused), so a server with the extension answers raw events.
    m_opcode = extension->major_opcode;
}

XInputKeyWatch::~XInputKeyWatch()
{
    stop();
}

bool XInputKeyWatch::start(quint32 dictationKeysym)
{
    // A running watch keeps its key: another keysym takes effect only after stop.
    if (m_watching)
        return true;
    if (m_opcode < 0) {
        logLine(QStringLiteral("Dictation"), QStringLiteral("the X server offers no raw key events to watch"));
        return false;
    }
    m_dictationCodes = xcb_keymap::keyCodesOf(m_connection, dictationKeysym);
    if (m_dictationCodes.isEmpty()) {
        logLine(QStringLiteral("Dictation"), QStringLiteral("the keyboard has no such dictation key"));
        return false;
    }
    // The codes are looked up here once, so that handleKey compares numbers and never waits for
    // the server. Esc or V may be missing from the map; only the dictation key is required.
    m_escapeCodes = xcb_keymap::keyCodesOf(m_connection, kKeysymEscape);
    m_vCodes = xcb_keymap::keyCodesOf(m_connection, kWatchedKeysymV);
    const xcb_keymap::Modifiers modifiers = xcb_keymap::modifiersOf(m_connection);
    m_controlCodes = modifiers.control;
    m_altCodes = modifiers.alt;
    m_modifierCodes = modifiers.all;
    m_controlsDown = 0;
    m_altsDown = 0;
    QCoreApplication::instance()->installNativeEventFilter(this);
    selectRawKeys(true);
    m_watching = true;
    return true;
}

bool XInputKeyWatch::canWatchKey(quint32 dictationKeysym) const
{
    // The opcode test comes first, as it keeps the lookup away from a null or broken connection.
    return m_opcode >= 0 && !xcb_keymap::keyCodesOf(m_connection, dictationKeysym).isEmpty();
}

void XInputKeyWatch::stop()
{
    // Also covers the destructor of a watch that never started, whose connection may be null.
    if (!m_watching)
        return;
    m_watching = false;
    selectRawKeys(false);
    if (QCoreApplication::instance())
        QCoreApplication::instance()->removeNativeEventFilter(this);
}

void XInputKeyWatch::selectRawKeys(bool on)
{
    // The request expects the mask bits directly behind the header, so the two share one struct;
    // mask_len counts units of four bytes. An empty mask withdraws the selection.
    struct
    {
        xcb_input_event_mask_t head;
        uint32_t mask;
    } selection{};
    selection.head.deviceid = XCB_INPUT_DEVICE_ALL_MASTER;
    selection.head.mask_len = 1;
    selection.mask = on ? XCB_INPUT_XI_EVENT_MASK_RAW_KEY_PRESS | XCB_INPUT_XI_EVENT_MASK_RAW_KEY_RELEASE : 0;
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data->root;
    xcb_input_xi_select_events(m_connection, root, 1, &selection.head);
    xcb_flush(m_connection);
}

bool XInputKeyWatch::nativeEventFilter(const QByteArray &eventType, void *message, qintptr *)
{
    if (!m_watching || eventType != "xcb_generic_event_t")
        return false;
    auto *event = static_cast<xcb_generic_event_t *>(message);
    if ((event->response_type & ~0x80) != XCB_GE_GENERIC)
        return false;
    auto *generic = reinterpret_cast<xcb_ge_generic_event_t *>(event);
    // Other extensions send generic events too, and their event type numbers may overlap with
    // XInput's.
    if (generic->extension != m_opcode)
        return false;
    if (generic->event_type == XCB_INPUT_RAW_KEY_PRESS || generic->event_type == XCB_INPUT_RAW_KEY_RELEASE) {
        const auto *raw = reinterpret_cast<xcb_input_raw_key_press_event_t *>(event);
        handleKey(static_cast<unsigned char>(raw->detail), generic->event_type == XCB_INPUT_RAW_KEY_PRESS);
    }
    // Listen-only: the event goes on to Qt.
    return false;
}

void XInputKeyWatch::handleKey(unsigned char code, bool press)
{
    // Tested before the modifiers, so a Control or Alt key chosen for dictation reports as that
    // key and is not counted as held.
    if (m_dictationCodes.contains(code)) {
        Q_EMIT dictationKeyChanged(press);
        return;
    }
    if (m_controlCodes.contains(code)) {
        // With both Control keys down the count is 2, and letting one go leaves 1, still held. A
        // key already down when the watch started sends a release without a press; the floor of 0
        // absorbs it.
        m_controlsDown = std::max(0, m_controlsDown + (press ? 1 : -1));
        return;
    }
    if (m_altCodes.contains(code)) {
        m_altsDown = std::max(0, m_altsDown + (press ? 1 : -1));
        return;
    }
    // Other modifiers change no take; releases of ordinary keys mean nothing here.
    if (!press || m_modifierCodes.contains(code))
        return;
    // Esc counts with or without modifiers, while V without both Control and Alt falls through to
    // the ordinary keys.
    if (m_escapeCodes.contains(code))
        Q_EMIT escapePressed();
    else if (m_vCodes.contains(code) && m_controlsDown > 0 && m_altsDown > 0)
        Q_EMIT repastePressed();
    else
        Q_EMIT otherKeyPressed();
}

} // namespace corvella
