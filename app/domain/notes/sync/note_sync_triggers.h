#pragma once

#include "core/errors/network_verdict.h"
#include "lifecycle/lifecycle_source.h"
#include "providers/provider_scope.h"

#include <QObject>
#include <QString>

#include <functional>

namespace corvella {

// When the app asks the note sync to catch up (drain, then reconcile): once at start, when the network
// verdict turns online and when the app comes to the front again. It also tells the sync when the signed-in
// user's id changes.
class NoteSyncTriggers : public QObject
{
    Q_OBJECT
public:
    struct Actions
    {
        std::function<void()> catchUp;
        std::function<void()> userChanged;
    };

    NoteSyncTriggers(Actions actions, QString userId, NetworkStatus network, AppLifecycleState lifecycle,
                     QObject *parent = nullptr);

    // Creates the note sync of the scope and follows the signed-in user, the network verdict and the app's
    // lifecycle for it; the first catch-up comes once the current event has finished. Null when the sync
    // cannot be made (no backend configured, as for a view rendered alone). The triggers belong to owner.
    static NoteSyncTriggers *attach(ProviderScope &scope, QObject *owner);

    // The first catch-up; later calls do nothing.
    void start();
    void networkChanged(NetworkStatus network);
    void lifecycleChanged(AppLifecycleState lifecycle);
    // The signed-in user's id now; empty when signed out.
    void userChanged(const QString &userId);

private:
    Actions m_actions;
    QString m_userId;
    NetworkStatus m_network;
    AppLifecycleState m_lifecycle;
    bool m_started = false;
};

} // namespace corvella
