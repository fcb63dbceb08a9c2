/*
 * Holds the chosen language and style in memory and mirrors them to the preferences under two
 * separate keys. The constructor reads both; after that the in-memory value leads, and each setter
 * goes through replace first and then writes its own key. Listeners are told only of real
 * differences, while the store is written even when the value is the same.
 */
#include "domain/dictation/state/dictation_output_notifier.h"

#include "core/models/target_language.h"
#include "core/providers/platform_providers.h"
#include "preferences/preferences.h"

namespace corvella {

DictationOutputNotifier::DictationOutputNotifier(Preferences *preferences, QObject *parent)
    : QObject(parent)
    , m_preferences(preferences)
{
    load();
}

void DictationOutputNotifier::load()
{
    const std::optional<QString> language = m_preferences->getString(languageKey);
    const std::optional<QString> style = m_preferences->getString(styleKey);
    // A missing language means the original one, and a missing or unknown style means asSpoken, so
    // an empty store gives the default output.
    m_output = DictationOutput(language.value_or(TargetLanguage::kOriginal), dictationStyleFromWire(style));
}

void DictationOutputNotifier::replace(DictationOutput output)
{
    if (output == m_output)
        return;
    m_output = std::move(output);
    emit changed();
}

void DictationOutputNotifier::setLanguage(const QString &code)
{
    replace(m_output.withLanguage(code));
    m_preferences->setString(languageKey, code);
}

void DictationOutputNotifier::setStyle(DictationStyle style)
{
    replace(m_output.withStyle(style));
    if (const std::optional<QString> wire = dictationStyleWire(style))
        m_preferences->setString(styleKey, *wire);
    else
        m_preferences->remove(styleKey);
}

void DictationOutputNotifier::setStyleIndex(int style)
{
    // The index is the position in dictationStyles, while DictationOutput::styleIndex gives the
    // enum's number; the two agree as long as both keep the same order. An index outside the list
    // changes nothing.
    const QList<DictationStyle> styles = dictationStyles();
    if (style < 0 || style >= styles.size())
        return;
    setStyle(styles.at(style));
}

const Provider<DictationOutputNotifier> dictationOutputProvider{
    "dictationOutputProvider",
    [](ProviderScope &scope) { return std::make_unique<DictationOutputNotifier>(&scope.read(preferencesProvider)); }};

} // namespace corvella
