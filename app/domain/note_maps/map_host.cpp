/*
 * Passes the maps' two requests on to the host program, the menu state over the shell channel and
 * full screen over the window channel.
 */
#include "domain/note_maps/map_host.h"

#include "domain/mac/host_protocol.h"
#include "host_channels/host_channels.h"

#include <QVariantMap>

namespace corvella {

ChannelMapHost::ChannelMapHost(HostChannels &channels, QObject *parent)
    : MapHost(parent)
    , m_channels(channels)
{
}

QCoro::Task<> ChannelMapHost::mapMenu(bool open, bool fold)
{
    const QString method = host_protocol::shell_out::mapMenu;
    const QVariantMap argument{{QStringLiteral("open"), open}, {QStringLiteral("fold"), fold}};
    // Awaited rather than fired off, so that a channel error reaches the caller; MapCommands
    // relies on this to tell an absent host from other failures.
    co_await m_channels.appEnd(HostChannels::shell).invoke(method, argument);
}

QCoro::Task<> ChannelMapHost::toggleFullScreen()
{
    const QString method = host_protocol::window::toggleFullScreen;
    co_await m_channels.appEnd(HostChannels::window).invoke(method, QVariant());
}

const Provider<MapHost> mapHostProvider{"mapHostProvider", [](ProviderScope &) -> std::unique_ptr<MapHost> {
    return std::make_unique<ChannelMapHost>(HostChannels::process());
}};

} // namespace corvella
