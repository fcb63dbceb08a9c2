#pragma once

#include "connectivity/connectivity_source.h"

namespace corvella {

// Connectivity from QNetworkInformation: on Linux, the first of Qt's backends that reports reachability (GLib's
// network monitor, else NetworkManager's). Where no backend can be loaded, the device is taken to be connected
// through an unknown kind and no change is ever reported, so that nothing is refused for want of a platform
// answer.
//
// The backend is a plugin that Qt finds and loads on the thread that asks: that happens at the first check or
// the first connection to `changed`, not when the source is made (the splash makes it while the app's first
// frame is being built, and asks only later).
class NetworkInformationConnectivitySource : public ConnectivitySource
{
    Q_OBJECT
public:
    explicit NetworkInformationConnectivitySource(QObject *parent = nullptr);

    QCoro::Task<QList<ConnectionKind>> check() override;
    bool hasBackend();

protected:
    void connectNotify(const QMetaMethod &signal) override;

private:
    void loadBackend();
    QList<ConnectionKind> current() const;
    void report();

    bool m_loaded = false;
    bool m_hasBackend = false;
    QList<ConnectionKind> m_last;
};

} // namespace corvella
