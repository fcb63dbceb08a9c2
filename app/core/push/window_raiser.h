#pragma once

#include "providers/provider.h"

namespace corvella {

// Brings the app's main window to the front: shown, raised and given the focus. The default does nothing;
// the app installs the one over its window.
class WindowRaiser
{
public:
    virtual ~WindowRaiser() = default;
    virtual void showWindow() = 0;
};

extern const Provider<WindowRaiser> windowRaiserProvider;

} // namespace corvella
