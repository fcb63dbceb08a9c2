#pragma once

#include <QDateTime>
#include <QJsonObject>
#include <QString>

#include <exception>

namespace corvella {

class AppLocalizations;

// When everything goes: the reply's scheduled_for, else seven days from now.
QDateTime deletionDateFromReply(const QJsonObject &reply, const QDateTime &now);

// The e-mail line shows for a first request only, and only with an address to name.
bool deletionMentionsEmail(const QJsonObject &reply, const QString &email);

// The calendar day in Myanmar time (UTC+06:30) of the moment, whatever this computer's time zone.
QString deletionDateText(const AppLocalizations &l10n, const QDateTime &when);

// The warning sheet's line for a failed request: a lost connection, the server's own fault (500 and above),
// or a device now offline.
QString deleteFailureMessage(const AppLocalizations &l10n, const std::exception_ptr &error, bool online);

} // namespace corvella
