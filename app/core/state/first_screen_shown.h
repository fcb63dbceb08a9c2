#pragma once

#include "core/state/latch.h"
#include "providers/provider.h"
#include "providers/provider_scope.h"

#include <memory>

namespace corvella {

// Opens once the first screen after the splash has been drawn. Work that nothing on that frame shows (a live
// feed's connection, the host program's menus) waits for it, so that it takes neither memory nor time from the
// start: the app's start-up holds it closed until that frame (it overrides this provider). Anywhere else (a
// test's scope, a view rendered alone) it is open from the start.
inline const Provider<Latch> firstScreenShownProvider{"firstScreenShownProvider", [](ProviderScope &) {
    auto shown = std::make_unique<Latch>();
    shown->open();
    return shown;
}};

} // namespace corvella
