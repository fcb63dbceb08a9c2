#pragma once

#include <QDateTime>
#include <QList>
#include <QString>

namespace corvella {

class AppLocalizations;
struct ChatMessage;

// The wording of a message's time above it: "just now" under a minute (a time ahead of the clock too), whole
// minutes under an hour, whole hours under a day, whole days up to six, and the note lists' date header from
// seven days on.
QString chatFormatTime(const AppLocalizations &l10n, const QDateTime &time, const QDateTime &now);

// Whether the message at `index` gets a time separator: the first always; then one where the local day changes
// or more than 60 whole minutes passed since the message before it. An index outside the list gets none.
bool chatShouldShowTimestamp(const QList<QDateTime> &times, int index);
bool chatShouldShowTimestamp(const QList<ChatMessage> &messages, int index);

} // namespace corvella
