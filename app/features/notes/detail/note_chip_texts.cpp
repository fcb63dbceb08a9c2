/*
 * Turns stored note values into what the chips and status lines display. The functions keep no
 * state besides a constant language table, and missing or unknown input leads to a neutral answer
 * rather than an error. Wording comes in an English and a Burmese form, and the localizations
 * object picks one.
 */
#include "features/notes/detail/note_chip_texts.h"

#include "core/l10n/app_localizations.h"
#include "core/models/target_language.h"

#include <QHash>

namespace corvella {

QString noteLanguageLabel(const AppLocalizations &l10n, const QString &language)
{
    if (language.isEmpty() || language == QStringLiteral("NONE") || language == QStringLiteral("ORIGINAL"))
        return l10n.text(QStringLiteral("Original"), QStringLiteral("မူရင်း"));
    // Handled ahead of the table, which has no entry for this code; "MY" matches too.
    if (language.compare(QStringLiteral("my"), Qt::CaseInsensitive) == 0)
        return l10n.text(QStringLiteral("Burmese"), QStringLiteral("မြန်မာ"));
    static const QHash<QString, QString> codes{
        {QStringLiteral("en"), QStringLiteral("ENGLISH")},
        {QStringLiteral("ja"), QStringLiteral("JAPANESE")},
        {QStringLiteral("ko"), QStringLiteral("KOREAN")},
        {QStringLiteral("th"), QStringLiteral("THAI")},
        {QStringLiteral("zh"), QStringLiteral("CHINESE")},
        {QStringLiteral("vi"), QStringLiteral("VIETNAMESE")},
    };
    // Short codes are found in any case, so "EN" becomes "ENGLISH". A value outside the table is
    // passed on in upper case, so a full name such as "english" also arrives as "ENGLISH".
    const QString code = codes.value(language.toLower(), language.toUpper());
    return TargetLanguage::fromCode(code).displayName(l10n);
}

// A missing level becomes an empty string, matches no name and ends at grey. Case does not matter:
// "med" and "Medium" both give orange.
QColor styleLevelColor(const std::optional<QString> &level)
{
    // The toolkit's standard palette: deepPurple, orange, green and grey at their 500 shade.
    const QString upper = level.value_or(QString()).toUpper();
    if (upper == QStringLiteral("HIGH") || upper == QStringLiteral("PRO"))
        return QColor(0x67, 0x3A, 0xB7);
    if (upper == QStringLiteral("MED") || upper == QStringLiteral("MEDIUM"))
        return QColor(0xFF, 0x98, 0x00);
    if (upper == QStringLiteral("LOW") || upper == QStringLiteral("LIGHT"))
        return QColor(0x4C, 0xAF, 0x50);
    return QColor(0x9E, 0x9E, 0x9E);
}

QString audioRemovedText(const AppLocalizations &l10n, std::optional<int> retentionDays)
{
    // Checked first, so the cases below can rely on a period of 0 or more.
    if (!retentionDays || *retentionDays < 0)
        return l10n.text(QStringLiteral("Audio removed after its keep period"), QStringLiteral("သိမ်းထားချိန် ကုန်လို့ အသံဖိုင်ကို ဖယ်ထားပါတယ်"));
    const int days = *retentionDays;
    if (days == 0)
        return l10n.text(QStringLiteral("Audio removed after transcribing (your setting)"),
                         QStringLiteral("သင့်ဆက်တင်အရ စာသားပြောင်းပြီးတာနဲ့ အသံဖိုင်ကို ဖယ်ထားပါတယ်"));
    // One day has its own wording because the English plural below would read "1 days".
    if (days == 1)
        return l10n.text(QStringLiteral("Audio removed after 1 day (your setting)"),
                         QStringLiteral("သင့်ဆက်တင်အရ 1 ရက်ပြည့်လို့ အသံဖိုင်ကို ဖယ်ထားပါတယ်"));
    // QString::number ignores the locale, so both languages show the same digits: 30 reads "30".
    const QString number = QString::number(days);
    return l10n.text(QStringLiteral("Audio removed after ") + number + QStringLiteral(" days (your setting)"),
                     QStringLiteral("သင့်ဆက်တင်အရ ") + number + QStringLiteral(" ရက်ပြည့်လို့ အသံဖိုင်ကို ဖယ်ထားပါတယ်"));
}

int shownCountFrom(const std::optional<QString> &stored)
{
    if (!stored)
        return 0;
    bool ok = false;
    // Surrounding blanks are accepted, so " 3 " gives 3. Text such as "3x", or a number too large
    // for an int, fails the conversion and counts as 0.
    const int count = stored->trimmed().toInt(&ok);
    return ok ? count : 0;
}

} // namespace corvella
