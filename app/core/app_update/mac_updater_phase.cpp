/*
 * Maps the host's phase text to the enum by exact, case-sensitive match, so "Ready" gives idle.
 */
#include "core/app_update/mac_updater_phase.h"

namespace corvella {

MacUpdaterPhase macUpdaterPhaseFromHost(const QString &text)
{
    if (text == QLatin1String("downloading"))
        return MacUpdaterPhase::downloading;
    if (text == QLatin1String("ready"))
        return MacUpdaterPhase::ready;
    return MacUpdaterPhase::idle;
}

} // namespace corvella
