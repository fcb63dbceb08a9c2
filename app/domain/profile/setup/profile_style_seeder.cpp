/*
 * Supplies the base seeder, which finishes at once and leaves default_style_id unset, as no style
 * exists.
 */
#include "domain/profile/setup/profile_style_seeder.h"

namespace corvella {

QCoro::Task<> ProfileStyleSeeder::seedDefaults()
{
    co_return;
}

const Provider<ProfileStyleSeeder> profileStyleSeederProvider{"profileStyleSeederProvider", [](ProviderScope &) {
    return std::make_unique<ProfileStyleSeeder>();
}};

} // namespace corvella
