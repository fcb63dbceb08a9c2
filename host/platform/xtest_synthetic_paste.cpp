/*
 * Pastes by having the X server act as if Ctrl+V were typed. The constructor settles once whether
 * XTest is there, and post then looks up the key codes anew at each call, so a changed keyboard
 * layout is followed. A true result means that the keys were sent, not that a program pasted
 * anything.
 */
#include "host/platform/xtest_synthetic_paste.h"

#include "host/platform/xcb_keymap.h"
#include "logging/log.h"

#include <xcb/xcb.h>
#include <xcb/xtest.h>

namespace corvella {

namespace {

constexpr unsigned int kKeysymControlL = 0xffe3;
constexpr unsigned int kKeysymV = 0x0076;

} // namespace

XTestSyntheticPaste::XTestSyntheticPaste(xcb_connection_t *connection)
    : m_connection(connection)
{
    if (!m_connection || xcb_connection_has_error(m_connection))
        return;
    const xcb_query_extension_reply_t *extension = xcb_get_extension_data(m_connection, &xcb_test_id);
    m_available = extension && extension->present;
    if (!m_available)
        logLine(QStringLiteral("Dictation"), QStringLiteral("the X server has no XTest: text is copied, not pasted"));
}

std::optional<unsigned char> XTestSyntheticPaste::keyCodeOf(unsigned int keysym) const
{
    const QList<unsigned char> codes = xcb_keymap::keyCodesOf(m_connection, keysym);
    if (codes.isEmpty())
        return std::nullopt;
    // The first code is the best one, since keyCodesOf puts the plain and shifted columns of the
    // first group ahead.
    return codes.constFirst();
}

bool XTestSyntheticPaste::post()
{
    if (!m_available)
        return false;
    const std::optional<unsigned char> control = keyCodeOf(kKeysymControlL);
    const std::optional<unsigned char> v = keyCodeOf(kKeysymV);
    // Both codes are known before anything is sent, so a missing V cannot leave Control pressed.
    if (!control || !v) {
        logLine(QStringLiteral("Dictation"), QStringLiteral("the keyboard map has no Control or V key to paste with"));
        return false;
    }
    // V goes down and up while Control is held.
    const struct
    {
        uint8_t type;
        unsigned char key;
    } presses[] = {{XCB_KEY_PRESS, *control}, {XCB_KEY_PRESS, *v}, {XCB_KEY_RELEASE, *v}, {XCB_KEY_RELEASE, *control}};
    for (const auto &press : presses)
        xcb_test_fake_input(m_connection, press.type, press.key, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
    xcb_flush(m_connection);
    return true;
}

} // namespace corvella
