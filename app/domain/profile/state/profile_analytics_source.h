#pragma once

#include "core/analytics/analytics_profile_source.h"

#include <QPointer>

namespace corvella {

class ProfileNotifier;
class ProviderScope;

// What analytics reads of the profile, from the profile itself: the staff flag and the default language,
// announced with every replacement of the profile.
class ProfileAnalyticsSource : public AnalyticsProfileSource
{
public:
    explicit ProfileAnalyticsSource(ProfileNotifier &profiles);

    bool isStaff() const override;
    std::optional<QString> defaultLanguage() const override;

private:
    QPointer<ProfileNotifier> m_profiles;
};

// Analytics' user properties follow the loaded profile.
void installProfileAnalyticsSource(ProviderScope &scope);

} // namespace corvella
