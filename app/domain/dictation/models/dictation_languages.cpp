/*
 * Turns language codes into what the user sees, and reported language names into codes. Names,
 * flags and code checks go through one exact, case-sensitive search of the shared table, so free
 * text has to be normalised by dictationLanguageCodeFor before it can match a row. The output tag
 * is built on top of the lookups and falls back from flag to name to the raw text.
 */
#include "domain/dictation/models/dictation_languages.h"

#include "core/l10n/app_localizations.h"
#include "core/models/target_language.h"

#include <QRegularExpression>
#include <QStringList>

namespace corvella {

namespace {

const TargetLanguage *dictationTableRow(const QString &code)
{
    for (const TargetLanguage &row : TargetLanguage::all()) {
        if (row.code() == code)
            return &row;
    }
    return nullptr;
}

// A code's flag, else its name, else the text itself: what a tag shows of one language.
QString dictationTagSide(const QString &code, const AppLocalizations &l10n)
{
    if (const std::optional<QString> flag = dictationLanguageFlag(code))
        return *flag;
    if (const std::optional<QString> name = dictationLanguageName(code, l10n))
        return *name;
    return code;
}

} // namespace

std::optional<QString> dictationLanguageName(const QString &code, const AppLocalizations &l10n)
{
    if (code == TargetLanguage::kOriginal)
        return std::nullopt;
    const TargetLanguage *row = dictationTableRow(code);
    if (!row)
        return std::nullopt;
    return row->displayName(l10n);
}

std::optional<QString> dictationLanguageName(const QString &code)
{
    return dictationLanguageName(code, l10nForCurrentLocale());
}

std::optional<QString> dictationLanguageFlag(const QString &code)
{
    if (code == TargetLanguage::kOriginal)
        return std::nullopt;
    const TargetLanguage *row = dictationTableRow(code);
    // A row with an icon counts as having no flag here, so a tag shows its name instead.
    if (!row || row->icon())
        return std::nullopt;
    return row->flag();
}

std::optional<QString> dictationLanguageCodeFor(const std::optional<QString> &spoken)
{
    if (!spoken)
        return std::nullopt;
    const QString trimmed = spoken->trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    static const QRegularExpression notLetters(QStringLiteral("[^A-Z]+"));
    // Each run of other characters becomes one underscore: "Chinese (Traditional)" gives
    // "CHINESE_TRADITIONAL_", and the trim below makes it "CHINESE_TRADITIONAL". As runs collapse,
    // one character at each end is enough to remove.
    QString code = trimmed.toUpper().replace(notLetters, QStringLiteral("_"));
    if (code.startsWith(QLatin1Char('_')))
        code.remove(0, 1);
    if (code.endsWith(QLatin1Char('_')))
        code.chop(1);
    // Both names of the language lead to the one code, whatever the table search would say.
    if (code == QLatin1String("BURMESE") || code == QLatin1String("MYANMAR"))
        return TargetLanguage::kBurmese;
    if (dictationTableRow(code))
        return code;
    // Gives back the reported text and not the normalised form, so an unlisted language keeps its
    // own spelling and can still be shown.
    return trimmed;
}

std::optional<QString> dictationOutputTag(const AppLocalizations &l10n, const std::optional<QString> &language,
                                          DictationStyle style, const std::optional<QString> &spoken)
{
    QStringList parts;
    if (language && *language != TargetLanguage::kOriginal) {
        const QString target = dictationTagSide(*language, l10n);
        const std::optional<QString> from = spoken ? std::optional<QString>(dictationTagSide(*spoken, l10n)) : std::nullopt;
        // The shown texts are compared, not the codes: two codes with the same flag would
        // otherwise read as a flag pointing to itself.
        if (!from || *from == target)
            parts << QStringLiteral("→ ") + target;
        else
            parts << *from + QStringLiteral(" → ") + target;
    }
    if (style != DictationStyle::asSpoken)
        parts << dictationStyleLabel(style, l10n);
    if (parts.isEmpty())
        return std::nullopt;
    return parts.join(QStringLiteral(" · "));
}

} // namespace corvella
