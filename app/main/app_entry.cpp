#include "main/app_entry.h"

#include "core/config/env.h"
#include "core/l10n/qml/bundled_fonts.h"
#include "main/app_startup_hooks.h"
#include "main/first_frame_report.h"
#include "main/startup.h"

#include <QQmlApplicationEngine>
#include <QQuickStyle>

namespace corvella {

void appMain(QQmlApplicationEngine &engine)
{
    QQuickStyle::setStyle(QStringLiteral("Material"));
    // Before any view exists, so that Burmese text is shaped with the bundled font from the first frame.
    registerBundledFonts();
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));

    // Start-up lives as long as the engine: its first-frame callback runs after this returns.
    auto *hooks = new AppStartupHooks(engine, firstFrameReportRequested());
    auto *startup = new Startup(*hooks);
    QObject::connect(&engine, &QObject::destroyed, [hooks, startup] {
        delete startup;
        delete hooks;
    });
    QCoro::connect(startup->main([] { Env::load(); }), &engine, [] {});
}

} // namespace corvella
