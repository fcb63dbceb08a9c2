/*
 * Turns release notes into what a release list shows. foldReleaseNotes groups the notes into
 * entries; the other functions derive headings, version lines, chips and install status from an
 * entry or its note. They keep no state between calls, and texts come from the localisations or
 * language handed in.
 */
#include "features/settings/qml/whats_new_rules.h"

#include "core/l10n/app_localizations.h"
#include "core/l10n/date_format.h"
#include "core/l10n/date_skeleton.h"

#include <QHash>

namespace corvella {

QList<ReleaseEntry> foldReleaseNotes(const QList<AppReleaseNote> &notes, bool allApps)
{
    QList<ReleaseEntry> entries;
    // Maps a group to the index of its entry; the indexes hold because entries only grows at the
    // end.
    QHash<QString, qsizetype> groups;
    for (const AppReleaseNote &note : notes) {
        const QString platform = note.platform.value_or(QString());
        // Notes A (group g, ios), B (no group) and C (group g, windows) give two entries: A with
        // ios and windows, then B.
        if (allApps && note.groupId) {
            const auto found = groups.constFind(*note.groupId);
            if (found != groups.constEnd()) {
                entries[*found].platforms.append(platform);
                continue;
            }
            groups.insert(*note.groupId, entries.size());
        }
        // In this-app mode the platforms stay empty, so such an entry gets no chips.
        entries.append(ReleaseEntry{note, allApps ? QStringList{platform} : QStringList()});
    }
    return entries;
}

QString releaseMonthHeading(const std::optional<QDateTime> &liveAt, const QString &languageCode)
{
    if (!liveAt || !liveAt->isValid())
        return {};
    // The month is that of the local day: 31 March 20:00 UTC is 1 April 02:30 at UTC+6:30 and
    // falls under April. releaseVersionLine converts the same way, so heading and date agree.
    const QDateTime local = liveAt->toLocalTime();
    return latinDigits(formatDateSkeleton(local, QStringLiteral("yMMMM"), languageCode)).toUpper();
}

QString releaseVersionLine(const AppReleaseNote &note, const AppLocalizations &l10n)
{
    if (!note.liveAt || !note.liveAt->isValid())
        return note.version;
    const QDate day = note.liveAt->toLocalTime().date();
    return note.version + QStringLiteral(" · ") + monthShortName(l10n, day.month()) + QLatin1Char(' ')
        + QString::number(day.day()) + QStringLiteral(", ") + QString::number(day.year());
}

QString releasePlatformLabel(const QString &code, const AppLocalizations &l10n)
{
    if (code == QLatin1String("ios"))
        return QStringLiteral("iPhone");
    if (code == QLatin1String("android"))
        return QStringLiteral("Android");
    if (code == QLatin1String("macos") || code == QLatin1String("macos_store"))
        return QStringLiteral("Mac");
    if (code == QLatin1String("windows"))
        return QStringLiteral("Windows");
    if (code == QLatin1String("web"))
        return l10n.text("Web", "ဝဘ်");
    return code;
}

QStringList releasePlatformChips(const ReleaseEntry &entry, const AppLocalizations &l10n)
{
    QStringList codes;
    for (const QString &code : entry.platforms) {
        if (!codes.contains(code))
            codes.append(code);
    }
    QStringList labels;
    for (const QString &code : codes) {
        // A note without a platform adds no chip.
        if (!code.isEmpty())
            labels.append(releasePlatformLabel(code, l10n));
    }
    return labels;
}

ReleaseInstallStatus releaseInstallStatus(const ReleaseEntry &entry, bool allApps, const QString &platformKey,
                                          const std::optional<AppUpdateInfo> &info)
{
    if (allApps && entry.note.platform.value_or(QString()) != platformKey)
        return ReleaseInstallStatus::none;
    if (!info || info->installedVersion.isEmpty())
        return ReleaseInstallStatus::none;
    // With build 41 installed, a note of build 41 is installed, 42 is ready and 40 has no status,
    // whatever the version texts say. When either build is missing, versions are compared only for
    // equality, so readyToInstall cannot result.
    const bool bothBuilds = entry.note.build && info->installedBuild;
    const bool installed = bothBuilds ? *entry.note.build == *info->installedBuild
                                      : entry.note.version == info->installedVersion;
    if (installed)
        return ReleaseInstallStatus::installed;
    if (bothBuilds && *info->installedBuild < *entry.note.build)
        return ReleaseInstallStatus::readyToInstall;
    return ReleaseInstallStatus::none;
}

} // namespace corvella
