#include "core/config/env.h"
#include "main/app_entry.h"
#include "host_channels/host_channel_error.h"
#include "host_channels/host_channels.h"
#include "host_updater.h"
#include "host_updates_channel.h"
#include "single_instance.h"

#include <QGuiApplication>
#include <QQmlApplicationEngine>

namespace {

// The host's ends of the channels to the app library, open before the app starts so that its first calls
// find them. Updates are answered by the host's updater (this desktop has none, so an update always means the
// download page); every other call is answered as not implemented, which the app takes as "no host answers" and
// keeps its defaults for.
void openHostChannels(corvella::HostUpdater &updater)
{
    for (const QString &name : corvella::HostChannels::names()) {
        corvella::HostChannel &end = corvella::HostChannels::process().openHostEnd(name);
        if (name == corvella::HostChannels::updates) {
            new corvella::HostUpdatesChannel(end, updater, &updater);
            continue;
        }
        end.setHandler([](QString method, QVariant) -> QCoro::Task<QVariant> {
            throw corvella::HostChannelError(corvella::HostChannelFailure::notImplemented, method);
            co_return QVariant();
        });
    }
}

} // namespace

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
    corvella::HostUpdater updater;
    openHostChannels(updater);
    QQmlApplicationEngine engine;
    QObject::connect(&instance, &corvella::SingleInstance::received, &engine,
                     [&engine](const QString &message) { corvella::receiveHandOver(engine, message); });
    corvella::appMain(engine);
    return application.exec();
}
