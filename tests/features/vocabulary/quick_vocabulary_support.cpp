#include "core/l10n/current_app_locale.h"

#include <QCoreApplication>
#include <QObject>
#include <QQmlEngine>

// Test support for the vocabulary views: the app language is set directly, as the settings would set it.
namespace {

class VocabularyTestSupport : public QObject
{
    Q_OBJECT
public:
    Q_INVOKABLE void setLanguage(const QString &code) { corvella::setCurrentAppLocale(code); }
};

void registerVocabularyTestSupport()
{
    qmlRegisterSingletonType<VocabularyTestSupport>("VocabularyTestSupport", 1, 0, "VocabularyTestSupport",
                                                    [](QQmlEngine *, QJSEngine *) -> QObject * {
                                                        return new VocabularyTestSupport;
                                                    });
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(registerVocabularyTestSupport)

#include "quick_vocabulary_support.moc"
