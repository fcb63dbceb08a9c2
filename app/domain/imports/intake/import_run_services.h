#pragma once

#include "domain/imports/run/import_run_dependencies.h"

#include <QPointer>

namespace corvella {

class AnalyticsClient;
class TranscriptionApi;
class AudioEnhanceService;
class AudioUploadService;
class BackendClient;
class NotesNotifier;
class NotesRepository;
class ProviderScope;

// The services the run's dependencies use; each outlives the import.
struct ImportRunServices
{
    QPointer<BackendClient> client;
    QPointer<TranscriptionApi> api;
    QPointer<AudioUploadService> uploads;
    AudioEnhanceService *enhance = nullptr;
    NotesRepository *notes = nullptr;
    QPointer<NotesNotifier> notesList;
    AnalyticsClient *analytics = nullptr;
    // Where finished imports' metrics are written; none drops them.
    QPointer<ProviderScope> metricsScope;
};

// The run's dependencies over the given services: the backend client, the server functions, the upload queue,
// FFmpeg, the notes and the crash reporter.
ImportRunDependencies importRunDependencies(const ImportRunServices &services);

// The same over the app's providers.
ImportRunDependencies appImportRunDependencies(ProviderScope &scope);

} // namespace corvella
