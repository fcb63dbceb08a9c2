/*
 * Passes a language code from QML to the domain's language functions and returns their answer,
 * keeping nothing itself.
 */
#include "translate_languages_singleton.h"

#include "domain/translate/models/translate_languages.h"

namespace corvella {

QString TranslateLanguagesSingleton::flag(const QString &code)
{
    return translateFlag(code);
}

QString TranslateLanguagesSingleton::nativeName(const QString &code)
{
    return translateNativeName(code);
}

QString TranslateLanguagesSingleton::label(const QString &code)
{
    return translateLangLabel(code);
}

} // namespace corvella
