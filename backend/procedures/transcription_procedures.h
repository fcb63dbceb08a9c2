/*
 * Declares the call that adds the transcription job procedures at start-up.
 */
#pragma once

namespace corvella::backend {
struct BackendContext;
// cancel_transcription_job.
void registerTranscriptionProcedures(BackendContext &context);
} // namespace corvella::backend
