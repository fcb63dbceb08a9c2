#pragma once

#include "host/platform/synthetic_paste.h"

#include <optional>

struct xcb_connection_t;

namespace corvella {

// Ctrl+V through the X server's XTest extension: Control and the key that gives "v" in the keyboard's
// present layout, pressed and released in that order without pauses.
class XTestSyntheticPaste final : public SyntheticPaste
{
public:
    // The connection is the application's own (not owned); none where the desktop is not X11.
    explicit XTestSyntheticPaste(xcb_connection_t *connection);

    bool available() const override { return m_available; }
    bool post() override;

    // The key codes of a keysym in the present keymap, unshifted columns first; none when no key gives it.
    std::optional<unsigned char> keyCodeOf(unsigned int keysym) const;

private:
    xcb_connection_t *m_connection;
    bool m_available = false;
};

} // namespace corvella
