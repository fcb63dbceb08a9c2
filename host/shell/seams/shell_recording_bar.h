#pragma once

#include <functional>

namespace corvella {

// The floating bar of a running recording and its hot key. Until it exists there is neither.
class ShellRecordingBar
{
public:
    virtual ~ShellRecordingBar() = default;
    // The hot key runs action while it is registered; registering again replaces the action.
    virtual void registerHotKey(std::function<void()> action) { Q_UNUSED(action); }
    virtual void unregisterHotKey() { }
    // Shows, changes or hides the bar after the shell's state changed.
    virtual void update() { }
};

} // namespace corvella
