/*
 * Answers width questions for views: the first two methods forward to the shared frame rules, and
 * the third caps content at 720 unless less is available.
 */
#include "features/settings/qml/settings_layout.h"

#include "features/settings/qml/more_list_rules.h"

#include <algorithm>

namespace corvella {

bool SettingsLayout::framed(double windowWidth) const { return settingsFrameShown(windowWidth); }
double SettingsLayout::listWidth(double windowWidth) const { return settingsListWidth(windowWidth); }

double SettingsLayout::aloneContentWidth(double availableWidth, double windowWidth) const
{
    return windowWidth >= 600 ? std::min(720.0, availableWidth) : availableWidth;
}

} // namespace corvella
