#pragma once

#include "core/utils/cap_refresh.h"

#include <qcoro/qcorotask.h>

#include <QString>

#include <chrono>
#include <functional>
#include <optional>

namespace corvella {

class AppConfigService;
class HomeSources;
class NotesNotifier;

// The home screen's reload: asks the profile and the to-dos to load again without waiting, then reloads the
// remote configuration and the notes at once and waits for both, at most `cap`. What is shown stays in every
// case, and a reload that runs past the cap goes on in the background. Gives the error toast's text when the
// reload failed or gave up while `online` (read when the wait ends) says the device is online; offline the
// banner already says why, so nothing is shown.
QCoro::Task<std::optional<QString>> refreshHome(NotesNotifier &notes, AppConfigService *config, HomeSources *sources,
                                                std::function<bool()> online,
                                                std::chrono::milliseconds cap = kRefreshCap);

} // namespace corvella
