/*
 * Asks the X server for its keyboard and modifier tables and picks key codes out of them. Both
 * lookups wait for a reply from the server, keep nothing between calls and give empty lists when
 * no reply comes. The caller passes a working connection, since the setup data is read without a
 * check.
 */
#include "host/platform/xcb_keymap.h"

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

namespace corvella::xcb_keymap {

namespace {

struct FreeDeleter
{
    // xcb replies are allocated with malloc, so they go back through free, not delete.
    void operator()(void *reply) const { std::free(reply); }
};

constexpr int kControlIndex = 2;
constexpr int kAltIndex = 3;

} // namespace

QList<unsigned char> keyCodesOf(xcb_connection_t *connection, unsigned int keysym)
{
    QList<unsigned char> codes;
    const xcb_setup_t *setup = xcb_get_setup(connection);
    const int first = setup->min_keycode;
    // Both ends count: key codes 8 to 255 make 248, which still fits the request's 8-bit count.
    const int count = setup->max_keycode - setup->min_keycode + 1;
    std::unique_ptr<xcb_get_keyboard_mapping_reply_t, FreeDeleter> mapping(xcb_get_keyboard_mapping_reply(
        connection, xcb_get_keyboard_mapping(connection, xcb_keycode_t(first), uint8_t(count)), nullptr));
    if (!mapping)
        return codes;
    const xcb_keysym_t *keysyms = xcb_get_keyboard_mapping_keysyms(mapping.get());
    const int perKey = mapping->keysyms_per_keycode;
    for (const bool firstGroup : {true, false}) {
        for (int key = 0; key < count; ++key) {
            // With 7 keysyms per key the first pass reads columns 0 and 1 and the second 2 to 6;
            // with only 1, the first reads column 0 and the second nothing. A code found in both
            // passes keeps its earlier place.
            for (int column = firstGroup ? 0 : 2; column < (firstGroup ? std::min(2, perKey) : perKey); ++column) {
                const auto code = static_cast<unsigned char>(first + key);
                if (keysyms[key * perKey + column] == keysym && !codes.contains(code))
                    codes.append(code);
            }
        }
    }
    return codes;
}

Modifiers modifiersOf(xcb_connection_t *connection)
{
    Modifiers modifiers;
    std::unique_ptr<xcb_get_modifier_mapping_reply_t, FreeDeleter> mapping(
        xcb_get_modifier_mapping_reply(connection, xcb_get_modifier_mapping(connection), nullptr));
    if (!mapping)
        return modifiers;
    const xcb_keycode_t *codes = xcb_get_modifier_mapping_keycodes(mapping.get());
    const int perModifier = mapping->keycodes_per_modifier;
    for (int modifier = 0; modifier < 8; ++modifier) {
        for (int i = 0; i < perModifier; ++i) {
            // The table is eight rows of equal length: with 4 codes per modifier, Control (row 2)
            // takes entries 8 to 11. Unused places hold 0.
            const xcb_keycode_t code = codes[modifier * perModifier + i];
            if (code == 0)
                continue;
            modifiers.all.append(code);
            if (modifier == kControlIndex)
                modifiers.control.append(code);
            else if (modifier == kAltIndex)
                modifiers.alt.append(code);
        }
    }
    return modifiers;
}

} // namespace corvella::xcb_keymap
