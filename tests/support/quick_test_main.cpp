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

// Each program's folder of tst_*.qml files, where it runs without -input (corvella_add_quick_test writes it).
extern const char *const corvellaQuickTestDir;

// What QUICK_TEST_MAIN_WITH_SETUP expands to, with the folder taken from the program rather than from a
// definition, so that this file is compiled once for every Qt Quick test program.
int main(int argc, char **argv)
{
    QuickTestSetup setup;
    return quick_test_main_with_setup(argc, argv, "corvella_quick_test", corvellaQuickTestDir, &setup);
}

#include "quick_test_main.moc"
