/*
 * Sends audio to the server for transcription, either inline as base64 or as a path to a stored
 * file. The transcribe method builds a body and hands it to invokeTranscribe, which logs each
 * attempt, retries server and transient errors and returns the reply for the transcript to be
 * read. The two file methods use the "transcribe-file" function directly, with no retry loop here,
 * and return the reply as JSON.
 */
#include "core/api/transcription_api.h"

#include "core/api/api_failures.h"
#include "core/api/api_fields.h"
#include "core/api/api_records.h"
#include "core/errors/error_helpers.h"
#include "core/privacy/redaction.h"
#include "logging/log.h"

#include <QPointer>

namespace corvella {

namespace {

const QString transcribeTag = QStringLiteral("transcribe");

} // namespace

TranscriptionApi::TranscriptionApi(ApiClient &api, QObject *parent)
    : QObject(parent)
    , m_api(api)
{
}

QCoro::Task<QString> TranscriptionApi::transcribe(QByteArray audio, QString inputLanguage, QString mimeType,
                                                  double durationSeconds, TranscribeOptions options)
{
    const QString audioBase64 = base64Of(audio);
    const QString quality = options.lowVolume ? QStringLiteral("low") : QStringLiteral("good");
    // Logs sizes and settings but not the audio itself. Base64 turns 3 bytes into 4 characters, so
    // 3000 audio bytes show as a base64Len of 4000.
    logLine(QStringLiteral("transcribe"),
            QStringLiteral("audioBytes=%1, base64Len=%2, mimeType=%3, inputLanguage=%4, durationSeconds=%5, audioQuality=%6")
                .arg(audio.size())
                .arg(audioBase64.size())
                .arg(mimeType, inputLanguage)
                .arg(durationSeconds)
                .arg(quality));
    QJsonObject body{{QStringLiteral("audioBase64"), audioBase64},
                     {QStringLiteral("mimeType"), mimeType},
                     {QStringLiteral("inputLanguage"), inputLanguage},
                     {QStringLiteral("durationSeconds"), durationSeconds},
                     {QStringLiteral("audioQuality"), quality},
                     {QStringLiteral("source"), options.source}};
    insertIfGiven(body, "idempotencyKey", options.idempotencyKey);
    insertIfGiven(body, "outputLanguage", options.outputLanguage);
    insertIfGiven(body, "outputStyle", options.outputStyle);

    const QJsonObject reply = co_await invokeTranscribe(body);
    // Runs only after a successful reply, since invokeTranscribe throws otherwise, and before the
    // transcript is returned. A missing or non-string language is passed on as nullopt, so the
    // callback is still called.
    if (options.onSpokenLanguage) {
        const QJsonValue spoken = reply.value(QStringLiteral("spokenLanguage"));
        options.onSpokenLanguage(spoken.isString() ? std::optional<QString>(spoken.toString()) : std::nullopt);
    }
    // When optionalText finds nothing, the caller gets an empty string and not a failure.
    const QString transcript = replyread::optionalText(reply, QStringLiteral("transcript")).value_or(QString());
    co_return transcript;
}

QCoro::Task<QJsonObject> TranscriptionApi::transcribeFile(QString audioBase64, QString fileName, QString idempotencyKey,
                                                          QString language, QString mimeType, double durationSeconds,
                                                          std::optional<QString> styleId, QString transcriptionMode)
{
    // The inputLanguage field is fixed to "auto" here; the language argument travels in its own
    // field and does not replace it.
    QJsonObject body{{QStringLiteral("audioBase64"), audioBase64},
                     {QStringLiteral("transcriptionMode"), transcriptionMode},
                     {QStringLiteral("mimeType"), mimeType},
                     {QStringLiteral("durationSeconds"), durationSeconds},
                     {QStringLiteral("inputLanguage"), QStringLiteral("auto")},
                     {QStringLiteral("language"), language},
                     {QStringLiteral("fileName"), fileName},
                     {QStringLiteral("idempotencyKey"), idempotencyKey}};
    insertIfGiven(body, "styleId", styleId);
    const FunctionResponse response = co_await m_api.invoke(QStringLiteral("transcribe-file"), body);
    co_return ApiClient::asMap(response.data);
}

QCoro::Task<QJsonObject> TranscriptionApi::transcribeFileFromStorage(QString fileName, QString idempotencyKey,
                                                                     QString language, QString mimeType,
                                                                     QString storagePath, double durationSeconds,
                                                                     std::optional<QString> styleId,
                                                                     StorageTranscribeOptions options)
{
    // Uses the same server function as transcribeFile, but sends storagePath in place of
    // audioBase64 and fileName stays alongside it.
    QJsonObject body{{QStringLiteral("storagePath"), storagePath},
                     {QStringLiteral("mimeType"), mimeType},
                     {QStringLiteral("durationSeconds"), durationSeconds},
                     {QStringLiteral("inputLanguage"), QStringLiteral("auto")},
                     {QStringLiteral("language"), language},
                     {QStringLiteral("fileName"), fileName},
                     {QStringLiteral("idempotencyKey"), idempotencyKey}};
    insertIfGiven(body, "transcriptionMode", options.transcriptionMode);
    insertIfGiven(body, "styleId", styleId);
    // This flag and firstTranscription are sent only when true; a false value shows as an absent
    // field.
    if (options.isAppend)
        body.insert(QStringLiteral("isAppend"), true);
    insertIfGiven(body, "appendToNoteId", options.appendToNoteId);
    if (options.firstTranscription)
        body.insert(QStringLiteral("firstTranscription"), true);
    const FunctionResponse response = co_await m_api.invoke(QStringLiteral("transcribe-file"), body);
    co_return ApiClient::asMap(response.data);
}

// Each attempt sends the same unchanged body, so an idempotencyKey set by transcribe is repeated
// on a retry and not renewed.
QCoro::Task<QJsonObject> TranscriptionApi::invokeTranscribe(QJsonObject body)
{
    QPointer<TranscriptionApi> self(this);
    for (int attempt = 1;; ++attempt) {
        std::exception_ptr failure;
        try {
            const FunctionResponse response = co_await m_api.invoke(QStringLiteral("transcribe"), body);
            logLine(transcribeTag, QStringLiteral("response status=%1, data type=%2")
                                       .arg(response.status)
                                       .arg(ApiClient::typeNameOf(response.data)));
            const QJsonObject reply = ApiClient::asMap(response.data);
            const QJsonValue error = reply.value(QStringLiteral("error"));
            // Only the error field decides success at this point; the status is not compared,
            // unlike in the import retry. The throw below lands in this function's own catch, so
            // an error in the reply and a failed call share one path.
            if (error.isUndefined() || error.isNull())
                co_return reply;
            throw replyFailure(response.status, reply);
        } catch (...) {
            failure = std::current_exception();
        }
        // A destroyed object also makes this the last attempt, so that m_api is not touched for a
        // wait.
        const bool last = attempt >= ApiClient::maxAttempts || !self;
        // The wait grows with the attempt: 2 s after the first failure, 4 s after the second.
        const std::chrono::seconds wait(2 * attempt);
        if (const std::optional<FunctionError> function = functionErrorOf(failure)) {
            logLine(transcribeTag, safeErrorText(failure));
            // The details can mark a server error even when the status is below 500. For example,
            // a 503 on the first attempt is retried after 2 s, while a 400 without such a code is
            // rethrown at once.
            const bool serverError = function->status() >= 500 || hasServerErrorCode(function->details());
            if (last || !serverError)
                std::rethrow_exception(failure);
            logLine(transcribeTag, QStringLiteral("Server error %1, retrying in %2s...")
                                       .arg(function->status())
                                       .arg(wait.count()));
        } else {
            // Redaction comes before truncation because a cut could split a private assignment so
            // that the redaction no longer recognizes it. The line is written before the retry
            // decision, so the final failure is logged too.
            logLine(transcribeTag, QStringLiteral("Error (attempt %1/%2): %3")
                                       .arg(attempt)
                                       .arg(ApiClient::maxAttempts)
                                       .arg(truncateForReport(redactPrivateAssignments(exceptionText(failure)))));
            if (last || !isTransientError(failure))
                std::rethrow_exception(failure);
            logLine(transcribeTag, QStringLiteral("Retrying in %1s...").arg(wait.count()));
        }
        co_await m_api.waitBeforeRetry(wait);
        // The object can disappear during the wait as well. The caller then gets the failure of
        // the last attempt made, and the loop does not go on to use m_api.
        if (!self)
            std::rethrow_exception(failure);
    }
}

// Catches nothing, so a failure of warmUp reaches whoever awaits this task.
QCoro::Task<void> TranscriptionApi::warmTranscribe()
{
    co_await m_api.warmUp(QStringLiteral("transcribe"), QStringLiteral("transcribe"));
}

} // namespace corvella
