#pragma once

#include "providers/provider_scope.h"

#include <QObject>

#include <QCoro/QCoroTask>

namespace corvella {

class HostChannels;

// What the maps ask of the host program: to show its map menu items (the fold item only for a map that folds)
// and to toggle the window's full screen. A host that is not there fails with a HostChannelError that says no
// host answers.
class MapHost : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    virtual QCoro::Task<> mapMenu(bool open, bool fold) = 0;
    virtual QCoro::Task<> toggleFullScreen() = 0;
};

// The host of this process, reached over its shell and window channels.
class ChannelMapHost final : public MapHost
{
    Q_OBJECT
public:
    explicit ChannelMapHost(HostChannels &channels, QObject *parent = nullptr);

    QCoro::Task<> mapMenu(bool open, bool fold) override;
    QCoro::Task<> toggleFullScreen() override;

private:
    HostChannels &m_channels;
};

extern const Provider<MapHost> mapHostProvider;

} // namespace corvella
