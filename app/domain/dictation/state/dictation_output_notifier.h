#pragma once

#include "domain/dictation/models/dictation_output.h"
#include "providers/provider_scope.h"

#include <QObject>

namespace corvella {

class Preferences;

// The dictation output choice, kept in the preferences store. A change is the state at once and is written
// to the store afterwards, so every listener sees it before the write.
class DictationOutputNotifier : public QObject
{
    Q_OBJECT
    Q_PROPERTY(corvella::DictationOutput output READ output NOTIFY changed)

public:
    static inline const QString languageKey = QStringLiteral("dictation_output_language");
    static inline const QString styleKey = QStringLiteral("dictation_output_style");

    // The store is not owned and must outlive the notifier.
    explicit DictationOutputNotifier(Preferences *preferences, QObject *parent = nullptr);

    const DictationOutput &output() const { return m_output; }

    Q_INVOKABLE void setLanguage(const QString &code);
    void setStyle(DictationStyle style);
    Q_INVOKABLE void setStyleIndex(int style);

signals:
    void changed();

private:
    void load();
    void replace(DictationOutput output);

    Preferences *m_preferences;
    DictationOutput m_output;
};

extern const Provider<DictationOutputNotifier> dictationOutputProvider;

} // namespace corvella
