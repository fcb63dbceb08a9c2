/*
 * Treats the original-language code as "no translation", so that wireLanguage gives a code exactly
 * when translates is true.
 */
#include "domain/dictation/models/dictation_output.h"

#include "core/models/target_language.h"

namespace corvella {

DictationOutput::DictationOutput(QString language, DictationStyle style)
    : m_language(std::move(language))
    , m_style(style)
{
}

bool DictationOutput::translates() const
{
    return m_language != TargetLanguage::kOriginal;
}

std::optional<QString> DictationOutput::wireLanguage() const
{
    if (!translates())
        return std::nullopt;
    return m_language;
}

} // namespace corvella
