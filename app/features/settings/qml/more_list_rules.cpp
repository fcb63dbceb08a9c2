/*
 * Turns configuration, rewards, update and version data into the settings list's texts, row
 * visibility and widths, in independent functions that keep no state between calls.
 */
#include "features/settings/qml/more_list_rules.h"

#include "core/config/env.h"
#include "core/l10n/app_localizations.h"
#include "core/services/app_config.h"
#include "domain/referral/models/format_ks.h"

namespace corvella {

MoreRowVisibility moreRowVisibility(const AppConfig &config)
{
    MoreRowVisibility rows;
    rows.dictation = config.macDictationEnabled;
    rows.learn = config.learnEnabled;
    rows.community = config.communityEnabled && !config.communityAsTab;
    return rows;
}

QString rewardsSubtitle(const AppLocalizations &l10n, bool hasProfile, const AsyncValue<Rewards> &rewards)
{
    if (!hasProfile)
        return {};
    // A reload that still holds the last record shows it; only a first load shows nothing yet.
    if (rewards.isLoading() && !rewards.hasValue())
        return {};
    // A failed load without a value counts as 0 and so gets the invitation, the same as a real
    // balance of 0; a balance of 1 is the first to be shown.
    const qint64 balance = rewards.hasValue() ? rewards.value->balanceMmk : 0;
    if (balance >= 1)
        return l10n.text(QStringLiteral("%1 to spend"), QStringLiteral("သုံးလို့ရတာ %1")).arg(formatKs(l10n, balance));
    return l10n.text(QStringLiteral("Share your invite"), QStringLiteral("ဖိတ်ခေါ်စာ မျှဝေမယ်"));
}

UpdateRowLine updateRowLine(const AppLocalizations &l10n, const std::optional<AppUpdateInfo> &verdict,
                            const QDateTime &now)
{
    UpdateRowLine line;
    if (!verdict)
        return line;
    // Set before the version check, so a row without an installed version can still carry the
    // badge, just without a subtitle.
    line.badge = verdict->hasUpdate(now);
    if (verdict->installedVersion.isEmpty())
        return line;
    if (line.badge)
        line.subtitle = l10n.text(QStringLiteral("%1 ready to install"), QStringLiteral("%1 ရနိုင်ပါပြီ"))
                            .arg(verdict->latestVersion.value_or(QString()));
    else
        line.subtitle = l10n.text(QStringLiteral("Up to date · %1"), QStringLiteral("နောက်ဆုံးဗားရှင်း · %1"))
                            .arg(verdict->installedVersion);
    return line;
}

QString moreVersionLine(const QString &identifier, const QString &version, const QString &buildNumber)
{
    QString line = QStringLiteral("Corvella");
    if (identifier.endsWith(QLatin1String(".dev")))
        line += QStringLiteral(" (Dev)");
    else if (identifier.endsWith(QLatin1String(".staging")))
        line += QStringLiteral(" (Staging)");
    // Without a version the build number is dropped too. An identifier ending in .staging with
    // version 1.2.0 and build 45 gives Corvella (Staging) v1.2.0 (45).
    if (version.isEmpty())
        return line;
    line += QStringLiteral(" v") + version;
    if (!buildNumber.isEmpty())
        line += QStringLiteral(" (") + buildNumber + QLatin1Char(')');
    return line;
}

QString settingsWebBase()
{
    QString base;
    try {
        base = Env::webBaseUrl().trimmed();
    } catch (...) {
        return {};
    }
    // A loop, since the value may end in several slashes; one made only of slashes comes out
    // empty.
    while (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    return base;
}

double settingsListWidth(double windowWidth)
{
    // The bound is inclusive: 1099 gives 300 and 1100 gives 340.
    return windowWidth >= kSettingsWideListMinWidth ? 340 : 300;
}

bool settingsFrameShown(double windowWidth)
{
    return windowWidth >= kSettingsFrameMinWidth;
}

} // namespace corvella
