/*
 * Keeps the language override in memory and signals on every write, even of the same code. The
 * free function writes through the notifier that the scope provides.
 */
#include "domain/settings/providers/selected_language.h"

namespace corvella {

const Provider<SelectedLanguageNotifier> selectedLanguageProvider{"selectedLanguageProvider", [](ProviderScope &) {
    return std::make_unique<SelectedLanguageNotifier>();
}};

void SelectedLanguageNotifier::setOverride(const QString &languageCode)
{
    m_override = languageCode;
    emit stateChanged();
}

void setSelectedLanguage(ProviderScope &scope, const QString &languageCode)
{
    scope.read(selectedLanguageProvider).setOverride(languageCode);
}

} // namespace corvella
