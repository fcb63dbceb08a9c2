#pragma once

#include <functional>

namespace corvella {

// The recorder's view as import mode drives it, where a view of its own takes part. Without one, the limit is
// signalled (limitReached), the view counts as shown, and the note opens once the event loop is back.
class ImportModeView
{
public:
    virtual ~ImportModeView() = default;

    virtual void showLimitReached(int limit) = 0;
    // The shell's flag for an expanded recorder; expansionRequested tells the panel as well.
    virtual void setExpanded(bool expanded) = 0;
    // Whether the recorder's view is still shown.
    virtual bool mounted() = 0;
    // Runs the work after the views have seen the collapse.
    virtual void afterNextFrame(std::function<void()> work) = 0;
};

} // namespace corvella
