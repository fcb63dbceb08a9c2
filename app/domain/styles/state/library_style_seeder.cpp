/*
 * Forwards the setup's seeding call to the library notifier, looked up at call time, and finishes
 * when that does, or at once without a scope.
 */
#include "domain/styles/state/library_style_seeder.h"

#include "domain/styles/state/user_style_library_notifier.h"

namespace corvella {

LibraryStyleSeeder::LibraryStyleSeeder(ProviderScope &scope, QObject *parent)
    : ProfileStyleSeeder(parent)
    , m_scope(&scope)
{
}

QCoro::Task<> LibraryStyleSeeder::seedDefaults()
{
    if (!m_scope)
        co_return;
    QCoro::Task<> seeding = m_scope->read(userStyleLibraryProvider).seedDefaults();
    co_await std::move(seeding);
}

} // namespace corvella
