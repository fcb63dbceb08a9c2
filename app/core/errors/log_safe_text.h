#pragma once

#include <QString>
#include <QVariant>

namespace corvella {

// An error text as it may appear in a log line: private assignments, credentials and the app's directories
// masked, cut to 200 characters.
QString logSafeText(const QString &text);

// Which end of a long log an excerpt is taken from.
enum class LogEnd { first, last };

// An excerpt of a program's log for a log line: the first or last `count` lines that are not blank, each
// trimmed, joined by " | " and masked like logSafeText. Empty when the log has no such line.
QString logExcerpt(const QString &log, int count, LogEnd end);

// A decoded reply body (map, list, text or nothing) as it may appear in a log line: members under private keys
// are left out before the rest is written as JSON and masked like logSafeText.
QString logSafeDetails(const QVariant &details);

} // namespace corvella
