#include "host/platform/xtest_synthetic_paste.h"

#include "logging/log.h"

#include <xcb/xcb.h>
#include <xcb/xtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

namespace corvella {

namespace {

constexpr unsigned int kKeysymControlL = 0xffe3;
constexpr unsigned int kKeysymV = 0x0076;

struct FreeDeleter
{
    void operator()(void *reply) const { std::free(reply); }
};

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
    const xcb_setup_t *setup = xcb_get_setup(m_connection);
    const int first = setup->min_keycode;
    const int count = setup->max_keycode - setup->min_keycode + 1;
    std::unique_ptr<xcb_get_keyboard_mapping_reply_t, FreeDeleter> mapping(xcb_get_keyboard_mapping_reply(
        m_connection, xcb_get_keyboard_mapping(m_connection, xcb_keycode_t(first), uint8_t(count)), nullptr));
    if (!mapping)
        return std::nullopt;
    const xcb_keysym_t *keysyms = xcb_get_keyboard_mapping_keysyms(mapping.get());
    const int perKey = mapping->keysyms_per_keycode;
    // The first group's plain and shifted columns, then any other column of the map.
    for (const bool firstGroup : {true, false}) {
        for (int key = 0; key < count; ++key) {
            for (int column = firstGroup ? 0 : 2; column < (firstGroup ? std::min(2, perKey) : perKey); ++column) {
                if (keysyms[key * perKey + column] == keysym)
                    return static_cast<unsigned char>(first + key);
            }
        }
    }
    return std::nullopt;
}

bool XTestSyntheticPaste::post()
{
    if (!m_available)
        return false;
    const std::optional<unsigned char> control = keyCodeOf(kKeysymControlL);
    const std::optional<unsigned char> v = keyCodeOf(kKeysymV);
    if (!control || !v) {
        logLine(QStringLiteral("Dictation"), QStringLiteral("the keyboard map has no Control or V key to paste with"));
        return false;
    }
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
