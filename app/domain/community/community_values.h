#pragma once

#include <QDateTime>
#include <QJsonValue>
#include <QString>

#include <optional>

namespace corvella {

// How the community reads a row's values, whatever type the backend stored: a text field never fails on a
// number, a count never fails on a text, and a flag is on only for a real boolean true.

// Nothing gives the empty text; anything else its text form.
QString communityText(const QJsonValue &value);
// Nothing, or an empty text, gives nothing; anything else its text form.
std::optional<QString> communityTextOrNull(const QJsonValue &value);
// A number's whole part (cut towards zero); a text holding a finite number the same; anything else 0.
qint64 communityInt(const QJsonValue &value);
// True only for the boolean true.
bool communityFlag(const QJsonValue &value);
// An ISO-8601 time; when missing or unreadable, `now`.
QDateTime communityDate(const QJsonValue &value, const QDateTime &now);

} // namespace corvella
