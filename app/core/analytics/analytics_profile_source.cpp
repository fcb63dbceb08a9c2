/*
 * Supplies the default profile source, which reports no staff and no language; with it,
 * AnalyticsIdentity sends the role "user" and leaves the language preference out.
 */
#include "core/analytics/analytics_profile_source.h"

#include "providers/provider_scope.h"

namespace corvella {

namespace {

class NoAnalyticsProfile final : public AnalyticsProfileSource
{
public:
    bool isStaff() const override { return false; }
    std::optional<QString> defaultLanguage() const override { return std::nullopt; }
};

} // namespace

const Provider<AnalyticsProfileSource> analyticsProfileSourceProvider{"analyticsProfileSourceProvider",
    [](ProviderScope &) -> std::unique_ptr<AnalyticsProfileSource> { return std::make_unique<NoAnalyticsProfile>(); }};

} // namespace corvella
