#pragma once

#include "core/app_update/app_release_note.h"

#include <QByteArray>
#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

namespace corvella {

// The backend's verdict on the running build, in order of urgency.
enum class AppUpdateState { upToDate, available, grace, required };

// "up_to_date", "available", "grace", "required"; any other text reads as up to date.
QString appUpdateStateWire(AppUpdateState state);
AppUpdateState appUpdateStateFromWire(const QString &wire);

// Whether the running build is current, as the backend last said, with what the update screens show.
struct AppUpdateInfo
{
    AppUpdateState storedState = AppUpdateState::upToDate; // as received; see state()
    QString installedVersion;
    std::optional<qint64> installedBuild;
    std::optional<QString> latestVersion;
    std::optional<qint64> latestBuild;
    std::optional<QString> minimumVersion;
    std::optional<qint64> minimumBuild;
    std::optional<QDateTime> asksFrom; // end of the grace period, local time
    std::optional<QString> url; // trimmed, absent when blank
    QList<AppReleaseNote> notes;
    QJsonObject messages; // state key -> language -> {"title", "body"}
    std::optional<QDateTime> checkedAt;

    // The stored state, except that a grace period whose deadline has come reads as required.
    AppUpdateState state(const QDateTime &now = QDateTime::currentDateTime()) const;
    bool hasUpdate(const QDateTime &now = QDateTime::currentDateTime()) const
    {
        return state(now) != AppUpdateState::upToDate;
    }
    // A server text for the update screens, trimmed, with {version}, {date} and {app} filled in; the language's
    // entry, else the English one; none when missing or blank.
    std::optional<QString> message(const QString &stateKey, const QString &language, const QString &field) const;

    // A reply of app_update_check, or a cache entry. "latest", "minimum" and "messages" count only as objects and
    // "notes" only as an array (object elements only); a value of the wrong type throws JsonFormatException.
    static AppUpdateInfo fromServer(const QJsonObject &reply, std::optional<qint64> installedBuild,
                                    const QString &installedVersion);
    // The cache entry: state, installed_build, installed_version, latest, minimum, url, notes, messages,
    // checked_at, in that order.
    QByteArray toCache() const;

    bool operator==(const AppUpdateInfo &) const = default;
};

} // namespace corvella
