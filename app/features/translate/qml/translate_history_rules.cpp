/*
 * Turns stored conversations into the lines of the past-conversations list, and a conversation id
 * into the route that opens it. The list is built in one pass that keeps the order it is given,
 * using the day label to decide on a heading and the meta line to fill a row. No list state is
 * kept between calls: the current time and the language come in as arguments.
 */
#include "translate_history_rules.h"

#include "core/l10n/app_localizations.h"
#include "core/l10n/date_format.h"
#include "domain/translate/models/translate_languages.h"

#include <QRegularExpression>
#include <QUrl>

namespace corvella::translate_history {

QString dayLabel(const QDateTime &time, const QDateTime &now, const AppLocalizations &l10n)
{
    // Zero and one get a word; other differences, including a negative one for a time ahead of
    // now, fall through to the date.
    const qint64 days = noteDayDifference(time, now);
    if (days == 0)
        return l10n.text(QStringLiteral("Today"), QStringLiteral("ဒီနေ့"));
    if (days == 1)
        return l10n.text(QStringLiteral("Yesterday"), QStringLiteral("မနေ့က"));
    const QDate date = time.toLocalTime().date();
    return monthShortName(l10n, date.month()) + QLatin1Char(' ') + QString::number(date.day());
}

QString metaLine(const TranslateSession &session, const AppLocalizations &l10n)
{
    return translateFlag(session.langA) + QStringLiteral(" ⇄ ") + translateFlag(session.langB) + QStringLiteral("  ")
        + formatNoteTimeOfDay(session.updatedAt) + QStringLiteral(" · ") + l10n.translateTurnCount(session.turnCount);
}

QList<TranslateHistoryItem> items(const QList<TranslateSession> &sessions, const QDateTime &now,
                                  const AppLocalizations &l10n)
{
    QList<TranslateHistoryItem> made;
    QString lastHeading;
    for (const TranslateSession &session : sessions) {
        const QString heading = dayLabel(session.updatedAt, now, l10n);
        // The comparison is with the last heading alone, so sessions need to arrive grouped by
        // day: Today, Yesterday, Today would give three headings.
        if (heading != lastHeading) {
            TranslateHistoryItem line;
            line.heading = true;
            line.text = heading;
            made.append(line);
            lastHeading = heading;
        }
        TranslateHistoryItem row;
        row.text = session.title.value_or(QString());
        row.meta = metaLine(session, l10n);
        row.id = session.id;
        row.savedAsNote = session.noteId.has_value();
        made.append(row);
    }
    return made;
}

std::optional<QString> sessionLocation(const QString &id)
{
    static const QRegularExpression uuid(
        QStringLiteral("^[0-9a-fA-F]{8}-[0-9a-fA-F]{4}-[0-9a-fA-F]{4}-[0-9a-fA-F]{4}-[0-9a-fA-F]{12}$"));
    if (!uuid.match(id).hasMatch())
        return std::nullopt;
    return QStringLiteral("/translate?session=") + QString::fromLatin1(QUrl::toPercentEncoding(id));
}

} // namespace corvella::translate_history
