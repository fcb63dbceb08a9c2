#pragma once

namespace corvella {

// The host's item in the desktop's panel and its pop-up. Until it exists there is neither.
class ShellTray
{
public:
    virtual ~ShellTray() = default;
    virtual void install() { }
    // Draws the item again (the recording clock, the unread mark).
    virtual void updateButton() { }
    virtual void closePopover() { }
    // Whether the item is there to bring the program back once its window is hidden.
    virtual bool offersWayBack() const { return true; }
};

} // namespace corvella
