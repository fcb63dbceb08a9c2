#pragma once

namespace corvella {

// The paste key (Ctrl+V) sent to whatever window has the keyboard focus, as if the user had pressed it.
class SyntheticPaste
{
public:
    virtual ~SyntheticPaste() = default;
    // Whether the desktop lets this program send keys to other programs.
    virtual bool available() const = 0;
    // Asks the desktop for that right where it asks people; nothing where it is given or never given.
    virtual void requestAccess() { }
    // Presses and releases the keys; false when nothing could be sent.
    virtual bool post() = 0;
};

} // namespace corvella
