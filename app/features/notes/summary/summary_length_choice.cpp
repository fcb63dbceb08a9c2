/*
 * Keeps two codes: the selected one and the last language to translate into. The target is never
 * the original, so a tap on translate always has a language to select. Started on "THAI",
 * keepOriginal() changes only the selection, and the next tapTranslate() selects "THAI" again and
 * answers false.
 */
#include "features/notes/summary/summary_length_choice.h"

#include "core/l10n/script_helpers.h"
#include "core/models/target_language.h"

namespace corvella {

// An empty start counts as the original, and either of them leaves English as the target.
SummaryLengthChoice::SummaryLengthChoice(const QString &startingLanguage)
    : m_selected(startingLanguage.isEmpty() ? TargetLanguage::kOriginal : startingLanguage)
    , m_target(startingLanguage.isEmpty() || startingLanguage == TargetLanguage::kOriginal ? QStringLiteral("ENGLISH")
                                                                                          : startingLanguage)
{ }

QString SummaryLengthChoice::startingLanguage(bool translate, const std::optional<QString> &summaryLanguage,
                                              const std::optional<QString> &summaryText)
{
    const bool untranslated = !summaryLanguage || summaryLanguage->isEmpty() || *summaryLanguage == TargetLanguage::kOriginal;
    if (!translate)
        return untranslated ? TargetLanguage::kOriginal : *summaryLanguage;
    // A summary already translated keeps its language, whatever letters its text holds.
    if (!untranslated)
        return *summaryLanguage;
    return hasMyanmar(summaryText) ? QStringLiteral("ENGLISH") : TargetLanguage::kBurmese;
}

bool SummaryLengthChoice::isTranslating() const
{
    return m_selected != TargetLanguage::kOriginal;
}

void SummaryLengthChoice::keepOriginal()
{
    m_selected = TargetLanguage::kOriginal;
}

bool SummaryLengthChoice::tapTranslate()
{
    if (isTranslating())
        return true;
    m_selected = m_target;
    return false;
}

void SummaryLengthChoice::picked(const QString &code)
{
    // An empty pick changes neither the selection nor the target.
    if (code.isEmpty())
        return;
    m_selected = code;
    if (code != TargetLanguage::kOriginal)
        m_target = code;
}

} // namespace corvella
