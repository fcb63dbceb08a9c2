/*
 * Maps the short translate codes to the output-language table and builds the code lists, names and
 * flags from that mapping. One array, kShortCodes, feeds the lookup map, the featured list and the
 * exclusions in the full list, so the three agree. The map, the lists and the set of known codes
 * are made on first call and kept in function-local statics. Flag, name and label lookups reach
 * the table through translateLang.
 */
#include "domain/translate/models/translate_languages.h"

#include "core/models/translate_config.h"

#include <QHash>
#include <QSet>

#include <iterator>

namespace corvella {

namespace {

struct ShortCode
{
    const char *code;
    const char *tableCode;
};

// The order of the entries is the order of the featured list, and so of the start of the full
// list.
constexpr ShortCode kShortCodes[] = {
    {"my", "NONE"}, {"th", "THAI"}, {"ja", "JAPANESE"}, {"ko", "KOREAN"},
    {"ms", "MALAY"}, {"zh", "CHINESE"}, {"en", "ENGLISH"},
};

// The languages the voice service cannot speak.
constexpr const char *kSilentCodes[] = {
    "CORSICAN", "DHIVEHI", "ESPERANTO", "FRISIAN", "HAWAIIAN", "HMONG", "IRISH", "KRIO",
    "KURDISH", "LATIN", "MALAGASY", "MAORI", "SAMOAN", "SCOTS_GAELIC", "SHONA", "SUNDANESE",
    "UKRAINIAN", "URDU", "WELSH", "XHOSA", "YIDDISH", "YORUBA", "ZULU",
};

const QHash<QString, QString> &shortCodeMap()
{
    static const QHash<QString, QString> map = [] {
        QHash<QString, QString> made;
        for (const ShortCode &entry : kShortCodes)
            made.insert(QString::fromLatin1(entry.code), QString::fromLatin1(entry.tableCode));
        return made;
    }();
    return map;
}

} // namespace

const QStringList &translateFeaturedCodes()
{
    static const QStringList codes = [] {
        QStringList made;
        for (const ShortCode &entry : kShortCodes)
            made << QString::fromLatin1(entry.code);
        return made;
    }();
    return codes;
}

const QStringList &translateAllCodes()
{
    static const QStringList codes = [] {
        QStringList made = translateFeaturedCodes();
        QSet<QString> mapped;
        for (const ShortCode &entry : kShortCodes)
            mapped.insert(QString::fromLatin1(entry.tableCode));
        // Codes that have a short form are left out, so Thai is listed once as "th" and not again
        // as "THAI".
        for (const TargetLanguage &language : TargetLanguage::all()) {
            if (language.code() != TargetLanguage::kOriginal && !mapped.contains(language.code()))
                made << language.code();
        }
        return made;
    }();
    return codes;
}

bool isTranslateCode(const QString &code)
{
    static const QSet<QString> known(translateAllCodes().cbegin(), translateAllCodes().cend());
    return known.contains(code);
}

TargetLanguage translateLang(const QString &code)
{
    // A code without a short form is looked up as it stands: "th" becomes "THAI", while "KRIO"
    // stays "KRIO".
    return TargetLanguage::fromCode(shortCodeMap().value(code, code));
}

QString translateFlag(const QString &code)
{
    return translateLang(code).flag();
}

QString translateNativeName(const QString &code)
{
    if (code == QLatin1String("my"))
        return QStringLiteral("မြန်မာ");
    return translateLang(code).nativeName();
}

QString translateLangLabel(const QString &code)
{
    return translateFlag(code) + QLatin1Char(' ') + translateNativeName(code);
}

bool translateHasVoice(const QString &code)
{
    // The silent codes are table codes and are compared without mapping. The seven short codes
    // stand for none of them, so they answer true, as does an unknown code.
    for (const char *silent : kSilentCodes) {
        if (code == QLatin1String(silent))
            return false;
    }
    return true;
}

bool translateAvailable(const TranslateConfig &config)
{
    return config.enabled;
}

} // namespace corvella
