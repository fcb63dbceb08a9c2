#pragma once

#include "providers/provider_scope.h"

#include <QObject>
#include <QPointer>

#include <functional>

namespace corvella {

class ProfileNotifier;

// Tells a view's source of every change of the signed-in user's profile, also across the notifier being made
// again (a sign-out or a reload invalidates it). It reads the notifier only after the current event, so that
// a source made inside a provider's factory does not become a product of the profile, disposed with it.
class ProfileFollower : public QObject
{
    Q_OBJECT
public:
    using Changed = std::function<void(const ProfileNotifier &)>;

    ProfileFollower(ProviderScope &scope, Changed changed, QObject *parent);

    // The notifier of now; null where it cannot be made (a scope without a backend).
    ProfileNotifier *notifier() const;

private:
    void attach();

    QPointer<ProviderScope> m_scope;
    Changed m_changed;
    QPointer<ProfileNotifier> m_notifier;
};

} // namespace corvella
