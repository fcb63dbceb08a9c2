#pragma once

#include "core/models/timestamp.h"

#include <QString>

#include <optional>

namespace corvella {

// The lines of the account page's header card.
struct AccountHeaderLines
{
    QString firstLine; // empty while the profile has not loaded (a placeholder bar shows)
    QString emailLine; // empty when the e-mail is not shown
    QString joinedLine; // empty while loading or without a creation time
};

// loaded: the profile has loaded (with or without a row). The first line is the trimmed display name, else the
// e-mail, else "Corvella User"; the e-mail line shows only beside a name, or while loading, so it never shows
// twice.
AccountHeaderLines accountHeaderLines(bool loaded, const std::optional<QString> &displayName,
                                      const std::optional<Timestamp> &createdAt, const QString &email,
                                      const QString &languageCode);

// "Mar 2024" / the Burmese month and year, from ICU's "yMMM" for the language, in local time, Latin digits.
QString formatJoinDate(const Timestamp &time, const QString &languageCode);

} // namespace corvella
