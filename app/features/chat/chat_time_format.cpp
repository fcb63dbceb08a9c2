/*
 * Words a message's age and decides which messages get a time above them. Both work in whole units
 * by integer division, so a part of a minute, hour or day is dropped.
 */
#include "features/chat/chat_time_format.h"

#include "core/l10n/app_localizations.h"
#include "core/l10n/date_format.h"
#include "domain/chat/models/chat_message.h"

namespace corvella {

QString chatFormatTime(const AppLocalizations &l10n, const QDateTime &time, const QDateTime &now)
{
    const qint64 seconds = time.secsTo(now);
    if (seconds < 60)
        return l10n.text(QStringLiteral("just now"), QStringLiteral("အခုလေးတင်"));
    const qint64 minutes = seconds / 60;
    if (minutes < 60)
        return l10n.text(QStringLiteral("%1m ago"), QStringLiteral("%1 မိနစ်က")).arg(minutes);
    const qint64 days = seconds / 86400;
    // Six days and 23 hours is 601200 / 86400 = 6 and still reads "6d ago"; 604800 seconds gives 7
    // and the date header.
    if (days > 6)
        return formatNoteSectionHeader(time, now, l10n);
    if (days >= 1)
        return l10n.text(QStringLiteral("%1d ago"), QStringLiteral("%1 ရက်က")).arg(days);
    return l10n.text(QStringLiteral("%1h ago"), QStringLiteral("%1 နာရီက")).arg(seconds / 3600);
}

bool chatShouldShowTimestamp(const QList<QDateTime> &times, int index)
{
    if (index < 0 || index >= times.size())
        return false;
    if (index == 0)
        return true;
    const QDateTime previous = times.at(index - 1).toLocalTime();
    const QDateTime current = times.at(index).toLocalTime();
    if (previous.date() != current.date())
        return true;
    // 3659 seconds make 60 minutes and no separator; 3660 make 61 and get one. On the same day, a
    // message dated before the one above it gives a negative count and gets none.
    return previous.secsTo(current) / 60 > 60;
}

bool chatShouldShowTimestamp(const QList<ChatMessage> &messages, int index)
{
    QList<QDateTime> times;
    times.reserve(messages.size());
    for (const ChatMessage &message : messages)
        times.append(message.createdAt.toDateTime());
    return chatShouldShowTimestamp(times, index);
}

} // namespace corvella
