#include "core/router/app_router.h"
#include "core/router/manual_auth_session_source.h"
#include "core/router/default_app_config_access.h"
#include "providers/provider_scope.h"

#include <QQmlEngine>
#include <QQuickStyle>
#include <QtQuickTest>

// Every Qt Quick test runs with the app's QML modules, the Material style and a fresh provider scope.
class QuickTestSetup : public QObject
{
    Q_OBJECT
public slots:
    void applicationAvailable()
    {
        QQuickStyle::setStyle(QStringLiteral("Material"));
        // The tests' own documents are not kept in the engine's disk cache: many tests point the cache folder
        // into a temporary folder, which a late write of the cache would make again after it was removed.
        qputenv("QML_DISABLE_DISK_CACHE", "1");
    }
    void qmlEngineAvailable(QQmlEngine *engine)
    {
        engine->addImportPath(QStringLiteral("qrc:/qt/qml"));
        auto *scope = new corvella::ProviderScope(engine);
        scope->attachTo(engine);
        // Views under test run without a backend: signed out, with the built-in configuration.
        scope->overrideWith(corvella::authSessionSourceProvider, [](corvella::ProviderScope &) -> std::unique_ptr<corvella::AuthSessionSource> {
            return std::make_unique<corvella::ManualAuthSessionSource>(false);
        });
        scope->overrideWith(corvella::appConfigAccessProvider, [](corvella::ProviderScope &) -> std::unique_ptr<corvella::AppConfigAccess> {
            return std::make_unique<corvella::DefaultAppConfigAccess>();
        });
    }
};

QUICK_TEST_MAIN_WITH_SETUP(corvella_quick_test, QuickTestSetup)

#include "quick_test_main.moc"
