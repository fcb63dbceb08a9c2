/*
 * Holds the length sheet's language choice for the view. The rules sit in SummaryLengthChoice; the
 * model passes taps and picks on to it and emits changed() so that bindings read again.
 */
#include "features/notes/summary/qml/summary_length_sheet_model.h"

#include "core/l10n/app_localizations.h"
#include "core/models/target_language.h"
#include "features/notes/summary/summary_texts.h"

namespace corvella {

SummaryLengthSheetModel::SummaryLengthSheetModel(QObject *parent)
    : QObject(parent)
    , m_choice(TargetLanguage::kOriginal)
{ }

void SummaryLengthSheetModel::setStartingLanguage(const QString &code)
{
    // A new choice object drops whatever was picked before.
    m_choice = SummaryLengthChoice(code);
    emit changed();
}

void SummaryLengthSheetModel::setLanguageCode(const QString &code)
{
    m_languageCode = code;
    emit changed();
}

QString SummaryLengthSheetModel::targetLabel() const
{
    const TargetLanguage target = TargetLanguage::fromCode(m_choice.translateTarget());
    const QString name = TargetLanguage::displayNameForCode(
        target.code(), summary_texts::forLanguage(m_languageCode));
    // A target with an icon gives its name alone; otherwise the flag and a space come first.
    return target.icon() ? name : target.flag() + QLatin1Char(' ') + name;
}

void SummaryLengthSheetModel::keepOriginal()
{
    m_choice.keepOriginal();
    emit changed();
}

bool SummaryLengthSheetModel::tapTranslate()
{
    // True tells the view to open the language picker, whose result comes back through picked().
    const bool openPicker = m_choice.tapTranslate();
    emit changed();
    return openPicker;
}

void SummaryLengthSheetModel::picked(const QString &code)
{
    m_choice.picked(code);
    emit changed();
}

} // namespace corvella
