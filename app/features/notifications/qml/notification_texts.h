#pragma once

#include <QDateTime>
#include <QString>

namespace corvella {

class AppLocalizations;

// The short age of a notification: "just now" under a minute (and for any time ahead of now), then whole
// minutes, hours and days up to six; from seven days the date and time.
QString notificationRelativeTime(const AppLocalizations &l10n, const QDateTime &time, const QDateTime &now);
// The full date and time, "Mar 4, 2026, 9:05 AM", with ASCII digits.
QString notificationDateTime(const AppLocalizations &l10n, const QDateTime &time);
// The icon file (under icons/) for a notification type; the bell for any type without one of its own.
QString notificationIcon(const QString &type);
// The detail sheet's open button: what the link opens.
QString notificationOpenLabel(const AppLocalizations &l10n, const QString &link);
// The image to show: the trimmed address when it is a URL whose scheme is exactly "https"; else empty.
QString notificationImageUrl(const QString &imageUrl);

} // namespace corvella
