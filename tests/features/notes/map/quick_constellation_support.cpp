#include "core/l10n/current_app_locale.h"

#include <QCoreApplication>
#include <QCursor>
#include <QObject>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>

// Test support for the map of all notes: the app language is set directly, as the settings would set it, and the
// cursor the window shows is read, which QML cannot see.
namespace {

class ConstellationTestSupport : public QObject
{
    Q_OBJECT
public:
    Q_INVOKABLE void setLanguage(const QString &code) { corvella::setCurrentAppLocale(code); }
    // The shape of the cursor over the window that shows the item.
    Q_INVOKABLE int cursorShape(QQuickItem *item) const
    {
        return item && item->window() ? int(item->window()->cursor().shape()) : -1;
    }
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
