/*
 * Builds the backend client and the endpoint families that send their calls through it. Each
 * family's creator reads apiClientProvider from the scope it is given, so the device id, failure
 * reporting, session flag and URL rewriting are wired up once, in the client's options, and not
 * per family.
 */
#include "core/api/api_providers.h"

#include "core/api/account_api.h"
#include "core/api/api_client.h"
#include "core/api/assistant_api.h"
#include "core/api/import_api.h"
#include "core/api/note_text_api.h"
#include "core/api/notes_api.h"
#include "core/api/transcription_api.h"
#include "core/api/translation_api.h"
#include "core/device/device_providers.h"
#include "core/network/backend_route.h"
#include "core/network/network_triage_notifier.h"
#include "core/session/session_providers.h"

#include <QPointer>

namespace corvella {

namespace {

// A family made on the scope's ApiClient, which the scope keeps until the family is gone.
template<class Family>
std::unique_ptr<Family> familyOnAppClient(ProviderScope &scope)
{
    return std::make_unique<Family>(scope.read(apiClientProvider));
}

} // namespace

const Provider<ApiClient> apiClientProvider{"apiClientProvider", [](ProviderScope &scope) {
    DeviceIdentity &identity = scope.read(deviceIdentityProvider);
    // Held weakly because the hook below may run after the notifier is gone; the expiry signal is
    // then dropped instead of reaching a deleted object.
    QPointer<SessionExpiredNotifier> sessionExpired(&scope.read(sessionExpiredProvider));
    ApiClientOptions options;
    // Captures the identity by reference, so it must outlive the client. The id is asked for when
    // the hook runs, not while the client is being built.
    options.deviceId = [&identity] { return identity.deviceId(); };
    options.reportTransientFailure = [] { NetworkTriageNotifier::reportTransientFailure(); };
    options.raiseSessionExpired = [sessionExpired] {
        if (sessionExpired)
            sessionExpired->set(true);
    };
    // Looks up the route on each call, so a change in BackendRoute affects later URLs without
    // rebuilding the client.
    options.rewriteUrl = [](const QUrl &url) { return BackendRoute::instance().rewrite(url); };
    return std::make_unique<ApiClient>(scope.read(supabaseClientProvider), std::move(options));
}};

const Provider<TranscriptionApi> transcriptionApiProvider{"transcriptionApiProvider", familyOnAppClient<TranscriptionApi>};
const Provider<NoteTextApi> noteTextApiProvider{"noteTextApiProvider", familyOnAppClient<NoteTextApi>};
const Provider<NotesApi> notesApiProvider{"notesApiProvider", familyOnAppClient<NotesApi>};
const Provider<AssistantApi> assistantApiProvider{"assistantApiProvider", familyOnAppClient<AssistantApi>};
const Provider<ImportApi> importApiProvider{"importApiProvider", familyOnAppClient<ImportApi>};
const Provider<TranslationApi> translationApiProvider{"translationApiProvider", familyOnAppClient<TranslationApi>};
const Provider<AccountApi> accountApiProvider{"accountApiProvider", familyOnAppClient<AccountApi>};

} // namespace corvella
