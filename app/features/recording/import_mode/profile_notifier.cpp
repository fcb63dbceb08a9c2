/*
 * Holds the profile's default style and signals only real changes, with a provider that starts it
 * empty.
 */
#include "features/recording/import_mode/profile_notifier.h"

#include "providers/provider_scope.h"

namespace corvella {

void ProfileNotifier::setDefaultStyleId(std::optional<QString> styleId)
{
    if (m_defaultStyleId == styleId)
        return;
    // Stored before the signal, so listeners read the new value.
    m_defaultStyleId = std::move(styleId);
    emit changed();
}

const Provider<ProfileNotifier> profileProvider{"profileProvider",
    [](ProviderScope &) { return std::make_unique<ProfileNotifier>(); }};

} // namespace corvella
