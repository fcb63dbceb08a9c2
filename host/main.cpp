#include "core/config/env.h"
#include "main/app_entry.h"
#include "single_instance.h"

#include <QGuiApplication>
#include <QQmlApplicationEngine>

int main(int argc, char **argv)
{
    QGuiApplication application(argc, argv);
    QGuiApplication::setOrganizationName(QStringLiteral("Corvella"));
    QGuiApplication::setApplicationName(QStringLiteral("Corvella"));
    // The desktop entry is installed under the bundle identifier; this lets the launcher match the window.
    QGuiApplication::setDesktopFileName(corvella::Env::bundleId());
    // One app per user: a later start (a link clicked, a file opened with the app) hands over to it and ends.
    corvella::SingleInstance instance;
    if (instance.handOff(corvella::SingleInstance::messageFor(QCoreApplication::arguments())))
        return 0;
    instance.listen();
    QQmlApplicationEngine engine;
    QObject::connect(&instance, &corvella::SingleInstance::received, &engine,
                     [&engine](const QString &message) { corvella::receiveHandOver(engine, message); });
    corvella::appMain(engine);
    return application.exec();
}
