/*
 * Wires the import run to the app's services. One function wraps given services in the adapters
 * the run works through; the other first collects those services from the app's providers and then
 * calls it. The adapters are held by shared pointers, so copies of the returned set use the same
 * adapters, but they do not own the services behind them.
 */
#include "domain/imports/intake/import_run_services.h"

#include "backend_client/backend_client.h"
#include "core/api/api_providers.h"
#include "core/api/transcription_api.h"
#include "core/providers/platform_providers.h"
#include "core/session/session_providers.h"
#include "domain/audio/background_upload/audio_upload_service.h"
#include "domain/audio/background_upload/background_upload_providers.h"
#include "domain/audio/enhance/audio_enhance_providers.h"
#include "domain/imports/intake/run_services/app_import_reports.h"
#include "domain/imports/intake/run_services/backend_import_job_reads.h"
#include "domain/imports/intake/run_services/client_import_session.h"
#include "domain/imports/intake/run_services/enhance_import_audio_tools.h"
#include "domain/imports/intake/run_services/follower_job_channel.h"
#include "domain/imports/intake/run_services/queued_import_uploads.h"
#include "domain/imports/intake/run_services/repository_import_note_writes.h"
#include "domain/imports/intake/run_services/server_import_requests.h"
#include "domain/notes/state/notes_notifier.h"
#include "domain/notes/state/notes_providers.h"
#include "providers/provider_scope.h"

namespace corvella {

// The services are handed over without a null check, except for the channel, so a caller that
// leaves one out must know that its adapter copes with that.
ImportRunDependencies importRunDependencies(const ImportRunServices &services)
{
    ImportRunDependencies dependencies;
    dependencies.session = std::make_shared<ClientImportSession>(services.client);
    dependencies.audio = std::make_shared<EnhanceImportAudioTools>(services.enhance);
    dependencies.uploads = std::make_shared<QueuedImportUploads>(services.uploads, services.client);
    dependencies.requests = std::make_shared<ServerImportRequests>(services.api, services.client);
    dependencies.jobs = std::make_shared<BackendImportJobReads>(services.client);
    dependencies.notes = std::make_shared<RepositoryImportNoteWrites>(services.notes, services.notesList);
    dependencies.reports = std::make_shared<AppImportReports>(services.client, services.analytics, services.metricsScope);
    // The channel takes the client by reference, so it can only be made when there is one. Without
    // a client it stays unset, and its users have to check for that.
    if (services.client)
        dependencies.channel = std::make_shared<FollowerJobChannel>(*services.client);
    return dependencies;
}

ImportRunDependencies appImportRunDependencies(ProviderScope &scope)
{
    ImportRunServices services;
    services.client = &scope.read(supabaseClientProvider);
    services.api = &scope.read(transcriptionApiProvider);
    services.uploads = &scope.read(audioUploadServiceProvider);
    services.enhance = &scope.read(audioEnhanceServiceProvider);
    services.notes = &scope.read(notesRepositoryProvider);
    services.notesList = &scope.read(notesProvider);
    services.analytics = &scope.read(analyticsClientProvider);
    // The scope itself is passed on for writing metrics; it is held through a QPointer, which
    // turns null once the scope is destroyed.
    services.metricsScope = &scope;
    return importRunDependencies(services);
}

} // namespace corvella
