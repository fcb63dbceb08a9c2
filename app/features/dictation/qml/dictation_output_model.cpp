/*
 * Exposes the shared output choice to QML as codes, indexes and localized texts. attachTo finds
 * the notifier through the provider scope; before that, or once the notifier is gone, the getters
 * fall back on defaults and the setters do nothing. A change of the notifier or of the app's
 * language is passed on as the one changed signal, which makes QML read the properties again.
 */
#include "features/dictation/qml/dictation_output_model.h"

#include "core/l10n/app_localizations.h"
#include "core/l10n/current_app_locale.h"
#include "domain/dictation/models/dictation_languages.h"
#include "domain/dictation/models/dictation_style.h"
#include "domain/dictation/state/dictation_output_notifier.h"
#include "providers/provider_scope.h"

namespace corvella {

DictationOutputModel::DictationOutputModel(QObject *parent)
    : QObject(parent)
{
    connect(CurrentAppLocaleSignal::instance(), &CurrentAppLocaleSignal::changed, this, &DictationOutputModel::changed);
}

void DictationOutputModel::componentComplete()
{
    if (ProviderScope *scope = ProviderScope::of(this))
        attachTo(*scope);
}

void DictationOutputModel::attachTo(ProviderScope &scope)
{
    m_output = &scope.read(dictationOutputProvider);
    connect(m_output, &DictationOutputNotifier::changed, this, &DictationOutputModel::changed);
    // Bindings evaluated before the attach showed the defaults; this makes them read the real
    // choice.
    emit changed();
}

QString DictationOutputModel::languageCode() const
{
    return m_output ? m_output->output().language() : DictationOutput().language();
}

bool DictationOutputModel::languageChanged() const
{
    return languageCode() != DictationOutput().language();
}

QString DictationOutputModel::languageText() const
{
    const AppLocalizations &l10n = l10nForCurrentLocale();
    return dictationLanguageName(languageCode(), l10n).value_or(l10n.text("As spoken", "ပြောသည့်အတိုင်း"));
}

int DictationOutputModel::styleIndex() const
{
    const DictationStyle style = m_output ? m_output->output().style() : DictationStyle::asSpoken;
    // indexOf gives -1 for a style missing from the list; styleText then returns an empty text,
    // and styleChanged counts it as changed.
    return int(dictationStyles().indexOf(style));
}

QString DictationOutputModel::styleText() const
{
    const QList<DictationStyle> styles = dictationStyles();
    const int index = styleIndex();
    return index >= 0 ? dictationStyleLabel(styles.at(index), l10nForCurrentLocale()) : QString();
}

QStringList DictationOutputModel::styleLabels() const
{
    QStringList labels;
    const AppLocalizations &l10n = l10nForCurrentLocale();
    for (DictationStyle style : dictationStyles())
        labels << dictationStyleLabel(style, l10n);
    return labels;
}

void DictationOutputModel::setLanguage(const QString &code)
{
    if (m_output && !code.isEmpty())
        m_output->setLanguage(code);
}

void DictationOutputModel::setStyle(int index)
{
    const QList<DictationStyle> styles = dictationStyles();
    // The index counts in the same list as styleLabels, so a control can pass its row unchanged;
    // -1 for no selection is dropped.
    if (m_output && index >= 0 && index < styles.size())
        m_output->setStyle(styles.at(index));
}

} // namespace corvella
