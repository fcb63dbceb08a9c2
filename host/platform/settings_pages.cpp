/*
 * Maps a pane name to a settings page by exact, case-sensitive comparison; no name leads to the
 * sound or keyboard page.
 */
#include "host/platform/settings_pages.h"

namespace corvella {

SettingsPage SettingsPages::forPane(const QString &pane)
{
    if (pane == QLatin1String("microphone"))
        return SettingsPage::microphone;
    if (pane == QLatin1String("inputMonitoring"))
        return SettingsPage::inputMonitoring;
    if (pane == QLatin1String("accessibility"))
        return SettingsPage::accessibility;
    return SettingsPage::screenCapture;
}

} // namespace corvella
