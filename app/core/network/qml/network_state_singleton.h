#pragma once

#include "core/network/connectivity_providers.h"

#include <QObject>
#include <QPointer>
#include <QQmlEngine>

namespace corvella {

// The network state for views: `NetworkState.status` ("online", "offline" or "blocked"),
// `NetworkState.offlineBannerCollapsed` (the banner's folded flag, shared with the app bar's offline icon) and
// `NetworkState.reportFailure()` after a transient failure.
class NetworkStateSingleton : public QObject
{
    Q_OBJECT
    QML_NAMED_ELEMENT(NetworkState)
    QML_SINGLETON
    Q_PROPERTY(QString status READ status NOTIFY statusChanged)
    Q_PROPERTY(bool offlineBannerCollapsed READ offlineBannerCollapsed WRITE setOfflineBannerCollapsed NOTIFY offlineBannerCollapsedChanged)

public:
    NetworkStateSingleton(NetworkStatusNotifier *status, OfflineBannerCollapsedNotifier *collapsed, QObject *parent = nullptr);
    static NetworkStateSingleton *create(QQmlEngine *qmlEngine, QJSEngine *jsEngine);

    QString status() const;
    bool offlineBannerCollapsed() const;
    void setOfflineBannerCollapsed(bool collapsed);

    // A re-check that is not forced (throttled), as after a transient failure.
    Q_INVOKABLE void reportFailure();

signals:
    void statusChanged();
    void offlineBannerCollapsedChanged();

private:
    QPointer<NetworkStatusNotifier> m_status;
    QPointer<OfflineBannerCollapsedNotifier> m_collapsed;
};

} // namespace corvella
