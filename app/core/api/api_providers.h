#pragma once

#include "providers/provider_scope.h"

namespace corvella {

class AccountApi;
class ApiClient;
class AssistantApi;
class ImportApi;
class NoteTextApi;
class NotesApi;
class TranscriptionApi;
class TranslationApi;

// The app's one ApiClient: the process-wide backend client, the device id of the app's keychain, network
// triage for transient failures, the session-expired flag and the fallback route for hand-built URLs.
extern const Provider<ApiClient> apiClientProvider;

// The endpoint families, each on the app's one ApiClient. A caller includes the header of the family it reads.
extern const Provider<TranscriptionApi> transcriptionApiProvider;
extern const Provider<NoteTextApi> noteTextApiProvider;
extern const Provider<NotesApi> notesApiProvider;
extern const Provider<AssistantApi> assistantApiProvider;
extern const Provider<ImportApi> importApiProvider;
extern const Provider<TranslationApi> translationApiProvider;
extern const Provider<AccountApi> accountApiProvider;

} // namespace corvella
