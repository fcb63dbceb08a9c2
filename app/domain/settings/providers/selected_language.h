#pragma once

#include "providers/provider_scope.h"

#include <QObject>

#include <optional>

namespace corvella {

// The output language for the next transcription or refinement: the override the language picker wrote, else
// "ORIGINAL" (keep the spoken language). Lives in memory only and holds until the app stops.
class SelectedLanguageNotifier : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString selected READ selected NOTIFY stateChanged)
public:
    static constexpr const char *original = "ORIGINAL";

    QString selected() const { return m_override.value_or(QString::fromLatin1(original)); }
    std::optional<QString> languageOverride() const { return m_override; }
    Q_INVOKABLE void setOverride(const QString &languageCode);

signals:
    void stateChanged();

private:
    std::optional<QString> m_override;
};

extern const Provider<SelectedLanguageNotifier> selectedLanguageProvider;

// Sets the output-language override.
void setSelectedLanguage(ProviderScope &scope, const QString &languageCode);

} // namespace corvella
