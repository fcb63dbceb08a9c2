/*
 * Decides which languages the picker lists in which section for one search, without keeping state.
 * Recent codes keep the order they are passed in; the other two sections follow the order of the
 * full code list.
 */
#include "translate_lang_choices.h"

#include "domain/translate/models/translate_languages.h"

namespace corvella::translate_lang {

bool matches(const QString &code, const QString &query)
{
    const QString wanted = query.trimmed().toLower();
    if (wanted.isEmpty())
        return true;
    const TargetLanguage language = translateLang(code);
    return translateNativeName(code).toLower().contains(wanted) || language.displayName().toLower().contains(wanted)
        || language.code().toLower().contains(wanted);
}

TranslateLangSections sections(const QString &query, const QString &exclude, const QStringList &recent, bool allowAuto)
{
    const bool searching = !query.trimmed().isEmpty();
    TranslateLangSections made;
    made.showAuto = allowAuto && !searching;
    // During a search recent stays empty, so a recent featured language that matches appears under
    // featured.
    if (!searching) {
        for (const QString &code : recent)
            if (code != exclude)
                made.recent << code;
    }
    const QStringList &featured = translateFeaturedCodes();
    for (const QString &code : translateAllCodes()) {
        if (code == exclude || !matches(code, query))
            continue;
        // The recent check applies to featured codes alone: another recent code stands under
        // recent and again in the full list.
        if (!featured.contains(code))
            made.all << code;
        else if (!made.recent.contains(code))
            made.featured << code;
    }
    return made;
}

} // namespace corvella::translate_lang
