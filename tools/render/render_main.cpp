// Renders one screen of the app to a PNG file, for looking at views without a desktop session. Run it under
// Xvfb with the xcb platform (scripts/render.sh does) so that Material draws elevation as on a desktop.
#include "render_options.h"

#include "core/config/env.h"
#include "core/l10n/qml/bundled_fonts.h"
#include "core/providers/platform_providers.h"
#include "core/router/app_router.h"
#include "core/router/default_app_config_access.h"
#include "core/router/manual_auth_session_source.h"
#include "keychain/in_memory_keychain_store.h"
#include "providers/provider_scope.h"

#include <QFile>
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>

using namespace corvella;

int main(int argc, char **argv)
{
    QGuiApplication application(argc, argv);
    QString error;
    const std::optional<RenderOptions> options = parseRenderOptions(application.arguments(), &error);
    if (!options) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 2;
    }

    // Screens that build a backend client read the environment when they are made; a render has no backend, so
    // it gets an address where nothing answers and the views show what they show before any answer.
    QTemporaryDir environmentDir;
    QFile environment(environmentDir.filePath(QStringLiteral(".env.render")));
    if (environment.open(QIODevice::WriteOnly))
        environment.write("SUPABASE_URL=http://127.0.0.1:9\nSUPABASE_ANON_KEY=render\n");
    environment.close();
    Env::loadFrom(environment.fileName());

    QQuickStyle::setStyle(QStringLiteral("Material"));
    // As the app does at start, so that renders use the same font families.
    registerBundledFonts();
    QQmlApplicationEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    auto *scope = new ProviderScope(&engine);
    scope->attachTo(&engine);
    scope->overrideWith(keychainStoreProvider, [options](ProviderScope &) -> std::unique_ptr<KeychainStore> {
        auto store = std::make_unique<InMemoryKeychainStore>();
        store->setItem(QStringLiteral("app_locale"), options->language);
        store->setItem(QStringLiteral("theme_mode"), options->theme);
        store->setItem(QStringLiteral("text_scale"), options->textScale);
        return store;
    });

    // Screens are rendered without a backend: signed out, with the built-in configuration.
    scope->overrideWith(authSessionSourceProvider, [](ProviderScope &) -> std::unique_ptr<AuthSessionSource> {
        return std::make_unique<ManualAuthSessionSource>(false);
    });
    scope->overrideWith(appConfigAccessProvider, [](ProviderScope &) -> std::unique_ptr<AppConfigAccess> {
        return std::make_unique<DefaultAppConfigAccess>();
    });

    switch (options->target) {
    case RenderOptions::Target::rootView:
        engine.load(QUrl(QStringLiteral("qrc:/qt/qml/Corvella/Main/CorvellaApp.qml")));
        break;
    case RenderOptions::Target::startupError:
        engine.setInitialProperties({{QStringLiteral("errorText"), options->errorText},
                                     {QStringLiteral("stackTrace"), QStringLiteral("#0 main\n#1 start")}});
        engine.load(QUrl(QStringLiteral("qrc:/qt/qml/Corvella/Main/StartupErrorApp.qml")));
        break;
    case RenderOptions::Target::component:
        engine.setInitialProperties({{QStringLiteral("componentUrl"), QUrl(options->component)}});
        engine.load(QUrl(QStringLiteral("qrc:/qt/qml/Corvella/Render/RenderHost.qml")));
        break;
    }
    auto *window = engine.rootObjects().isEmpty() ? nullptr : qobject_cast<QQuickWindow *>(engine.rootObjects().constFirst());
    if (!window) {
        std::fprintf(stderr, "nothing to render\n");
        return 1;
    }
    window->resize(options->size);

    int exitCode = 1;
    QTimer::singleShot(options->settleMs, window, [&] {
        const QImage image = window->grabWindow();
        exitCode = image.save(options->output) ? 0 : 1;
        if (exitCode != 0)
            std::fprintf(stderr, "could not write %s\n", qPrintable(options->output));
        application.quit();
    });
    application.exec();
    return exitCode;
}
