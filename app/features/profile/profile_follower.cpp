/*
 * Follows one notifier at a time: attach() looks it up, subscribes and reports its state, and the
 * notifier's destruction schedules the next attach().
 */
#include "features/profile/profile_follower.h"

#include "domain/profile/state/profile_notifier.h"

#include <QTimer>

namespace corvella {

ProfileFollower::ProfileFollower(ProviderScope &scope, Changed changed, QObject *parent)
    : QObject(parent)
    , m_scope(&scope)
    , m_changed(std::move(changed))
{
    // With this object as context, the queued call is dropped if the follower is destroyed first.
    QTimer::singleShot(0, this, &ProfileFollower::attach);
}

ProfileNotifier *ProfileFollower::notifier() const
{
    if (!m_scope)
        return nullptr;
    try {
        return &m_scope->read(profileProvider);
    } catch (...) {
        return nullptr;
    }
}

void ProfileFollower::attach()
{
    ProfileNotifier *current = notifier();
    if (!current)
        return;
    m_notifier = current;
    connect(current, &ProfileNotifier::stateChanged, this, [this] {
        if (m_notifier)
            m_changed(*m_notifier);
    });
    // A notifier made again starts from scratch: follow the new one once it exists.
    connect(current, &QObject::destroyed, this, [this] { QTimer::singleShot(0, this, &ProfileFollower::attach); });
    // Reports the state the notifier already had, for which no stateChanged will arrive.
    m_changed(*current);
}

} // namespace corvella
