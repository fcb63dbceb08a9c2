#include "core/l10n/current_app_locale.h"

#include <QCoreApplication>
#include <QObject>
#include <QQmlEngine>

// Test support for the map of all notes: the app language is set directly, as the settings would set it.
namespace {

class ConstellationTestSupport : public QObject
{
    Q_OBJECT
public:
    Q_INVOKABLE void setLanguage(const QString &code) { corvella::setCurrentAppLocale(code); }
};

void registerConstellationTestSupport()
{
    qmlRegisterSingletonType<ConstellationTestSupport>("ConstellationTestSupport", 1, 0, "ConstellationTestSupport",
                                                       [](QQmlEngine *, QJSEngine *) -> QObject * {
                                                           return new ConstellationTestSupport;
                                                       });
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(registerConstellationTestSupport)

#include "quick_constellation_support.moc"
