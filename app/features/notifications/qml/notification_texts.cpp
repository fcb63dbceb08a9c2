/*
 * Turns the raw fields of a notification into display texts, icon names and an image address. The
 * functions keep no state beyond a constant icon table; the caller passes in the language and, for
 * ages, the current time. Ages past the day range fall through to the full date.
 */
#include "features/notifications/qml/notification_texts.h"

#include "core/l10n/app_localizations.h"
#include "core/l10n/date_format.h"
#include "core/router/content_link.h"

#include <QUrl>

namespace corvella {

QString notificationRelativeTime(const AppLocalizations &l10n, const QDateTime &time, const QDateTime &now)
{
    // Negative when time lies ahead of now, which the first check also catches. The checks rise
    // and the divisions round down: 5400 seconds is not below 3600, so it becomes 5400 / 3600 = 1,
    // "1h ago".
    const qint64 seconds = time.secsTo(now);
    if (seconds < 60)
        return l10n.text(QStringLiteral("just now"), QStringLiteral("အခုလေးတင်"));
    const QString minutes = QString::number(seconds / 60);
    if (seconds < 3600)
        return l10n.text(minutes + QStringLiteral("m ago"), minutes + QStringLiteral(" မိနစ်က"));
    const QString hours = QString::number(seconds / 3600);
    if (seconds < 86400)
        return l10n.text(hours + QStringLiteral("h ago"), hours + QStringLiteral(" နာရီက"));
    const qint64 days = seconds / 86400;
    // 604799 seconds still divide to 6 days; one second more gives 7 and the date is shown.
    if (days <= 6) {
        const QString count = QString::number(days);
        return l10n.text(count + QStringLiteral("d ago"), count + QStringLiteral(" ရက်က"));
    }
    return notificationDateTime(l10n, time);
}

QString notificationDateTime(const AppLocalizations &l10n, const QDateTime &time)
{
    // Converted before the date is taken, as the day can differ: 23:30 UTC is already 6:00 the
    // next day at UTC+6:30.
    const QDateTime local = time.toLocalTime();
    const QDate date = local.date();
    // Applied to the joined text, so digits from the time formatter are covered along with the day
    // and year.
    return latinDigits(monthShortName(l10n, date.month()) + QLatin1Char(' ') + QString::number(date.day()) + QStringLiteral(", ")
                       + QString::number(date.year()) + QStringLiteral(", ") + formatNoteTimeOfDay(local));
}

QString notificationIcon(const QString &type)
{
    static const QHash<QString, QString> exact{
        {QStringLiteral("transcription"), QStringLiteral("document")},
        {QStringLiteral("todo_reminder"), QStringLiteral("alarm")},
        {QStringLiteral("todo_digest"), QStringLiteral("checklist")},
        {QStringLiteral("reply_to_thread"), QStringLiteral("chat-bubble")},
        {QStringLiteral("answer_accepted"), QStringLiteral("check-circle")},
        {QStringLiteral("request_status"), QStringLiteral("info")},
        {QStringLiteral("news"), QStringLiteral("megaphone")},
        {QStringLiteral("announcement"), QStringLiteral("megaphone")},
    };
    if (const auto found = exact.constFind(type); found != exact.constEnd())
        return *found;
    // Tested after the table, so an exact entry would win over this prefix.
    if (type.startsWith(QLatin1String("lifecycle")))
        return QStringLiteral("microphone");
    return QStringLiteral("bell");
}

// Judges by the resolved target rather than the raw link. The kind is checked together with the
// route, and targets that match none of the cases get the plain "Open".
QString notificationOpenLabel(const AppLocalizations &l10n, const QString &link)
{
    const ContentLinkTarget target = resolveContentLink(link);
    if (target.kind == ContentLinkKind::push && target.route.startsWith(QLatin1String("/note/")))
        return l10n.text(QStringLiteral("Open note"), QStringLiteral("မှတ်စု ဖွင့်မယ်"));
    if (target.kind == ContentLinkKind::push && target.route.startsWith(QLatin1String("/community/thread/")))
        return l10n.text(QStringLiteral("Open post"), QStringLiteral("ပို့စ် ဖွင့်မယ်"));
    if (target.kind == ContentLinkKind::todo)
        return l10n.text(QStringLiteral("Open To-do"), QStringLiteral("ဆောင်ရွက်ရန် ဖွင့်မယ်"));
    return l10n.text(QStringLiteral("Open"), QStringLiteral("ဖွင့်မယ်"));
}

QString notificationImageUrl(const QString &imageUrl)
{
    const QString trimmed = imageUrl.trimmed();
    const QUrl url(trimmed, QUrl::StrictMode);
    if (trimmed.isEmpty() || !url.isValid() || url.scheme() != QLatin1String("https") || url.host().isEmpty())
        return {};
    return trimmed;
}

} // namespace corvella
