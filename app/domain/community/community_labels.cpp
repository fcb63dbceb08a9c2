/*
 * Supplies the English and Burmese texts for thread types and request statuses, keyed by the raw
 * values that the backend stores. The two map functions ask for the current locale on each call
 * and return finished strings, so a map kept across a language change still shows the old
 * language. The other two use the catalogue they are given and end in a general text for a type
 * they do not know.
 */
#include "domain/community/community_labels.h"

#include "core/l10n/app_localizations.h"

namespace corvella {

QMap<QString, QString> threadTypeLabels()
{
    const AppLocalizations &l10n = l10nForCurrentLocale();
    // QMap sorts by key, so iterating gives discussion, news, question, request, showcase,
    // whatever the order written here.
    return {{QStringLiteral("news"), l10n.text(QStringLiteral("News"), QStringLiteral("သတင်းများ"), "community thread type")},
            {QStringLiteral("discussion"), l10n.text(QStringLiteral("Discussion"), QStringLiteral("ဆွေးနွေးမှု"))},
            {QStringLiteral("question"), l10n.text(QStringLiteral("Question"), QStringLiteral("မေးခွန်း"))},
            {QStringLiteral("request"), l10n.text(QStringLiteral("Request"), QStringLiteral("တောင်းဆိုမှု"))},
            {QStringLiteral("showcase"), l10n.text(QStringLiteral("Showcase"), QStringLiteral("လက်ရာ"), "community thread type")}};
}

QMap<QString, QString> requestStatusLabels()
{
    const AppLocalizations &l10n = l10nForCurrentLocale();
    // Iteration follows the keys here too: done, in_progress, planned, under_review. That is not
    // the order of progress, so a view that lists the steps needs its own order.
    return {{QStringLiteral("under_review"), l10n.text(QStringLiteral("Under review"), QStringLiteral("စိစစ်နေဆဲ"))},
            {QStringLiteral("planned"), l10n.text(QStringLiteral("Planned"), QStringLiteral("စီစဉ်ထားပြီ"))},
            {QStringLiteral("in_progress"), l10n.text(QStringLiteral("In progress"), QStringLiteral("လုပ်ဆောင်နေဆဲ"))},
            {QStringLiteral("done"), l10n.text(QStringLiteral("Done"), QStringLiteral("ပြီးပါပြီ"), "community request status")}};
}

QString newThreadLabel(const AppLocalizations &l10n, const QString &type)
{
    if (type == QLatin1String("discussion"))
        return l10n.text(QStringLiteral("New discussion"), QStringLiteral("ဆွေးနွေးမှု အသစ်"));
    if (type == QLatin1String("question"))
        return l10n.text(QStringLiteral("New question"), QStringLiteral("မေးခွန်း အသစ်"));
    if (type == QLatin1String("request"))
        return l10n.text(QStringLiteral("New request"), QStringLiteral("တောင်းဆိုမှု အသစ်"));
    if (type == QLatin1String("showcase"))
        return l10n.text(QStringLiteral("New showcase"), QStringLiteral("လက်ရာ အသစ်"));
    // News has no text of its own above and ends up here, along with unknown types.
    return l10n.text(QStringLiteral("New post"), QStringLiteral("ပို့စ်အသစ်"));
}

QString emptyThreadsLabel(const AppLocalizations &l10n, const QString &type)
{
    if (type == QLatin1String("news"))
        return l10n.text(QStringLiteral("No news yet"), QStringLiteral("သတင်း မရှိသေးပါ"));
    if (type == QLatin1String("discussion"))
        return l10n.text(QStringLiteral("No discussions yet"), QStringLiteral("ဆွေးနွေးမှု မရှိသေးပါ"));
    if (type == QLatin1String("question"))
        return l10n.text(QStringLiteral("No questions yet"), QStringLiteral("မေးခွန်း မရှိသေးပါ"));
    if (type == QLatin1String("request"))
        return l10n.text(QStringLiteral("No requests yet"), QStringLiteral("တောင်းဆိုမှု မရှိသေးပါ"));
    if (type == QLatin1String("showcase"))
        return l10n.text(QStringLiteral("Nothing shared yet"), QStringLiteral("လက်ရာ မရှိသေးပါ"));
    // All five labelled types are handled above, so this is left to unknown ones. The comparisons
    // are case-sensitive: "News" would land here.
    return l10n.text(QStringLiteral("No posts yet"), QStringLiteral("ပို့စ် မရှိသေးပါ"));
}

} // namespace corvella
