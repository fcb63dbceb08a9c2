#pragma once

#include <functional>

namespace corvella {

// The recorder's view as import mode drives it. Without one, the guest limit is signalled by the controller,
// the expansion is only its own property, the view counts as shown, and deferred work runs once the event loop
// is back.
class ImportModeView
{
public:
    virtual ~ImportModeView() = default;

    // The guest-limit dialog.
    virtual void showLimitReached(int limit) = 0;
    // The shell's flag for an expanded recorder.
    virtual void setExpanded(bool expanded) = 0;
    // Whether the recorder's view is still shown.
    virtual bool mounted() const = 0;
    // Runs the work after the views have drawn the next frame (and seen the collapse).
    virtual void afterNextFrame(std::function<void()> work) = 0;
};

} // namespace corvella
