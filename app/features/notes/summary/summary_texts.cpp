/*
 * Builds each text from an English and a Burmese pattern, filling in the value after the pattern
 * is chosen so that each language can put it where its word order needs it. The functions keep no
 * state and depend only on their arguments.
 */
#include "features/notes/summary/summary_texts.h"

#include "core/models/target_language.h"

namespace corvella::summary_texts {

const AppLocalizations &forLanguage(const QString &languageCode)
{
    return lookupAppLocalizations(languageCode.isEmpty() ? QStringLiteral("en") : languageCode);
}

QString relativeAge(const AppLocalizations &l10n, const QDateTime &then, const QDateTime &now)
{
    const qint64 seconds = then.secsTo(now);
    // Integer division drops the remainder: 7,199 seconds are 119 minutes and 1 hour, which reads
    // "1h ago".
    const qint64 minutes = seconds / 60;
    const qint64 hours = seconds / 3600;
    const qint64 days = seconds / 86400;
    // The limits must be tested from the smallest unit up, as each test relies on the ones before
    // it. A negative difference also stops here.
    if (seconds < 60)
        return l10n.text(QStringLiteral("just now"), QStringLiteral("အခုလေးတင်"));
    if (minutes < 60)
        return l10n.text(QStringLiteral("%1m ago"), QStringLiteral("%1 မိနစ်က")).arg(minutes);
    if (hours < 24)
        return l10n.text(QStringLiteral("%1h ago"), QStringLiteral("%1 နာရီက")).arg(hours);
    if (days < 7)
        return l10n.text(QStringLiteral("%1d ago"), QStringLiteral("%1 ရက်က")).arg(days);
    // Weeks are the largest unit: 13 days give 1 week, 70 days give 10.
    return l10n.text(QStringLiteral("%1w ago"), QStringLiteral("လွန်ခဲ့သော %1 ပတ်")).arg(days / 7);
}

QString lengthLabel(const AppLocalizations &l10n, const QString &code)
{
    if (code == QLatin1String("shortest"))
        return l10n.text(QStringLiteral("Shortest"), QStringLiteral("အတိုဆုံး"));
    if (code == QLatin1String("short"))
        return l10n.text(QStringLiteral("Short"), QStringLiteral("အတို"));
    if (code == QLatin1String("medium"))
        return l10n.text(QStringLiteral("Medium"), QStringLiteral("အလယ်အလတ်"));
    if (code == QLatin1String("long"))
        return l10n.text(QStringLiteral("Long"), QStringLiteral("အရှည်"));
    if (code == QLatin1String("longest"))
        return l10n.text(QStringLiteral("Longest"), QStringLiteral("အရှည်ဆုံး"));
    return code;
}

QString versionTag(const AppLocalizations &l10n, const std::optional<OverviewVersion> &version)
{
    if (!version)
        return l10n.text(QStringLiteral("Current"), QStringLiteral("လက်ရှိ"));
    // Tested before the length, so a version the user wrote reads "Your edit" even if it carries a
    // length.
    if (version->isUserWritten())
        return l10n.text(QStringLiteral("Your edit"), QStringLiteral("သင်ပြင်ထားတာ"));
    // A length that is present but empty is treated like none, which avoids a tag ending in a bare
    // dot.
    if (version->summaryLength && !version->summaryLength->isEmpty())
        return QStringLiteral("AI · ") + lengthLabel(l10n, *version->summaryLength);
    return l10n.text(QStringLiteral("AI version"), QStringLiteral("AI ဗားရှင်း"));
}

QString translatedTo(const AppLocalizations &l10n, const QString &languageCode)
{
    // The name is looked up by the code of the language that fromCode() gives, not by the raw
    // argument.
    const QString name = TargetLanguage::displayNameForCode(TargetLanguage::fromCode(languageCode).code(), l10n);
    return l10n.text(QStringLiteral("Translated to %1"), QStringLiteral("%1 ဘာသာသို့ ပြန်ထားသည်")).arg(name);
}

QString addedToVocabulary(const AppLocalizations &l10n, const QString &term)
{
    // A single arg() call does not scan the inserted term again, so a "%1" typed in it stays as it
    // is.
    return l10n.text(QStringLiteral("“%1” added to Vocabulary"), QStringLiteral("“%1” ကို ဝေါဟာရထဲ ထည့်ပြီးပါပြီ"))
        .arg(term);
}

} // namespace corvella::summary_texts
