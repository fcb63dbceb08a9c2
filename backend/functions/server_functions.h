#pragma once

#include "core/backend_context.h"

namespace corvella::backend {

// The server functions the app calls, one family per file. Where the real work (speech recognition,
// language models, search, imports) belongs to a hosted service, the stand-in answers from a small
// deterministic implementation with the same request and reply shapes.
void registerNoteFunctions(BackendContext &context);          // note_functions.cpp
// "study-set": flashcards or a quiz from one of the caller's notes, kept as a conversation of the note.
void registerStudySetFunction(BackendContext &context);       // study_set_function.cpp
// "who-spoke-names": names for the voices of one of the caller's notes, from what was said in it.
void registerWhoSpokeNamesFunction(BackendContext &context);  // who_spoke_names.cpp
// "search": the caller's notes by meaning, over the vectors "embed" keeps.
void registerSearchFunction(BackendContext &context);         // note_search.cpp
void registerAssistantFunctions(BackendContext &context);     // assistant_functions.cpp
// "generate-document": drafts written from one of the caller's notes, streamed new or written again in place.
void registerDocumentFunction(BackendContext &context);       // document_function.cpp
void registerImportFunctions(BackendContext &context);        // import_functions.cpp
// "image-to-text", which reads photographed pages with the machine's text reader.
void registerImageTextFunction(BackendContext &context);      // image_text_function.cpp
void registerTranslateFunctions(BackendContext &context);     // translate_functions.cpp
void registerAccountFunctions(BackendContext &context);       // account_functions.cpp
// Sign-in for the accounts the deployment lists for app review; off unless configured.
void registerReviewSignInFunction(BackendContext &context);   // review_sign_in.cpp

// All of the above.
void registerServerFunctions(BackendContext &context);

// Speech: "transcribe", "transcribe-file", "refine", "embed", "title" and cancel_transcription_job, registered
// with the transcription tables (transcription_functions.cpp).
void registerTranscriptionHandlers(BackendContext &context);

// "seed-welcome-note", registered with the profile set-up's schema step (profile_functions.cpp).
void registerProfileSetupFunctions(BackendContext &context);

} // namespace corvella::backend
