#pragma once

#include "domain/community/community_drafts.h"
#include "domain/community/community_guide_cache.h"
#include "domain/community/community_service.h"
#include "providers/provider_scope.h"

namespace corvella {

// The last guide lists per language, for the whole run (they outlive sign-outs, as the posts are everyone's).
extern const Provider<CommunityGuideCache> communityGuideCacheProvider;
// The unfinished reply and new-post texts, in memory for the whole run.
extern const Provider<CommunityDrafts> communityDraftsProvider;
// The community's reads and writes at the backend; one for every page, as it keeps no state of its own.
extern const Provider<CommunityService> communityServiceProvider;

} // namespace corvella
