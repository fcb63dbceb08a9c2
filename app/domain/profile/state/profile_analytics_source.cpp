/*
 * Answers from the profile the notifier holds at the moment of asking and keeps no copy of its
 * own. The notifier's stateChanged is passed straight on as changed.
 */
#include "domain/profile/state/profile_analytics_source.h"

#include "domain/profile/state/profile_notifier.h"
#include "providers/provider_scope.h"

namespace corvella {

ProfileAnalyticsSource::ProfileAnalyticsSource(ProfileNotifier &profiles)
    : m_profiles(&profiles)
{
    connect(&profiles, &ProfileNotifier::stateChanged, this, &AnalyticsProfileSource::changed);
}

bool ProfileAnalyticsSource::isStaff() const
{
    // Once the notifier is gone the QPointer is null, which reads the same as having no profile:
    // not staff, no language.
    const std::optional<Profile> profile = m_profiles ? m_profiles->profile() : std::nullopt;
    return profile && profile->isStaff();
}

std::optional<QString> ProfileAnalyticsSource::defaultLanguage() const
{
    const std::optional<Profile> profile = m_profiles ? m_profiles->profile() : std::nullopt;
    return profile ? std::optional<QString>(profile->defaultLanguage) : std::nullopt;
}

void installProfileAnalyticsSource(ProviderScope &scope)
{
    scope.overrideWith(analyticsProfileSourceProvider, [](ProviderScope &at) -> std::unique_ptr<AnalyticsProfileSource> {
        return std::make_unique<ProfileAnalyticsSource>(at.read(profileProvider));
    });
}

} // namespace corvella
