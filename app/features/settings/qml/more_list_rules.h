#pragma once

#include "core/app_update/app_update_info.h"
#include "core/state/async_value.h"
#include "domain/referral/models/rewards.h"

#include <QDateTime>
#include <QString>

#include <optional>

namespace corvella {

class AppLocalizations;
struct AppConfig;

// Which of the switchable rows the settings list shows, from the configuration as it stands when the list is
// built: a missing configuration counts as every switch off.
struct MoreRowVisibility
{
    bool dictation = false;
    bool learn = false;
    // Only while the community is on and has no tab of its own.
    bool community = false;

    bool operator==(const MoreRowVisibility &) const = default;
};
MoreRowVisibility moreRowVisibility(const AppConfig &config);

// The "Rewards" row's second line: none without a profile or while nothing has settled; the balance to spend
// from 1 Ks; the invitation below that and after a failure that left no value.
QString rewardsSubtitle(const AppLocalizations &l10n, bool hasProfile, const AsyncValue<Rewards> &rewards);

// The "Updates & what's new" row: its second line (none without a verdict or an installed version) and
// whether it carries the "New" badge (any verdict but up to date).
struct UpdateRowLine
{
    QString subtitle;
    bool badge = false;
};
UpdateRowLine updateRowLine(const AppLocalizations &l10n, const std::optional<AppUpdateInfo> &verdict,
                            const QDateTime &now = QDateTime::currentDateTime());

// The footer's version line: "Corvella", the flavour's suffix by the package identifier (".dev", ".staging"),
// then " v" and the version with the build number in brackets when there is one.
QString moreVersionLine(const QString &identifier, const QString &version, const QString &buildNumber);

// The web site's address from the environment file without a closing slash; empty without one.
QString settingsWebBase();

// The settings frame: the list column's width and whether a window is wide enough for the frame.
inline constexpr double kSettingsFrameMinWidth = 905;
inline constexpr double kSettingsWideListMinWidth = 1100;
double settingsListWidth(double windowWidth);
bool settingsFrameShown(double windowWidth);

} // namespace corvella
