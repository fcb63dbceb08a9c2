#pragma once

#include "core/app_update/app_release_note.h"
#include "core/app_update/app_update_info.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace corvella {

class AppLocalizations;

// One entry of the release list: a note, and in all-apps mode the platform codes of the notes of its group in
// the order first met (the empty code for a note without one).
struct ReleaseEntry
{
    AppReleaseNote note;
    QStringList platforms;

    bool operator==(const ReleaseEntry &) const = default;
};

enum class ReleaseInstallStatus { none, installed, readyToInstall };

// In this-app mode every note is an entry; in all-apps mode the notes sharing a group fold into the entry of
// the first of them, which gathers their platforms. Entries keep the order of their first note.
QList<ReleaseEntry> foldReleaseNotes(const QList<AppReleaseNote> &notes, bool allApps);

// "MARCH 2024" from ICU's "yMMMM" for the language, in local time, Latin digits; empty without a time.
QString releaseMonthHeading(const std::optional<QDateTime> &liveAt, const QString &languageCode);

// "1.4.2 · Mar 5, 2024", or only the version without a live time.
QString releaseVersionLine(const AppReleaseNote &note, const AppLocalizations &l10n);

// "Mac", "iPhone", …; an unknown code is itself.
QString releasePlatformLabel(const QString &code, const AppLocalizations &l10n);

// The distinct chip labels of an entry's platforms, in order.
QStringList releasePlatformChips(const ReleaseEntry &entry, const AppLocalizations &l10n);

// Whether this computer has the entry's build: only for this computer's app, and only once the installed
// version is known. Builds decide when both are known, else the versions.
ReleaseInstallStatus releaseInstallStatus(const ReleaseEntry &entry, bool allApps, const QString &platformKey,
                                          const std::optional<AppUpdateInfo> &info);

} // namespace corvella
