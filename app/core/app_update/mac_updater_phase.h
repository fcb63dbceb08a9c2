#pragma once

#include <QString>

namespace corvella {

// Where the host's updater is: nothing under way, downloading an update, or one waits to be installed.
enum class MacUpdaterPhase { idle, downloading, ready };

// "downloading" and "ready" as they read; any other text, or none, is idle.
MacUpdaterPhase macUpdaterPhaseFromHost(const QString &text);

} // namespace corvella
