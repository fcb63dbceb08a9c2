#pragma once

#include "host/shell/pill_placement.h"

#include <functional>

namespace corvella {

// Where the bar reads the screens from: the desktop's own, or a test's.
using PillDesktopSource = std::function<PillDesktop()>;

} // namespace corvella
