/*
 * Turns the language text of a note into a label in the app's language, for one language or a
 * pair. The text is first tried as a bracketed pair, then as two parts around a separator, and
 * otherwise taken as a single token. Each token is mapped through the aliases to a code and named
 * only if that code is a known output language; other text is shown as it was written.
 */
#include "features/notes/meta/note_language_label.h"

#include "core/l10n/app_localizations.h"
#include "core/models/target_language.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>

namespace corvella::note_meta {

namespace {

// Short codes and other names the backend writes for a language, by the output language they stand for.
const QHash<QString, QString> &aliases()
{
    // Keys must be lower case, because the token is lowercased before the lookup.
    static const QHash<QString, QString> table{
        {QStringLiteral("my"), TargetLanguage::kBurmese},      {QStringLiteral("mya"), TargetLanguage::kBurmese},
        {QStringLiteral("bur"), TargetLanguage::kBurmese},     {QStringLiteral("burmese"), TargetLanguage::kBurmese},
        {QStringLiteral("myanmar"), TargetLanguage::kBurmese}, {QStringLiteral("en"), QStringLiteral("ENGLISH")},
        {QStringLiteral("eng"), QStringLiteral("ENGLISH")},    {QStringLiteral("ja"), QStringLiteral("JAPANESE")},
        {QStringLiteral("jp"), QStringLiteral("JAPANESE")},    {QStringLiteral("ko"), QStringLiteral("KOREAN")},
        {QStringLiteral("th"), QStringLiteral("THAI")},        {QStringLiteral("zh"), QStringLiteral("CHINESE")},
        {QStringLiteral("vi"), QStringLiteral("VIETNAMESE")},  {QStringLiteral("hi"), QStringLiteral("HINDI")},
        {QStringLiteral("fr"), QStringLiteral("FRENCH")},      {QStringLiteral("de"), QStringLiteral("GERMAN")},
        {QStringLiteral("es"), QStringLiteral("SPANISH")},     {QStringLiteral("id"), QStringLiteral("INDONESIAN")},
        {QStringLiteral("ms"), QStringLiteral("MALAY")},       {QStringLiteral("ru"), QStringLiteral("RUSSIAN")},
        {QStringLiteral("ar"), QStringLiteral("ARABIC")},      {QStringLiteral("pt"), QStringLiteral("PORTUGUESE")},
        {QStringLiteral("it"), QStringLiteral("ITALIAN")},     {QStringLiteral("bn"), QStringLiteral("BENGALI")},
        {QStringLiteral("ta"), QStringLiteral("TAMIL")},
    };
    return table;
}

const QSet<QString> &knownCodes()
{
    static const QSet<QString> codes = [] {
        QSet<QString> all;
        for (const TargetLanguage &language : TargetLanguage::all())
            all.insert(language.code());
        return all;
    }();
    return codes;
}

// Each side is resolved on its own, so a known language can stand beside one shown as written.
QString joined(const AppLocalizations &l10n, const QString &first, const QString &second)
{
    return singleLanguageLabel(l10n, first) + l10n.text(QStringLiteral(" with "), QStringLiteral(" နှင့် "))
        + singleLanguageLabel(l10n, second);
}

} // namespace

QString noteLanguageLabel(const AppLocalizations &l10n, const QString &language)
{
    // "English (with Burmese)" captures "English" and "Burmese". A bracket that doesn't start with
    // one of the three joiners, as in "Chinese (Traditional)", does not match.
    static const QRegularExpression withForm(QStringLiteral("^(.+?)\\s*\\((?:with|and|\\+)\\s*(.+?)\\)$"),
                                             QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression separator(QStringLiteral("\\s*[+/,&]\\s*"));
    const QString trimmed = language.trimmed();
    // Tried before the separators, or "English (+ Burmese)" would be split into "English (" and
    // "Burmese)".
    const QRegularExpressionMatch match = withForm.match(trimmed);
    if (match.hasMatch())
        return joined(l10n, match.captured(1), match.captured(2));
    const QStringList parts = trimmed.split(separator);
    // "en/my" gives two parts and a joined label. Three parts, or an empty side as in "en+", leave
    // the whole text to be handled as one token.
    if (parts.size() == 2 && !parts.at(0).isEmpty() && !parts.at(1).isEmpty())
        return joined(l10n, parts.at(0), parts.at(1));
    return singleLanguageLabel(l10n, trimmed);
}

QString singleLanguageLabel(const AppLocalizations &l10n, const QString &token)
{
    const QString t = token.trimmed().toLower();
    if (t.isEmpty())
        return token;
    // "jp" becomes "JAPANESE" through the table; "Korean" has no alias, so its upper case "KOREAN"
    // is the code to check.
    const QString code = aliases().value(t, t.toUpper());
    // "ORIGINAL" is a request, not a language: a note never speaks it.
    if (code != TargetLanguage::kOriginal && knownCodes().contains(code))
        return TargetLanguage::displayNameForCode(code, l10n);
    return token.trimmed();
}

} // namespace corvella::note_meta
