#pragma once

#include "domain/imports/run/import_run_hooks.h"

#include <QPointer>

namespace corvella {

class AnalyticsClient;
class TranscriptionApi;
class AudioEnhanceService;
class AudioUploadService;
class BackendClient;
class NotesRepository;
class ProviderScope;

// The services the run's hooks use; each outlives the import.
struct ImportRunServices
{
    QPointer<BackendClient> client;
    QPointer<TranscriptionApi> api;
    QPointer<AudioUploadService> uploads;
    AudioEnhanceService *enhance = nullptr;
    NotesRepository *notes = nullptr;
    AnalyticsClient *analytics = nullptr;
    std::function<QCoro::Task<void>()> refreshNotes;
    std::function<void(TranscriptionMetricsCollector metrics)> flushMetrics;
};

// The run's hooks over the given services: the backend client, the server functions, the upload queue,
// FFmpeg, the notes and the crash reporter.
ImportRunHooks importRunHooks(ImportRunServices services);

// The same over the app's providers.
ImportRunHooks appImportRunHooks(ProviderScope &scope);

} // namespace corvella
