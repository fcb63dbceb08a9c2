/*
 * Stores the name and avatar address and signals only on a real difference.
 */
#include "features/shell/side_nav/side_nav_profile_notifier.h"



namespace corvella {

void SideNavProfileNotifier::set(std::optional<QString> displayName, QString avatarUrl)
{
    // A missing name differs from an empty one, so going from none to "" still signals. Both
    // fields are stored before the signal.
    if (m_displayName == displayName && m_avatarUrl == avatarUrl)
        return;
    m_displayName = std::move(displayName);
    m_avatarUrl = std::move(avatarUrl);
    emit changed();
}

const Provider<SideNavProfileNotifier> sideNavProfileProvider{"sideNavProfileProvider",
    [](ProviderScope &) { return std::make_unique<SideNavProfileNotifier>(); }};

} // namespace corvella
