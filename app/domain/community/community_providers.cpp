/*
 * Defines how a provider scope builds the community's cache, drafts and service. The service keeps
 * references to the client and the cache, so both must outlive it.
 */
#include "domain/community/community_providers.h"

#include "core/session/session_providers.h"
#include "domain/community/backend_community_service.h"

namespace corvella {

const Provider<CommunityGuideCache> communityGuideCacheProvider{
    "communityGuideCacheProvider", [](ProviderScope &) { return std::make_unique<CommunityGuideCache>(); }};

const Provider<CommunityDrafts> communityDraftsProvider{"communityDraftsProvider",
                                                        [](ProviderScope &) { return std::make_unique<CommunityDrafts>(); }};

const Provider<CommunityService> communityServiceProvider{"communityServiceProvider", [](ProviderScope &scope) {
    // Taking the cache from its provider, not creating one here, keeps the lists independent of
    // the service's own lifetime.
    return std::make_unique<BackendCommunityService>(scope.read(supabaseClientProvider), scope.read(communityGuideCacheProvider));
}};

} // namespace corvella
