/*
 * Connects the metrics store, its revision counter and the per-note reader. The reader gets the
 * counter and a function that loads its note from the store, so raising the counter makes open
 * readers load again.
 */
#include "domain/audio/metrics/transcription_metrics_providers.h"

#include "app_folders/app_folders.h"

#include <QPointer>

namespace corvella {

const Provider<TranscriptionMetricsStore> transcriptionMetricsStoreProvider{"transcriptionMetricsStoreProvider",
    [](ProviderScope &) { return std::make_unique<TranscriptionMetricsStore>(AppFolders::standard().documentsFolder()); }};

const Provider<RequestCounter> transcriptionMetricsRevisionProvider{"transcriptionMetricsRevisionProvider",
    [](ProviderScope &) { return std::make_unique<RequestCounter>(); }};

const ProviderFamily<TranscriptionMetricsRead, QString> transcriptionMetricsProvider{"transcriptionMetricsProvider",
    [](ProviderScope &scope, const QString &noteId) {
        TranscriptionMetricsStore &store = scope.read(transcriptionMetricsStoreProvider);
        return std::make_unique<TranscriptionMetricsRead>(scope.read(transcriptionMetricsRevisionProvider),
            [store = QPointer<TranscriptionMetricsStore>(&store), noteId]() -> QCoro::Task<std::optional<TranscriptionMetrics>> {
                // The store may be gone by the time a reload runs; that reads as no record.
                if (!store)
                    co_return std::nullopt;
                // The captures live in the lambda, not in the coroutine's frame. Both are used
                // before the first suspension, and get() takes the id by value.
                co_return co_await store->get(noteId);
            });
    },
    ProviderLifetime::autoDispose};

} // namespace corvella
