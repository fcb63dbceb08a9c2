/*
 * Builds the request for one clip and gathers two results: the text from the awaited call and the
 * heard language from a callback in the options. The arguments other than the scope are taken by
 * value, so they live in the coroutine until the call ends.
 */
#include "domain/dictation/handoff/dictation_transcribe.h"

#include "core/api/api_providers.h"
#include "core/utils/text_utils.h"
#include "domain/dictation/models/dictation_languages.h"

#include <memory>

namespace corvella {

QString newDictationIdempotencyKey()
{
    return QStringLiteral("dictation:") + uuidV4();
}

TranscribeOptions dictationTranscribeOptions(const DictationOutput &output, QString idempotencyKey)
{
    TranscribeOptions options;
    options.idempotencyKey = std::move(idempotencyKey);
    options.source = QStringLiteral("dictation");
    options.outputLanguage = output.wireLanguage();
    options.outputStyle = dictationStyleWire(output.style());
    return options;
}

QCoro::Task<DictationTranscript> transcribeDictation(ProviderScope &scope, QByteArray audio, QString mime,
                                                     DictationOutput output, double seconds)
{
    TranscriptionApi &api = scope.read(transcriptionApiProvider);
    // Shared with the callback, so the slot stays valid even if the callback outlives this
    // coroutine. It remains none when no language is reported.
    auto spoken = std::make_shared<std::optional<QString>>();
    // The key is made once per call, outside the API's retries, so they all carry the same one.
    TranscribeOptions options = dictationTranscribeOptions(output, newDictationIdempotencyKey());
    options.onSpokenLanguage = [spoken](std::optional<QString> language) { *spoken = std::move(language); };
    const QString inputLanguage = QStringLiteral("auto");
    QCoro::Task<QString> transcribing = api.transcribe(audio, inputLanguage, mime, seconds, options);
    const QString text = co_await std::move(transcribing);
    DictationTranscript transcript;
    // Read only after the await, when the callback has had its chance to fill the slot.
    transcript.spoken = dictationLanguageCodeFor(*spoken);
    transcript.text = text;
    co_return transcript;
}

} // namespace corvella
