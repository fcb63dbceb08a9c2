#pragma once

#include "core/utils/cap_refresh.h"

#include <qcoro/qcorotask.h>

#include <chrono>

namespace corvella {

class AppConfigService;
class HomeSources;
class NotesNotifier;

// The home screen's reload: asks the profile, the to-dos and the tour line to load again without waiting,
// then reloads the remote configuration and the notes at once and waits for both, at most `cap`. True only
// when both came back in time and the notes loaded; what is shown stays in every case, and a reload that
// runs past the cap goes on in the background.
QCoro::Task<bool> refreshHome(NotesNotifier &notes, AppConfigService *config, HomeSources *sources,
                              std::chrono::milliseconds cap = kRefreshCap);

} // namespace corvella
