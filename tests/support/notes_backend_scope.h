#pragma once

#include "analytics/fake_analytics_client.h"
#include "core/db/local_cache_db.h"
#include "core/providers/platform_providers.h"
#include "core/sync/offline_writer.h"
#include "domain/notes/data/notes_repository.h"
#include "domain/notes/state/notes_notifier.h"
#include "domain/notes/state/notes_providers.h"
#include "providers/provider_scope.h"
#include "share_target/fake_share_target.h"

#include <memory>

namespace corvella::test {

// A provider scope whose list of notes reads and writes the stand-in backend through the client, caching in
// the folder, with analytics recorded and a fake clipboard and save dialog.
struct NotesBackendScope
{
    std::unique_ptr<LocalCacheDb> cache;
    std::unique_ptr<OfflineWriter> writer;
    std::unique_ptr<ProviderScope> scope;
    FakeShareTarget *target = nullptr;

    NotesBackendScope(BackendClient *client, const QString &cacheFolder)
        : cache(std::make_unique<LocalCacheDb>(cacheFolder))
        , writer(std::make_unique<OfflineWriter>(client, cache.get()))
        , scope(std::make_unique<ProviderScope>())
    {
        LocalCacheDb *cacheDb = cache.get();
        OfflineWriter *offline = writer.get();
        scope->overrideWith(notesRepositoryProvider, [client, cacheDb, offline](ProviderScope &) {
            return std::make_unique<NotesRepository>(client, cacheDb, offline);
        });
        scope->overrideWith(notesProvider, [](ProviderScope &providers) {
            return std::make_unique<NotesNotifier>(providers.read(notesRepositoryProvider));
        });
        scope->overrideWith(analyticsClientProvider, [](ProviderScope &) { return std::make_unique<FakeAnalyticsClient>(); });
        scope->overrideWith(shareTargetProvider, [this](ProviderScope &) {
            auto fake = std::make_unique<FakeShareTarget>();
            target = fake.get();
            return fake;
        });
        scope->read(shareTargetProvider);
    }

    ~NotesBackendScope()
    {
        // The scope's notes and repository go before the store they write through.
        scope.reset();
        writer.reset();
        cache.reset();
    }
};

} // namespace corvella::test
