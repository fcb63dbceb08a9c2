#pragma once

#include "core/api/transcription_api.h"
#include "domain/dictation/models/dictation_output.h"
#include "providers/provider_scope.h"

#include <QByteArray>
#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>

namespace corvella {

// What the backend made of a clip: the language it heard (as an output-language code) and the transcript.
struct DictationTranscript
{
    std::optional<QString> spoken;
    QString text;
};

// "dictation:" and a new random UUID: one per transcription, the same across its retries.
QString newDictationIdempotencyKey();

// The request options of a dictation clip: source "dictation", the output language unless "ORIGINAL", the
// style unless as spoken.
TranscribeOptions dictationTranscribeOptions(const DictationOutput &output, QString idempotencyKey);

// Sends one clip for transcription (with the transcription's own retries). Fails with the transcription's
// failure.
QCoro::Task<DictationTranscript> transcribeDictation(ProviderScope &scope, QByteArray audio, QString mime,
                                                     DictationOutput output, double seconds);

} // namespace corvella
