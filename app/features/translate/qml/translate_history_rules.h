#pragma once

#include "domain/translate/models/translate_session.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

namespace corvella {

class AppLocalizations;

// One line of the past-conversations list: a day heading, or a conversation's row.
struct TranslateHistoryItem
{
    bool heading = false;
    QString text;     // the heading, or the row's title ("" without one)
    QString meta;     // a row's flags, time of day and turn count
    QString id;       // a row's conversation
    bool savedAsNote = false;

    bool operator==(const TranslateHistoryItem &) const = default;
};

namespace translate_history {

// "Today", "Yesterday", else the short month and day without a year, by calendar dates in local time.
QString dayLabel(const QDateTime &time, const QDateTime &now, const AppLocalizations &l10n);

// "🇲🇲 ⇄ 🇹🇭  9:05 AM · 3 turns".
QString metaLine(const TranslateSession &session, const AppLocalizations &l10n);

// The headings and rows in the list's order: a heading wherever the day's text differs from the last one
// shown, so that neighbours of one month and day share a heading even across years.
QList<TranslateHistoryItem> items(const QList<TranslateSession> &sessions, const QDateTime &now,
                                  const AppLocalizations &l10n);

// "/translate?session=<id>" for a conversation id shaped like a UUID; none for anything else, which no row
// the backend wrote carries and which must not reach the route's query.
std::optional<QString> sessionLocation(const QString &id);

} // namespace translate_history

} // namespace corvella
