#pragma once

#include <QList>

struct xcb_connection_t;

namespace corvella {

// The X server's keyboard map as far as the host reads it.
namespace xcb_keymap {

// The key codes that give the keysym in the present map: those of the first group's plain and shifted columns
// first, then any other column.
QList<unsigned char> keyCodesOf(xcb_connection_t *connection, unsigned int keysym);

// The key codes bound to modifiers (Shift, Lock, Control, Alt and the rest), and those of Control and of Alt
// (the first modifier) alone.
struct Modifiers
{
    QList<unsigned char> all;
    QList<unsigned char> control;
    QList<unsigned char> alt;
};
Modifiers modifiersOf(xcb_connection_t *connection);

} // namespace xcb_keymap

} // namespace corvella
