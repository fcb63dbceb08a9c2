#pragma once

#include <QObject>
#include <QPointer>

namespace corvella {

class HostChannel;
class HostUpdater;

// The host's end of "corvella/updates": answers the app's "info", "fetch" and "update" from the updater and
// tells the app each new phase with "phase". Any other method is not implemented.
class HostUpdatesChannel : public QObject
{
    Q_OBJECT
public:
    HostUpdatesChannel(HostChannel &hostEnd, HostUpdater &updater, QObject *parent = nullptr);

private:
    QPointer<HostChannel> m_end;
    QPointer<HostUpdater> m_updater;
};

} // namespace corvella
