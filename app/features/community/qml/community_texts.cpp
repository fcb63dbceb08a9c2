/*
 * Maps community data to the short texts, badges and icon names that cards and tabs show. The
 * functions keep no state of their own and do not fail on unknown input: a kind or key they don't
 * know gets a general label or icon.
 */
#include "features/community/qml/community_texts.h"

#include "core/l10n/app_localizations.h"
#include "core/l10n/date_format.h"
#include "domain/community/community_labels.h"

namespace corvella {

QString timeAgo(const AppLocalizations &l10n, const QDateTime &time, const QDateTime &now)
{
    // The division drops the remainder, so 119 seconds count as 1 minute. A time ahead of `now`
    // gives 0 or less, and an invalid one gives 0.
    const qint64 minutes = time.msecsTo(now) / 60'000;
    if (minutes < 1)
        return l10n.text(QStringLiteral("just now"), QStringLiteral("အခုလေးတင်"));
    // The unit chosen here must match the branches below: 59 stays 59 minutes, 90 becomes 1 hour,
    // 2880 becomes 2 days.
    const QString count = QString::number(minutes < 60 ? minutes : minutes < 24 * 60 ? minutes / 60 : minutes / (24 * 60));
    if (minutes < 60)
        return l10n.isMyanmar() ? count + QStringLiteral(" မိနစ်က") : count + QStringLiteral("m ago");
    if (minutes < 24 * 60)
        return l10n.isMyanmar() ? count + QStringLiteral(" နာရီက") : count + QStringLiteral("h ago");
    // Days run up to 29; from 43,200 minutes on, the date is shown.
    if (minutes < 30 * 24 * 60)
        return l10n.isMyanmar() ? count + QStringLiteral(" ရက်က") : count + QStringLiteral("d ago");
    const QDate date = time.toLocalTime().date();
    const QString month = monthShortName(l10n, date.month());
    const QString day = QString::number(date.day());
    // Both years are taken in local time. A thread of 20 December 2023 read on 1 February 2024
    // shows "Dec 20, 2023" in English.
    if (date.year() == now.toLocalTime().date().year())
        return l10n.isMyanmar() ? month + QLatin1Char(' ') + day + QStringLiteral(" ရက်") : month + QLatin1Char(' ') + day;
    return month + QLatin1Char(' ') + day + QStringLiteral(", ") + QString::number(date.year());
}

QVariantList threadBadges(const AppLocalizations &l10n, const CommunityThread &thread)
{
    QVariantList badges;
    auto add = [&badges](const char *kind, const QString &label) {
        badges.append(QVariantMap{{QStringLiteral("kind"), QLatin1String(kind)}, {QStringLiteral("label"), label}});
    };
    if (thread.pinned)
        add("pinned", l10n.text(QStringLiteral("Pinned"), QStringLiteral("ပင်ထား")));
    if (thread.type == QLatin1String("request")) {
        // A status without a label gives an empty string and so no badge. Requests never reach the
        // "answered" branch.
        const QString status = requestStatusLabels().value(thread.status);
        if (!status.isEmpty())
            add("status", status);
    } else if (thread.status == QLatin1String("answered")) {
        add("answered", l10n.text(QStringLiteral("Answered"), QStringLiteral("ဖြေပြီး")));
    }
    return badges;
}

QString guideKindLabel(const AppLocalizations &l10n, const QString &kind)
{
    if (kind == QLatin1String("tutorial"))
        return l10n.text(QStringLiteral("Tutorial"), QStringLiteral("သင်ခန်းစာ"));
    if (kind == QLatin1String("announcement"))
        return l10n.text(QStringLiteral("News"), QStringLiteral("သတင်း"), "learning post kind");
    if (kind == QLatin1String("changelog"))
        return l10n.text(QStringLiteral("Changelog"), QStringLiteral("အပ်ဒိတ်မှတ်တမ်း"));
    return l10n.text(QStringLiteral("Guide"), QStringLiteral("လမ်းညွှန်"));
}

QString communityTabIcon(const QString &keyOrType)
{
    if (keyOrType == QLatin1String("news"))
        return QStringLiteral("megaphone");
    if (keyOrType == QLatin1String("guides"))
        return QStringLiteral("book");
    if (keyOrType == QLatin1String("discussion"))
        return QStringLiteral("bubbles");
    if (keyOrType == QLatin1String("question"))
        return QStringLiteral("question");
    if (keyOrType == QLatin1String("request"))
        return QStringLiteral("bulb");
    if (keyOrType == QLatin1String("showcase"))
        return QStringLiteral("sparkles");
    return QStringLiteral("hash");
}

} // namespace corvella
