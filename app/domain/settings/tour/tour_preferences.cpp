/*
 * Reads the tour's opened flag, taking a missing one as false.
 */
#include "domain/settings/tour/tour_preferences.h"

#include "preferences/preferences.h"

namespace corvella {

bool tourWasOpened(const Preferences &preferences)
{
    return preferences.getBool(kTourOpenedKey).value_or(false);
}

} // namespace corvella
