// The typed operations: one per server function, each building its request and reading its reply.

#include "core/api/api_failures.h"
#include "core/api/api_service.h"
#include "core/errors/error_helpers.h"
#include "logging/log.h"

#include <QTimer>

namespace corvella {

namespace {

// Only an absent value leaves the key out; a text that is given but empty is still inserted.
void insertIfGiven(QJsonObject &body, const char *key, const std::optional<QString> &value)
{
    if (value)
        body.insert(QLatin1String(key), *value);
}

QString base64Of(const QByteArray &bytes)
{
    // Base64 is plain ASCII, so reading it as Latin-1 loses nothing. Every three bytes started
    // become four characters: 10 bytes give 16.
    return QString::fromLatin1(bytes.toBase64());
}

// The "code" text of a reply or error object; "failed" when it has none.
QString codeOf(const std::optional<QJsonObject> &object)
{
    if (object) {
        // A missing key reads as an undefined value and a numeric code is no string, so
        // {"code":42} gives "failed" just as {} does.
        const QJsonValue code = object->value(QStringLiteral("code"));
        if (code.isString())
            return code.toString();
    }
    return QStringLiteral("failed");
}

} // namespace

// Sends the audio inside the request as Base64 and gives back the transcript. The reply comes from
// invokeTranscribe(), not invoke(), and is already an object, so asMap() is not needed here.
QCoro::Task<QString> ApiService::transcribe(QByteArray audio, QString inputLanguage, QString mimeType,
                                            double durationSeconds, TranscribeOptions options)
{
    // Encoded once and used twice, for the length in the log line and for the body. The log gets
    // sizes and settings, not the audio.
    const QString audioBase64 = base64Of(audio);
    const QString quality = options.lowVolume ? QStringLiteral("low") : QStringLiteral("good");
    // Each arg() call fills the lowest markers still open, and the one with two texts fills %3 and
    // %4 together, so the calls must stay in the order of the numbers.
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
    // These three keys are left out of the body when the caller gives no value, unlike the ones
    // above, which are in every request.
    insertIfGiven(body, "idempotencyKey", options.idempotencyKey);
    insertIfGiven(body, "outputLanguage", options.outputLanguage);
    insertIfGiven(body, "outputStyle", options.outputStyle);

    const QJsonObject reply = co_await invokeTranscribe(body);
    // Called before the transcript is read, and also when the reply names no language: a missing
    // or non-text "spokenLanguage" is passed on as none, so the callback can tell that the answer
    // has come.
    if (options.onSpokenLanguage) {
        const QJsonValue spoken = reply.value(QStringLiteral("spokenLanguage"));
        options.onSpokenLanguage(spoken.isString() ? std::optional<QString>(spoken.toString()) : std::nullopt);
    }
    // A reply without a transcript gives an empty text, not a failure, so the caller has to test
    // for emptiness.
    const QString transcript = replyread::optionalText(reply, QStringLiteral("transcript")).value_or(QString());
    co_return transcript;
}

// Takes audio that is already Base64 text, unlike transcribe(), which encodes raw bytes itself.
// The first five parameters are all texts, so the compiler does not notice two of them swapped;
// check the order at each call.
QCoro::Task<QJsonObject> ApiService::transcribeFile(QString audioBase64, QString fileName, QString idempotencyKey,
                                                    QString language, QString mimeType, double durationSeconds,
                                                    std::optional<QString> styleId, QString transcriptionMode)
{
    QJsonObject body{{QStringLiteral("audioBase64"), audioBase64},
                     {QStringLiteral("transcriptionMode"), transcriptionMode},
                     {QStringLiteral("mimeType"), mimeType},
                     {QStringLiteral("durationSeconds"), durationSeconds},
                     {QStringLiteral("inputLanguage"), QStringLiteral("auto")},
                     {QStringLiteral("language"), language},
                     {QStringLiteral("fileName"), fileName},
                     {QStringLiteral("idempotencyKey"), idempotencyKey}};
    insertIfGiven(body, "styleId", styleId);
    const FunctionResponse response = co_await invoke(QStringLiteral("transcribe-file"), body);
    // Throws FormatError when the reply is neither a JSON object nor text that parses to one.
    co_return asMap(response.data);
}

// Calls the same server function as transcribeFile(), but the body names an uploaded file by
// "storagePath" instead of carrying the audio, which keeps the request small whatever the length
// of the recording.
QCoro::Task<QJsonObject> ApiService::transcribeFileFromStorage(QString fileName, QString idempotencyKey,
                                                               QString language, QString mimeType, QString storagePath,
                                                               double durationSeconds, std::optional<QString> styleId,
                                                               StorageTranscribeOptions options)
{
    QJsonObject body{{QStringLiteral("storagePath"), storagePath},
                     {QStringLiteral("mimeType"), mimeType},
                     {QStringLiteral("durationSeconds"), durationSeconds},
                     {QStringLiteral("inputLanguage"), QStringLiteral("auto")},
                     {QStringLiteral("language"), language},
                     {QStringLiteral("fileName"), fileName},
                     {QStringLiteral("idempotencyKey"), idempotencyKey}};
    insertIfGiven(body, "transcriptionMode", options.transcriptionMode);
    insertIfGiven(body, "styleId", styleId);
    // The two flags are sent only when true; for false the key is left out and no false is
    // written. The note to append to is a separate option and is not tied to this flag here.
    if (options.isAppend)
        body.insert(QStringLiteral("isAppend"), true);
    insertIfGiven(body, "appendToNoteId", options.appendToNoteId);
    if (options.firstTranscription)
        body.insert(QStringLiteral("firstTranscription"), true);
    const FunctionResponse response = co_await invoke(QStringLiteral("transcribe-file"), body);
    co_return asMap(response.data);
}

QCoro::Task<RefineResult> ApiService::refine(QString language, std::optional<QString> styleId, QString text)
{
    QJsonObject body{{QStringLiteral("text"), text}, {QStringLiteral("language"), language}};
    insertIfGiven(body, "styleId", styleId);
    const FunctionResponse response = co_await invoke(QStringLiteral("refine"), body);
    // asMap() runs first, so RefineResult::fromJson() is only ever handed an object; other reply
    // data ends in FormatError.
    co_return RefineResult::fromJson(asMap(response.data));
}

// The task completes normally whether or not the embedding was made, so a caller cannot learn the
// outcome from it.
QCoro::Task<void> ApiService::embed(QString noteId, QString text)
{
    try {
        const QJsonObject body{{QStringLiteral("text"), text}, {QStringLiteral("noteId"), noteId}};
        co_await invoke(QStringLiteral("embed"), body);
    } catch (...) {
        // Best effort: a note without an embedding is only missing from meaning search.
    }
}

QCoro::Task<QString> ApiService::generateTitle(QString text)
{
    const QJsonObject body{{QStringLiteral("text"), text}};
    const FunctionResponse response = co_await invoke(QStringLiteral("title"), body);
    // The title has no fallback here, in contrast to the transcript in transcribe(), which falls
    // back to an empty text.
    co_return replyread::requiredText(asMap(response.data), QStringLiteral("title"));
}

// Gives the hits in the order of the reply; an empty "results" list gives an empty list.
QCoro::Task<QList<SearchResult>> ApiService::search(QString query)
{
    const QJsonObject body{{QStringLiteral("query"), query}};
    const FunctionResponse response = co_await invoke(QStringLiteral("search"), body);
    const QJsonArray results = replyread::requiredList(asMap(response.data), QStringLiteral("results"));
    QList<SearchResult> hits;
    hits.reserve(results.size());
    for (const QJsonValue &entry : results) {
        // One entry that is no object fails the whole search: the hits gathered so far are dropped
        // with the exception and the caller gets no partial list.
        if (!entry.isObject())
            throw ReplyTypeError(QStringLiteral("A search result is not an object"));
        hits.append(SearchResult::fromJson(entry.toObject()));
    }
    co_return hits;
}

// Has three outcomes: suggestions, none, or an exception. None stands for a 403 and for a reply
// without an "items" array; an empty "items" array passes the test and still goes to
// NoteSuggestions::fromJson().
QCoro::Task<std::optional<NoteSuggestions>> ApiService::noteSuggestions(QString noteId)
{
    const QJsonObject body{{QStringLiteral("noteId"), noteId}};
    // Declared outside the try so that it can be read after it. Each path with a failure returns
    // or throws below, so the optional holds a response by the time it is dereferenced.
    std::optional<FunctionResponse> response;
    std::exception_ptr failure;
    try {
        QCoro::Task<FunctionResponse> sending = invoke(QStringLiteral("note-suggestions"), body);
        response = co_await std::move(sending);
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        // Refused for this note (not the caller's, or suggestions withheld): nothing to suggest, not a failure.
        const std::optional<FunctionError> function = functionErrorOf(failure);
        // Only a function error with this status is taken as an answer. Another status, or a
        // failure that is no function error, is rethrown as it came.
        if (function && function->status() == 403)
            co_return std::nullopt;
        std::rethrow_exception(failure);
    }
    const QJsonObject reply = asMap(response->data);
    if (!reply.value(QStringLiteral("items")).isArray())
        co_return std::nullopt;
    co_return NoteSuggestions::fromJson(reply);
}

// The result is not a sign of success: false also comes back when the request worked and the reply
// did not say "cached". A failed request throws.
QCoro::Task<bool> ApiService::regenerateOverview(QString noteId, std::optional<QString> language)
{
    QJsonObject body{{QStringLiteral("noteId"), noteId}};
    // "ORIGINAL" is treated like no language at all: the key is left out in both cases.
    if (language && *language != QLatin1String("ORIGINAL"))
        body.insert(QStringLiteral("language"), *language);
    const FunctionResponse response = co_await invoke(QStringLiteral("overview"), body);
    const QJsonValue data = response.json();
    // Compares with a JSON true, so a missing "cached", a 1 or the text "true" all give false. A
    // reply that is no object gives false as well, where asMap() would have thrown.
    co_return data.isObject() && data.toObject().value(QStringLiteral("cached")) == QJsonValue(true);
}

// Gives the "voices" array when there is one, even an empty one, and none in every other case, so
// an empty list and a failed call stay distinct.
QCoro::Task<std::optional<QJsonArray>> ApiService::whoSpokeNames(QString noteId)
{
    try {
        const QJsonObject body{{QStringLiteral("noteId"), noteId}};
        const FunctionResponse response = co_await invoke(QStringLiteral("who-spoke-names"), body);
        // asMap() can throw FormatError; as it stands inside the try, a malformed reply ends as
        // none like a failed request.
        const QJsonValue voices = asMap(response.data).value(QStringLiteral("voices"));
        if (voices.isArray())
            co_return voices.toArray();
    } catch (...) {
        // The speaker names are a hint; without them the note shows generic labels.
    }
    co_return std::nullopt;
}

// The renames go into the body just as the caller built them; their entries are not looked at
// here.
QCoro::Task<QJsonObject> ApiService::applySpeakerRename(QString noteId, QJsonArray renames)
{
    const QJsonObject body{{QStringLiteral("noteId"), noteId}, {QStringLiteral("renames"), renames}};
    const FunctionResponse response = co_await invoke(QStringLiteral("apply-speaker-rename"), body);
    co_return asMap(response.data);
}

// An exception thrown by invoke() passes through as it is; StudySetException is made only from a
// reply that did arrive. A caller therefore has to be ready for both kinds.
QCoro::Task<QJsonObject> ApiService::studySet(QString kind, QString locale, QString noteId, QString requestId,
                                              QString title)
{
    const QJsonObject body{{QStringLiteral("noteId"), noteId},
                           {QStringLiteral("kind"), kind},
                           {QStringLiteral("title"), title},
                           {QStringLiteral("locale"), locale},
                           {QStringLiteral("requestId"), requestId}};
    const FunctionResponse response = co_await invoke(QStringLiteral("study-set"), body);
    const QJsonObject reply = asMap(response.data);
    // Both conditions must hold: status 202 with a "sessionId" is refused, and so is status 200
    // without one. The exception carries the reply's "code", or "failed" when there is none,
    // together with the status.
    if (response.status != 200 || !reply.value(QStringLiteral("sessionId")).isString())
        throw StudySetException(codeOf(reply), response.status);
    co_return reply;
}

QCoro::Task<QJsonObject> ApiService::chatSaveNote(QString content, QString title)
{
    // "refine" is fixed to true; the caller has no parameter to turn it off.
    const QJsonObject body{{QStringLiteral("title"), title},
                           {QStringLiteral("content"), content},
                           {QStringLiteral("refine"), true}};
    const FunctionResponse response = co_await invoke(QStringLiteral("chat-save-note"), body);
    co_return asMap(response.data);
}

// The label goes into every request, while the style, the key and the prompt of the action are
// added only when given.
QCoro::Task<GenerateDocumentResult> ApiService::generateDocument(std::optional<QString> actionKey, QString actionLabel,
                                                                 std::optional<QString> actionPrompt, QString language,
                                                                 QString noteId, QString sessionId,
                                                                 std::optional<QString> styleId)
{
    QJsonObject body{{QStringLiteral("noteId"), noteId},
                     {QStringLiteral("actionLabel"), actionLabel},
                     {QStringLiteral("language"), language},
                     {QStringLiteral("sessionId"), sessionId}};
    insertIfGiven(body, "styleId", styleId);
    insertIfGiven(body, "actionKey", actionKey);
    insertIfGiven(body, "actionPrompt", actionPrompt);
    const FunctionResponse response = co_await invoke(QStringLiteral("generate-document"), body);
    co_return GenerateDocumentResult::fromJson(asMap(response.data));
}

QCoro::Task<ImageBatchResult> ApiService::extractTextFromImages(QString batchId, QString language, QList<ImagePage> pages)
{
    // The list keeps the order of the pages as the caller gave them; no page number is sent, so
    // the order is the only sign of which page comes first.
    QJsonArray list;
    for (const ImagePage &page : pages)
        list.append(QJsonObject{{QStringLiteral("imageBase64"), page.imageBase64}, {QStringLiteral("mimeType"), page.mimeType}});
    QJsonObject body{{QStringLiteral("pages"), list},
                     {QStringLiteral("language"), language},
                     {QStringLiteral("batchId"), batchId}};
    // A single page is sent twice, once in "pages" and once as top-level keys. With two pages, or
    // with none, only the "pages" list is there. For one page the image text thus counts double in
    // the size of the request.
    if (pages.size() == 1) {
        body.insert(QStringLiteral("imageBase64"), pages.first().imageBase64);
        body.insert(QStringLiteral("mimeType"), pages.first().mimeType);
    }
    const FunctionResponse response = co_await invoke(QStringLiteral("image-to-text"), body);
    const QJsonObject reply = asMap(response.data);
    const QJsonValue error = reply.value(QStringLiteral("error"));
    // The reply may arrive normally and still carry an error text. "message" is preferred when it
    // is text: {"error":"too_large","message":"Image too big"} throws with "Image too big", and
    // without the message it throws with "too_large".
    if (error.isString()) {
        const QJsonValue message = reply.value(QStringLiteral("message"));
        throw std::runtime_error((message.isString() ? message.toString() : error.toString()).toStdString());
    }
    co_return ImageBatchResult::fromJson(reply);
}

QCoro::Task<DocumentImportResult> ApiService::importDocument(QString fileBase64, QString fileName, QString mimeType)
{
    const QJsonObject body{{QStringLiteral("fileBase64"), fileBase64},
                           {QStringLiteral("mimeType"), mimeType},
                           {QStringLiteral("fileName"), fileName}};
    // invokeImport() hands back the reply as an object, so there is no asMap() step between it and
    // the result type.
    const QJsonObject reply = co_await invokeImport(QStringLiteral("import-document"), body);
    co_return DocumentImportResult::fromJson(reply);
}

QCoro::Task<YouTubeImportResult> ApiService::importYouTube(QString videoUrl)
{
    const QJsonObject body{{QStringLiteral("videoUrl"), videoUrl}};
    const QJsonObject reply = co_await invokeImport(QStringLiteral("import-youtube"), body);
    co_return YouTubeImportResult::fromJson(reply);
}

// Gives the translation calls one exception type for refused requests. A function error becomes a
// TranslateException with the same status and the "code" from its details: status 429 with
// {"code":"quota"} gives "quota" and 429, and details that are no object give "failed". Other
// exceptions, such as a lost connection, pass through untouched.
QCoro::Task<FunctionResponse> ApiService::invokeTranslate(QString name, QJsonObject body)
{
    // The copy outlives the handler, so the new exception is thrown after the old one has been
    // dealt with.
    std::optional<FunctionError> failed;
    try {
        FunctionResponse response = co_await invoke(name, body);
        co_return response;
    } catch (const FunctionError &error) {
        failed = error;
    }
    throw TranslateException(codeOf(detailsObject(failed->details())), failed->status());
}

// The body declares the audio as audio/mp4 whatever the bytes are, so the caller must pass audio
// in that form.
QCoro::Task<QJsonObject> ApiService::translateTurn(QByteArray audio, QString myLanguage, QString requestId,
                                                   std::optional<QString> sessionId, QString speaker,
                                                   double durationSeconds, std::optional<QString> theirLanguage)
{
    // Picks a second language when the other side's is not given: "th" is paired with "my",
    // everything else with "th". So "th" gives "my", "my" gives "th" and "en" gives "th", and the
    // fallback never equals the speaker's own language.
    const QString langB = theirLanguage
        ? *theirLanguage
        : (myLanguage == QLatin1String("th") ? QStringLiteral("my") : QStringLiteral("th"));
    // "theirLang" is null when the language was not given, while "langB" then holds the fallback;
    // the pair keeps a chosen language apart from an assumed one.
    QJsonObject body{{QStringLiteral("requestId"), requestId},
                     {QStringLiteral("myLang"), myLanguage},
                     {QStringLiteral("theirLang"), theirLanguage ? QJsonValue(*theirLanguage) : QJsonValue(QJsonValue::Null)},
                     {QStringLiteral("langA"), myLanguage},
                     {QStringLiteral("langB"), langB},
                     {QStringLiteral("expected"), QStringLiteral("a")},
                     {QStringLiteral("speaker"), speaker},
                     {QStringLiteral("audio"), base64Of(audio)},
                     {QStringLiteral("mimeType"), QStringLiteral("audio/mp4")},
                     {QStringLiteral("durationS"), durationSeconds}};
    insertIfGiven(body, "sessionId", sessionId);
    const FunctionResponse response = co_await invokeTranslate(QStringLiteral("translate-turn"), body);
    const QJsonObject reply = asMap(response.data);
    // Either form is a good reply. {"needsTarget":true} is accepted without a "turn", so a caller
    // must check for the turn before reading it. "needsTarget" has to be a JSON true; a 1 does not
    // count.
    const bool usable = reply.value(QStringLiteral("needsTarget")) == QJsonValue(true)
        || reply.value(QStringLiteral("turn")).isObject();
    // A 200 whose body is unusable is reported like a refusal, with the reply's "code" or "failed"
    // and the status 200, so the status in the exception does not have to be an error status.
    if (response.status != 200 || !usable)
        throw TranslateException(codeOf(reply), response.status);
    co_return reply;
}

QCoro::Task<QJsonObject> ApiService::translateVoice(QString speaker, QString turnId)
{
    const QJsonObject body{{QStringLiteral("turnId"), turnId},
                           {QStringLiteral("speaker"), speaker},
                           {QStringLiteral("inline"), true}};
    const FunctionResponse response = co_await invokeTranslate(QStringLiteral("translate-voice"), body);
    const QJsonObject reply = asMap(response.data);
    // One of the three texts is enough, and the reply is returned whole, so the caller has to find
    // out which of them it got.
    const bool usable = reply.value(QStringLiteral("url")).isString() || reply.value(QStringLiteral("path")).isString()
        || reply.value(QStringLiteral("audio")).isString();
    if (response.status != 200 || !usable)
        throw TranslateException(codeOf(reply), response.status);
    co_return reply;
}

QCoro::Task<QJsonObject> ApiService::translateFix(QString heardLanguage, QString targetLanguage, QString turnId)
{
    const QJsonObject body{{QStringLiteral("turnId"), turnId},
                           {QStringLiteral("heardLang"), heardLanguage},
                           {QStringLiteral("toLang"), targetLanguage}};
    const FunctionResponse response = co_await invokeTranslate(QStringLiteral("translate-fix"), body);
    const QJsonObject reply = asMap(response.data);
    // Stricter than translateTurn(): the "turn" object is required, and a reply with only
    // "needsTarget" is refused.
    if (response.status != 200 || !reply.value(QStringLiteral("turn")).isObject())
        throw TranslateException(codeOf(reply), response.status);
    co_return reply;
}

// The session id stands between the two labels in the parameters, and all three are texts, so a
// wrong order compiles without a warning.
QCoro::Task<QString> ApiService::translateSaveNote(QString myLabel, QString sessionId, QString theirLabel)
{
    const QJsonObject body{{QStringLiteral("sessionId"), sessionId},
                           {QStringLiteral("meLabel"), myLabel},
                           {QStringLiteral("themLabel"), theirLabel}};
    // Uses invoke() and not invokeTranslate(), so a refused request reaches the caller as a
    // FunctionError, while a reply without a note id becomes a TranslateException below.
    const FunctionResponse response = co_await invoke(QStringLiteral("translate-save-note"), body);
    const QJsonObject reply = asMap(response.data);
    const QJsonValue noteId = reply.value(QStringLiteral("noteId"));
    if (response.status != 200 || !noteId.isString())
        throw TranslateException(codeOf(reply), response.status);
    co_return noteId.toString();
}

QCoro::Task<QJsonObject> ApiService::deleteAccount()
{
    const FunctionResponse response = co_await invoke(QStringLiteral("account-delete"), std::nullopt);
    // A reply that is no object still counts as done and gives an empty object; only a failing
    // invoke() makes this throw.
    const QJsonValue data = response.json();
    co_return data.isObject() ? data.toObject() : QJsonObject();
}

// This is a coroutine, so the std::logic_error for a signed-out user is kept in the task and
// surfaces when the task is awaited, not at the call itself.
QCoro::Task<void> ApiService::submitFeedback(QString message, int rating)
{
    const std::optional<User> user = m_client.auth().currentUser();
    if (!user)
        throw std::logic_error("Cannot submit feedback while signed out");
    // Surrounding white space is cut off, and a message with nothing else in it is sent as JSON
    // null, so a rating can be given without words.
    const QString trimmed = message.trimmed();
    const QJsonObject row{{QStringLiteral("user_id"), user->id},
                          {QStringLiteral("rating"), rating},
                          {QStringLiteral("message"), trimmed.isEmpty() ? QJsonValue(QJsonValue::Null) : QJsonValue(trimmed)},
                          {QStringLiteral("page"), QStringLiteral("settings")}};
    // Goes to the table directly and not through invoke(); a failed insert reaches the caller.
    co_await m_client.from(QStringLiteral("feedback")).insert(row).execute();
}

QCoro::Task<void> ApiService::warmUp(QString name, QString logTag)
{
    // Straight to the function invoker: no origin headers, no 401 rule, no report to network triage.
    QTimer timer;
    timer.setSingleShot(true);
    // options.cancel below is a plain pointer, so the token is kept in this coroutine's frame
    // until the awaited call has ended.
    auto cancel = std::make_unique<CancelToken>();
    // Turns the deadline into a cancellation: when the timer fires, the token is cancelled, and
    // the failure that follows lands in the handler below.
    QObject::connect(&timer, &QTimer::timeout, cancel.get(), &CancelToken::cancel);
    timer.start(m_options.warmUpTimeout);
    FunctionInvokeOptions options;
    options.method = "GET";
    options.query = {{QStringLiteral("warm"), QStringLiteral("1")}};
    options.cancel = cancel.get();
    std::exception_ptr failure;
    try {
        co_await m_client.functions().invoke(name, options);
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        // The timer is single-shot and so no longer active once it has fired; a failure with the
        // timer still running came before the deadline and is logged with its own text.
        const QString why = timer.isActive() ? safeErrorText(failure) : QStringLiteral("timed out");
        logLine(logTag, QStringLiteral("warm-up failed: ") + why);
    }
}

QCoro::Task<void> ApiService::warmTranscribe()
{
    // Awaited, unlike the two calls in warmTranslate(), so the caller can tell when the warm-up is
    // over, though not whether it worked.
    co_await warmUp(QStringLiteral("transcribe"), QStringLiteral("transcribe"));
}

// The returned tasks are dropped on purpose: a QCoro coroutine keeps running after its task object
// is destroyed, and the names are held by value in its frame. The two requests run side by side,
// in no fixed order of completion.
void ApiService::warmTranslate()
{
    // Both started without waiting; each logs its own failure.
    warmUp(QStringLiteral("translate-turn"), QStringLiteral("translate"));
    warmUp(QStringLiteral("translate-voice"), QStringLiteral("translate"));
}

} // namespace corvella
