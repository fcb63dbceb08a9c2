/*
 * Makes the app's banner feed: the provider reads the backend client and the current user from its
 * scope and builds a feed with the default deadline.
 */
#include "features/home/banners/banner_feed.h"

#include "core/session/session_providers.h"
#include "features/home/banners/backend_banner_feed.h"
#include "providers/provider_scope.h"

namespace corvella {

BannerFeed::~BannerFeed() = default;

const Provider<BannerFeed> bannerFeedProvider{"bannerFeedProvider", [](ProviderScope &scope) {
    return std::unique_ptr<BannerFeed>(
        std::make_unique<BackendBannerFeed>(&scope.read(supabaseClientProvider), &scope.read(currentUserProvider)));
}};

} // namespace corvella
