/*
 * Holds the table of output languages and answers lookups on it. Two structures are built from the
 * same rows on first use and then kept: the ordered list behind all(), popular() and fromCode(),
 * and a hash from code to English and Burmese names behind the display names. A language object
 * carries its code, native name and flag, but not its display name, which is looked up by code on
 * each call. The order of the rows matters: the first is the fallback for unknown codes, and the
 * leading ones form the popular list.
 */
#include "core/models/target_language.h"

#include "core/l10n/app_localizations.h"

#include <QHash>

#include <iterator>

namespace corvella {

namespace {

// How a row's flag is written: the two letters of a region, the tag of a subdivision, or one emoji as is.
enum class FlagKind { region, subdivision, emoji };

// One language as plain literals, so that the whole table can be constexpr. The strings become
// QString only when the list and the hash are built.
struct Row
{
    // The identifier that lookups compare exactly, case included. It must be unique: with a
    // repeated code fromCode would find the first row, while the names hash would keep the last.
    // "NONE" is the code of Burmese, not a sign that no language is set.
    const char *code;
    const char *english;
    const char *burmese;
    // Empty for "ORIGINAL", whose text nativeName supplies in the language of the interface.
    const char *native;
    FlagKind flagKind;
    // Read according to flagKind: two capital letters for a region, lower-case letters such as
    // "gbsct" for a subdivision, or the finished emoji in UTF-8.
    const char *flag;
};

// The emoji flag of a two-letter region: its two regional-indicator symbols.
QString regionFlag(const char *region)
{
    // Regional indicators run from U+1F1E6 for A to Z without gaps, so the offset of a letter from
    // 'A' selects its symbol. For "US", U is 20 and S is 18, giving U+1F1FA and U+1F1F8. The
    // letters must be capitals; others would land outside the range.
    char32_t symbols[2] = {char32_t(0x1F1E6 + (region[0] - 'A')), char32_t(0x1F1E6 + (region[1] - 'A'))};
    return QString::fromUcs4(symbols, 2);
}

// A subdivision flag: black flag, the subdivision's tag characters, cancel tag.
QString tagFlag(const char *subdivision)
{
    // The sequence is one code point longer at each end than the tag: "gbsct" gives seven, with g
    // (0x67) becoming U+E0067. The cancel tag has to come last, since it marks where the tag ends.
    QList<char32_t> units{0x1F3F4};
    for (const char *c = subdivision; *c; ++c)
        units << char32_t(0xE0000 + *c);
    units << 0xE007F;
    return QString::fromUcs4(units.constData(), units.size());
}

// Every output language, in the order of TargetLanguage::all().
constexpr Row kRows[] = {
    {"ORIGINAL", "Original", "မူရင်း", "", FlagKind::emoji, "\U0001F310"},
    {"NONE", "Burmese", "မြန်မာ", "မြန်မာဘာသာ", FlagKind::region, "MM"},
    {"ENGLISH", "English", "အင်္ဂလိပ်", "English", FlagKind::region, "US"},
    {"JAPANESE", "Japanese", "ဂျပန်", "日本語", FlagKind::region, "JP"},
    {"KOREAN", "Korean", "ကိုရီးယား", "한국어", FlagKind::region, "KR"},
    {"THAI", "Thai", "ထိုင်း", "ไทย", FlagKind::region, "TH"},
    {"CHINESE", "Chinese", "တရုတ်", "中文", FlagKind::region, "CN"},
    {"VIETNAMESE", "Vietnamese", "ဗီယက်နမ်", "Tiếng Việt", FlagKind::region, "VN"},
    {"AFRIKAANS", "Afrikaans", "အာဖရိကန်း", "Afrikaans", FlagKind::region, "ZA"},
    {"ALBANIAN", "Albanian", "အယ်လ်ဘေးနီးယား", "Shqip", FlagKind::region, "AL"},
    {"AMHARIC", "Amharic", "အမ်ဟာရစ်", "አማርኛ", FlagKind::region, "ET"},
    {"ARABIC", "Arabic", "အာရဗီ", "العربية", FlagKind::region, "SA"},
    {"ARMENIAN", "Armenian", "အာမေးနီးယား", "Հայերեն", FlagKind::region, "AM"},
    {"ASSAMESE", "Assamese", "အာသံ", "অসমীয়া", FlagKind::region, "IN"},
    {"AZERBAIJANI", "Azerbaijani", "အဇာဘိုင်ဂျန်", "Azərbaycan", FlagKind::region, "AZ"},
    {"BASQUE", "Basque", "ဘတ်စ်ခ်", "Euskara", FlagKind::region, "ES"},
    {"BELARUSIAN", "Belarusian", "ဘီလာရုစ်", "Беларуская", FlagKind::region, "BY"},
    {"BENGALI", "Bengali", "ဘင်္ဂါလီ", "বাংলা", FlagKind::region, "BD"},
    {"BOSNIAN", "Bosnian", "ဘော့စနီးယား", "Bosanski", FlagKind::region, "BA"},
    {"BULGARIAN", "Bulgarian", "ဘူလ်ဂေးရီးယား", "Български", FlagKind::region, "BG"},
    {"CATALAN", "Catalan", "ကတ်တလန်", "Català", FlagKind::region, "ES"},
    {"CEBUANO", "Cebuano", "ဆီဘူအာနို", "Cebuano", FlagKind::region, "PH"},
    {"CHINESE_TRADITIONAL", "Chinese (Traditional)", "တရုတ် (ရိုးရာ)", "中文（繁體）", FlagKind::region, "TW"},
    {"CORSICAN", "Corsican", "ကော်စီကန်", "Corsu", FlagKind::region, "FR"},
    {"CROATIAN", "Croatian", "ခရိုအေးရှား", "Hrvatski", FlagKind::region, "HR"},
    {"CZECH", "Czech", "ချက်", "Čeština", FlagKind::region, "CZ"},
    {"DANISH", "Danish", "ဒိန်းမတ်", "Dansk", FlagKind::region, "DK"},
    {"DHIVEHI", "Dhivehi", "ဓိဝေဟီ", "ދިވެހި", FlagKind::region, "MV"},
    {"DUTCH", "Dutch", "ဒတ်ခ်ျ", "Nederlands", FlagKind::region, "NL"},
    {"ESPERANTO", "Esperanto", "အက်စ်ပရန်တို", "Esperanto", FlagKind::emoji, "\U0001F30D"},
    {"ESTONIAN", "Estonian", "အက်စတိုးနီးယား", "Eesti", FlagKind::region, "EE"},
    {"FILIPINO", "Filipino", "ဖိလစ်ပီနို", "Filipino", FlagKind::region, "PH"},
    {"FINNISH", "Finnish", "ဖင်လန်", "Suomi", FlagKind::region, "FI"},
    {"FRENCH", "French", "ပြင်သစ်", "Français", FlagKind::region, "FR"},
    {"FRISIAN", "Frisian", "ဖရီဇီယန်", "Frysk", FlagKind::region, "NL"},
    {"GALICIAN", "Galician", "ဂါလီစီယန်", "Galego", FlagKind::region, "ES"},
    {"GEORGIAN", "Georgian", "ဂျော်ဂျီယာ", "ქართული", FlagKind::region, "GE"},
    {"GERMAN", "German", "ဂျာမန်", "Deutsch", FlagKind::region, "DE"},
    {"GREEK", "Greek", "ဂရိ", "Ελληνικά", FlagKind::region, "GR"},
    {"GUJARATI", "Gujarati", "ဂူဂျာရာတီ", "ગુજરાતી", FlagKind::region, "IN"},
    {"HAITIAN_CREOLE", "Haitian Creole", "ဟေတီ ခရီအိုး", "Kreyòl Ayisyen", FlagKind::region, "HT"},
    {"HAUSA", "Hausa", "ဟော်ဆာ", "Hausa", FlagKind::region, "NG"},
    {"HAWAIIAN", "Hawaiian", "ဟာဝိုင်ယီ", "ʻOlelo Hawaiʻi", FlagKind::region, "US"},
    {"HEBREW", "Hebrew", "ဟီဘရူး", "עברית", FlagKind::region, "IL"},
    {"HINDI", "Hindi", "ဟိန္ဒီ", "हिन्दी", FlagKind::region, "IN"},
    {"HMONG", "Hmong", "မုံ", "Hmoob", FlagKind::region, "LA"},
    {"HUNGARIAN", "Hungarian", "ဟန်ဂေရီ", "Magyar", FlagKind::region, "HU"},
    {"ICELANDIC", "Icelandic", "အိုက်စလန်", "Íslenska", FlagKind::region, "IS"},
    {"IGBO", "Igbo", "အစ်ဂဘို", "Igbo", FlagKind::region, "NG"},
    {"INDONESIAN", "Indonesian", "အင်ဒိုနီးရှား", "Bahasa Indonesia", FlagKind::region, "ID"},
    {"IRISH", "Irish", "အိုင်းရစ်", "Gaeilge", FlagKind::region, "IE"},
    {"ITALIAN", "Italian", "အီတလီ", "Italiano", FlagKind::region, "IT"},
    {"JAVANESE", "Javanese", "ဂျာဗား", "Basa Jawa", FlagKind::region, "ID"},
    {"KANNADA", "Kannada", "ကန္နဒါ", "ಕನ್ನಡ", FlagKind::region, "IN"},
    {"KAZAKH", "Kazakh", "ကာဇက်", "Қазақ", FlagKind::region, "KZ"},
    {"KHMER", "Khmer", "ခမာ", "ខ្មែរ", FlagKind::region, "KH"},
    {"KRIO", "Krio", "ခရီအို", "Krio", FlagKind::region, "SL"},
    {"KURDISH", "Kurdish", "ကာ့ဒ်", "Kurdî", FlagKind::region, "IQ"},
    {"KYRGYZ", "Kyrgyz", "ကာဂျစ်", "Кыргызча", FlagKind::region, "KG"},
    {"LAO", "Lao", "လာအို", "ລາວ", FlagKind::region, "LA"},
    {"LATIN", "Latin", "လက်တင်", "Latina", FlagKind::emoji, "\U0001F3DB"},
    {"LATVIAN", "Latvian", "လတ်ဗီးယား", "Latviešu", FlagKind::region, "LV"},
    {"LITHUANIAN", "Lithuanian", "လစ်သူယေးနီးယား", "Lietuvių", FlagKind::region, "LT"},
    {"LUXEMBOURGISH", "Luxembourgish", "လူဇင်ဘတ်", "Lëtzebuergesch", FlagKind::region, "LU"},
    {"MACEDONIAN", "Macedonian", "မက်ဆီဒိုးနီးယား", "Македонски", FlagKind::region, "MK"},
    {"MALAGASY", "Malagasy", "မာလာဂါစီ", "Malagasy", FlagKind::region, "MG"},
    {"MALAY", "Malay", "မလေး", "Bahasa Melayu", FlagKind::region, "MY"},
    {"MALAYALAM", "Malayalam", "မလေယာလမ်", "മലയാളം", FlagKind::region, "IN"},
    {"MALTESE", "Maltese", "မောလ်တာ", "Malti", FlagKind::region, "MT"},
    {"MAORI", "Maori", "မာအိုရီ", "Te Reo Māori", FlagKind::region, "NZ"},
    {"MARATHI", "Marathi", "မာရသီ", "मराठी", FlagKind::region, "IN"},
    {"MEITEILON", "Meiteilon", "မေတေးလွန်", "মৈতৈলোন", FlagKind::region, "IN"},
    {"MONGOLIAN", "Mongolian", "မွန်ဂိုလီးယား", "Монгол", FlagKind::region, "MN"},
    {"NEPALI", "Nepali", "နီပေါ", "नेपाली", FlagKind::region, "NP"},
    {"NORWEGIAN", "Norwegian", "နော်ဝေ", "Norsk", FlagKind::region, "NO"},
    {"NYANJA", "Nyanja", "ညန်ဂျာ", "Chichewa", FlagKind::region, "MW"},
    {"ODIA", "Odia", "အိုဒီယာ", "ଓଡ଼ିଆ", FlagKind::region, "IN"},
    {"PASHTO", "Pashto", "ပါရှ်တို", "پښتو", FlagKind::region, "AF"},
    {"PERSIAN", "Persian", "ပါရှန်", "فارسی", FlagKind::region, "IR"},
    {"POLISH", "Polish", "ပိုလန်", "Polski", FlagKind::region, "PL"},
    {"PORTUGUESE", "Portuguese", "ပေါ်တူဂီ", "Português", FlagKind::region, "BR"},
    {"PUNJABI", "Punjabi", "ပန်ချာပီ", "ਪੰਜਾਬੀ", FlagKind::region, "IN"},
    {"ROMANIAN", "Romanian", "ရိုမေးနီးယား", "Română", FlagKind::region, "RO"},
    {"RUSSIAN", "Russian", "ရုရှား", "Русский", FlagKind::region, "RU"},
    {"SAMOAN", "Samoan", "ဆာမိုအာ", "Gagana Sāmoa", FlagKind::region, "WS"},
    {"SCOTS_GAELIC", "Scots Gaelic", "စကော့စ် ဂေးလစ်", "Gàidhlig", FlagKind::subdivision, "gbsct"},
    {"SERBIAN", "Serbian", "ဆားဘီးယား", "Српски", FlagKind::region, "RS"},
    {"SESOTHO", "Sesotho", "ဆီဆိုသို", "Sesotho", FlagKind::region, "LS"},
    {"SHONA", "Shona", "ရှိုနာ", "chiShona", FlagKind::region, "ZW"},
    {"SINDHI", "Sindhi", "စင်ဒီ", "سنڌي", FlagKind::region, "PK"},
    {"SINHALA", "Sinhala", "စင်ဟာလ", "සිංහල", FlagKind::region, "LK"},
    {"SLOVAK", "Slovak", "ဆလိုဗက်", "Slovenčina", FlagKind::region, "SK"},
    {"SLOVENIAN", "Slovenian", "ဆလိုဗေးနီးယား", "Slovenščina", FlagKind::region, "SI"},
    {"SOMALI", "Somali", "ဆိုမာလီ", "Soomaali", FlagKind::region, "SO"},
    {"SPANISH", "Spanish", "စပိန်", "Español", FlagKind::region, "ES"},
    {"SUNDANESE", "Sundanese", "ဆွန်ဒါနီး", "Basa Sunda", FlagKind::region, "ID"},
    {"SWAHILI", "Swahili", "ဆွာဟီလီ", "Kiswahili", FlagKind::region, "KE"},
    {"SWEDISH", "Swedish", "ဆွီဒင်", "Svenska", FlagKind::region, "SE"},
    {"TAJIK", "Tajik", "တာဂျစ်", "Тоҷикӣ", FlagKind::region, "TJ"},
    {"TAMIL", "Tamil", "တမီးလ်", "தமிழ்", FlagKind::region, "IN"},
    {"TELUGU", "Telugu", "တယ်လူဂူ", "తెలుగు", FlagKind::region, "IN"},
    {"TURKISH", "Turkish", "တူရကီ", "Türkçe", FlagKind::region, "TR"},
    {"UKRAINIAN", "Ukrainian", "ယူကရိန်း", "Українська", FlagKind::region, "UA"},
    {"URDU", "Urdu", "အူရဒူ", "اردو", FlagKind::region, "PK"},
    {"UYGHUR", "Uyghur", "ဝီဂါ", "ئۇيغۇرچە", FlagKind::region, "CN"},
    {"UZBEK", "Uzbek", "ဥဇဘက်", "Oʻzbek", FlagKind::region, "UZ"},
    {"WELSH", "Welsh", "ဝေလ", "Cymraeg", FlagKind::subdivision, "gbwls"},
    {"XHOSA", "Xhosa", "ခိုဆာ", "isiXhosa", FlagKind::region, "ZA"},
    {"YIDDISH", "Yiddish", "ယစ်ဒစ်ရှ်", "ייִדיש", FlagKind::region, "IL"},
    {"YORUBA", "Yoruba", "ယိုရူဘာ", "Yorùbá", FlagKind::region, "NG"},
    {"ZULU", "Zulu", "ဇူးလူး", "isiZulu", FlagKind::region, "ZA"},
};

QString flagOf(const Row &row)
{
    // Without a default case, a compiler can warn when a new FlagKind is not handled here. The
    // emoji case leaves the switch and shares the return below it, so every path gives a value.
    switch (row.flagKind) {
    case FlagKind::region:
        return regionFlag(row.flag);
    case FlagKind::subdivision:
        return tagFlag(row.flag);
    case FlagKind::emoji:
        break;
    }
    return QString::fromUtf8(row.flag);
}

// The two names a display name is chosen from. They are kept apart from TargetLanguage so that a
// name can be found from a bare code.
struct Names
{
    QString english;
    QString burmese;
};

const QHash<QString, Names> &namesByCode()
{
    // The lambda runs once, on the first call, and later calls return the same hash. C++ makes
    // this initialisation safe when several threads arrive together. Callers may hold the
    // reference, as the hash lives until the program ends.
    static const QHash<QString, Names> names = [] {
        QHash<QString, Names> byCode;
        // Codes are plain ASCII, so Latin-1 is enough for them; the names hold Burmese script and
        // need UTF-8.
        for (const Row &row : kRows)
            byCode.insert(QString::fromLatin1(row.code),
                          Names{QString::fromUtf8(row.english), QString::fromUtf8(row.burmese)});
        return byCode;
    }();
    return names;
}

} // namespace

// Fills the private-looking members of each language straight from its row, giving the list the
// same order and length as the table. It runs once, from the static in all().
struct TargetLanguageTable
{
    static QList<TargetLanguage> build()
    {
        QList<TargetLanguage> languages;
        languages.reserve(qsizetype(std::size(kRows)));
        for (const Row &row : kRows) {
            TargetLanguage language;
            language.m_code = QString::fromLatin1(row.code);
            language.m_nativeName = QString::fromUtf8(row.native);
            language.m_flag = flagOf(row);
            // The pass-through entry alone gets an icon name here; the other languages leave
            // m_icon at its initial value.
            if (language.m_code == TargetLanguage::kOriginal)
                language.m_icon = QStringLiteral("translate");
            languages << language;
        }
        return languages;
    }
};

const QList<TargetLanguage> &TargetLanguage::all()
{
    // Built on the first call and shared afterwards, so the flags are composed only once.
    static const QList<TargetLanguage> languages = TargetLanguageTable::build();
    return languages;
}

QList<TargetLanguage> TargetLanguage::popular()
{
    // Takes the leading rows of the table, so moving a row across position kPopularCount changes
    // what is offered as popular. If the count exceeded the list, mid would return the whole list.
    return all().mid(0, kPopularCount);
}

// Always gives a usable language: no code, an unknown code and a code in other letter case, such
// as "thai" for "THAI", all end at the fallback. A caller that must tell an unknown code from
// "ORIGINAL" has to compare the code of the result with its own.
TargetLanguage TargetLanguage::fromCode(const std::optional<QString> &code)
{
    if (code) {
        for (const TargetLanguage &language : all()) {
            if (language.code() == *code)
                return language;
        }
    }
    // Relies on "ORIGINAL" being the first row and on the table not being empty.
    return all().constFirst();
}

QString TargetLanguage::displayNameForCode(const QString &code)
{
    // The localisation is asked for on each call and not stored with the language.
    return displayNameForCode(code, l10nForCurrentLocale());
}

QString TargetLanguage::displayNameForCode(const QString &code, const AppLocalizations &l10n)
{
    const auto found = namesByCode().constFind(code);
    // An unknown code is shown as it stands, so a code that the table lacks still gives a readable
    // text. This differs from fromCode, which would turn it into "ORIGINAL". Both calls to
    // namesByCode return the same hash, so the iterators can be compared.
    if (found == namesByCode().constEnd())
        return code;
    // Both names go to the localisation, which gives back the text to show; for "NONE" they are
    // "Burmese" and "မြန်မာ".
    return l10n.text(found->english, found->burmese);
}

QString TargetLanguage::displayName() const
{
    // Goes through the code because the object holds no display name of its own.
    return displayNameForCode(m_code);
}

QString TargetLanguage::displayName(const AppLocalizations &l10n) const
{
    return displayNameForCode(m_code, l10n);
}

QString TargetLanguage::nativeName() const
{
    return nativeName(l10nForCurrentLocale());
}

QString TargetLanguage::nativeName(const AppLocalizations &l10n) const
{
    // "Original" is no language with a name of its own, so its second line is a localised
    // explanation. The other languages return their stored name whatever the localisation is.
    if (m_code == kOriginal)
        return l10n.text(QStringLiteral("Same as source"), QStringLiteral("မူရင်းအတိုင်း"));
    return m_nativeName;
}

QString TargetLanguage::toString() const
{
    // The name part depends on the current locale, so the text suits logs and not storage or
    // comparison. With English names, Thai reads "TargetLanguage(THAI, Thai)".
    return QStringLiteral("TargetLanguage(") + m_code + QStringLiteral(", ") + displayName() + QLatin1Char(')');
}

} // namespace corvella
