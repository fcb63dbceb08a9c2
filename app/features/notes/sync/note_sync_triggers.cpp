/*
 * Turns network, lifecycle and user changes into calls of the given actions. It remembers the last
 * value of each, so that only a change counts, and an action left empty is skipped. Before
 * start(), network and lifecycle values are recorded without a catch-up.
 */
#include "features/notes/sync/note_sync_triggers.h"

namespace corvella {

NoteSyncTriggers::NoteSyncTriggers(Actions actions, QString userId, NetworkStatus network, AppLifecycleState lifecycle,
                                   QObject *parent)
    : QObject(parent)
    , m_actions(std::move(actions))
    , m_userId(std::move(userId))
    , m_network(network)
    , m_lifecycle(lifecycle)
{
}

void NoteSyncTriggers::start()
{
    if (m_started)
        return;
    m_started = true;
    if (m_actions.catchUp)
        m_actions.catchUp();
}

void NoteSyncTriggers::networkChanged(NetworkStatus network)
{
    // Compared before the stored status is overwritten; online after online is no return and asks
    // for nothing.
    const bool cameBack = network == NetworkStatus::online && m_network != NetworkStatus::online;
    m_network = network;
    if (cameBack && m_started && m_actions.catchUp)
        m_actions.catchUp();
}

void NoteSyncTriggers::lifecycleChanged(AppLifecycleState lifecycle)
{
    const bool resumed = lifecycle == AppLifecycleState::resumed && m_lifecycle != AppLifecycleState::resumed;
    m_lifecycle = lifecycle;
    if (resumed && m_started && m_actions.catchUp)
        m_actions.catchUp();
}

void NoteSyncTriggers::userChanged(const QString &userId)
{
    if (userId == m_userId)
        return;
    m_userId = userId;
    // Unlike a catch-up, this does not wait for start().
    if (m_actions.userChanged)
        m_actions.userChanged();
}

} // namespace corvella
