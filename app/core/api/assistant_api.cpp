/*
 * Builds the assistant's chat and document requests and turns their replies into either a parsed
 * result or an ApiStream of events. A stream only stores its request; listening to it starts a
 * static producer, which makes the call, passes decoded text on through relayText() and ends the
 * stream with finish(). Chat goes through the shared client's invoke(), while the streamed
 * document sends its own HTTP request. Stream and API object may each disappear during a wait, so
 * the producers hold guarded pointers and check them before use.
 */
#include "core/api/assistant_api.h"

#include "core/api/api_fields.h"
#include "core/errors/error_helpers.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTimer>

#include <QCoroSignal>

namespace corvella {

namespace {

// Reads the byte stream to its end, handing on every non-empty decoded piece; stops when the listener goes.
QCoro::Task<void> relayText(std::shared_ptr<FunctionByteStream> bytes, QPointer<ApiStream> stream)
{
    // Lets a cancel end a read that is still waiting; the check in the loop alone would see it
    // only when the next piece arrives.
    QObject::connect(stream.data(), &ApiStream::cancelRequested, bytes.get(), &FunctionByteStream::cancel);
    Utf8StreamDecoder decoder;
    while (true) {
        const std::optional<QByteArray> piece = co_await bytes->next();
        if (!stream || stream->isCancelled()) {
            bytes->cancel();
            co_return;
        }
        if (!piece)
            break;
        // A piece can decode to nothing when it holds just the start of a character: the bytes E2
        // 82 give no text, and a following AC completes the euro sign.
        const QString text = decoder.decode(*piece);
        if (!text.isEmpty())
            stream->push(DocStreamEvent::textEvent(text));
    }
    const QString rest = decoder.finish();
    if (!rest.isEmpty())
        stream->push(DocStreamEvent::textEvent(rest));
}

void pushWholeText(const QString &text, ApiStream *stream)
{
    if (!text.isEmpty())
        stream->push(DocStreamEvent::textEvent(text));
}

// The streamed document goes over its own connection, outside the backend client, but along the fallback
// route like every hand-built backend URL; no origin headers.
HttpRequest documentRequest(const ApiClient &api, const QJsonObject &body)
{
    const BackendHttp &http = *api.backend().http();
    QUrl url = http.url(QStringLiteral("/functions/v1/generate-document"));
    if (api.options().rewriteUrl)
        url = api.options().rewriteUrl(url);
    QNetworkRequest request(url);
    // Qt would otherwise follow redirects by itself. Under the manual policy a redirect comes back
    // as a reply, and the token and key below are not sent on to another address.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    request.setRawHeader("Content-Type", "application/json");
    request.setRawHeader("Authorization", "Bearer " + http.bearerToken().toUtf8());
    request.setRawHeader("apikey", http.publicKey().toUtf8());
    HttpRequest outgoing;
    outgoing.request = request;
    outgoing.verb = "POST";
    outgoing.body = QJsonDocument(body).toJson(QJsonDocument::Compact);
    return outgoing;
}

// The body of a refused reply, read to its end: its JSON when it is well-formed UTF-8 JSON, else its text.
QCoro::Task<QVariant> errorDetailsOf(QNetworkReply *reply)
{
    // A reply that has already finished won't emit the signal again, so waiting for it would hang.
    if (!reply->isFinished())
        co_await qCoro(reply, &QNetworkReply::finished);
    const QByteArray raw = reply->readAll();
    // Stateless makes an incomplete character at the end count as an error too, so cut-off bytes
    // fail the test below. hasError() means something only after decode() has run.
    QStringDecoder strict(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = strict.decode(raw);
    QVariant details = text;
    QJsonParseError parseError{};
    const QJsonDocument document = QJsonDocument::fromJson(raw, &parseError);
    // QJsonDocument takes only an array or an object at the root, so these two cases are enough; a
    // bare number or string stays text.
    if (!strict.hasError() && parseError.error == QJsonParseError::NoError)
        details = QVariant::fromValue(document.isArray() ? QJsonValue(document.array()) : QJsonValue(document.object()));
    co_return details;
}

} // namespace

AssistantApi::AssistantApi(ApiClient &api, QObject *parent)
    : QObject(parent)
    , m_api(api)
{
}

// The body is fixed here, but nothing is sent yet. Optional settings are left out when not in use:
// an empty tool list is treated like none, and false flags add no field.
std::unique_ptr<ApiStream> AssistantApi::chatMessage(bool burmeseOnly, std::optional<QStringList> enabledTools,
                                                     QString message, bool wholeLibrary, QString sessionId)
{
    QJsonObject body{{QStringLiteral("sessionId"), sessionId},
                     {QStringLiteral("message"), message},
                     {QStringLiteral("capabilities"), QJsonArray{QStringLiteral("todo_confirm")}}};
    if (enabledTools && !enabledTools->isEmpty())
        body.insert(QStringLiteral("enabledTools"), QJsonArray::fromStringList(*enabledTools));
    if (burmeseOnly)
        body.insert(QStringLiteral("burmeseOnly"), true);
    if (wholeLibrary)
        body.insert(QStringLiteral("scopeOverride"), QStringLiteral("all"));
    // The caller owns the stream and may keep it longer than this object, so the producer gets a
    // guarded pointer and not this.
    QPointer<AssistantApi> assistant(this);
    return std::make_unique<ApiStream>([assistant, body](QPointer<ApiStream> stream) {
        return produceChat(assistant, body, stream);
    });
}

// Static, with its arguments held by value, because listen() doesn't await it and it must not
// depend on a living object. Failures reach the listener through finish(), not as exceptions from
// the task.
QCoro::Task<void> AssistantApi::produceChat(QPointer<AssistantApi> assistant, QJsonObject body,
                                            QPointer<ApiStream> stream)
{
    std::exception_ptr failure;
    try {
        if (!assistant)
            throw RequestCancelledError();
        const FunctionResponse response = co_await assistant->m_api.invoke(QStringLiteral("chat-messages"), body);
        if (const auto *live = std::get_if<std::shared_ptr<FunctionByteStream>>(&response.data)) {
            if (!stream || stream->isCancelled()) {
                (*live)->cancel();
                // No finish() is needed here: cancel() has already ended the stream, or the stream
                // no longer exists.
                co_return;
            }
            co_await relayText(*live, stream);
        } else if (stream) {
            if (const auto *bytes = std::get_if<QByteArray>(&response.data)) {
                Utf8StreamDecoder decoder;
                pushWholeText(decoder.decode(*bytes) + decoder.finish(), stream);
            } else if (const auto *text = std::get_if<QString>(&response.data)) {
                pushWholeText(*text, stream);
            }
            // Any other reply (a JSON object, say) brings no text: the stream just ends.
        }
    } catch (...) {
        failure = std::current_exception();
    }
    // A null failure means a normal end. If the stream was cancelled in the meantime, finish()
    // does nothing.
    if (stream)
        stream->finish(failure);
}

QCoro::Task<QJsonObject> AssistantApi::chatSaveNote(QString content, QString title)
{
    const QJsonObject body{{QStringLiteral("title"), title},
                           {QStringLiteral("content"), content},
                           {QStringLiteral("refine"), true}};
    const FunctionResponse response = co_await m_api.invoke(QStringLiteral("chat-save-note"), body);
    co_return ApiClient::asMap(response.data);
}

// The form that answers in one reply. It sends the session id, whereas the streamed form sends
// none and reports the id found in the reply's header.
QCoro::Task<GenerateDocumentResult> AssistantApi::generateDocument(std::optional<QString> actionKey,
                                                                   QString actionLabel,
                                                                   std::optional<QString> actionPrompt,
                                                                   QString language, QString noteId, QString sessionId,
                                                                   std::optional<QString> styleId)
{
    QJsonObject body{{QStringLiteral("noteId"), noteId},
                     {QStringLiteral("actionLabel"), actionLabel},
                     {QStringLiteral("language"), language},
                     {QStringLiteral("sessionId"), sessionId}};
    insertIfGiven(body, "styleId", styleId);
    insertIfGiven(body, "actionKey", actionKey);
    insertIfGiven(body, "actionPrompt", actionPrompt);
    const FunctionResponse response = co_await m_api.invoke(QStringLiteral("generate-document"), body);
    co_return GenerateDocumentResult::fromJson(ApiClient::asMap(response.data));
}

std::unique_ptr<ApiStream> AssistantApi::generateDocumentStream(std::optional<QString> actionKey, QString actionLabel,
                                                                std::optional<QString> actionPrompt, QString language,
                                                                QString noteId, std::optional<QString> styleId)
{
    QJsonObject body{{QStringLiteral("noteId"), noteId},
                     {QStringLiteral("actionLabel"), actionLabel},
                     {QStringLiteral("language"), language},
                     {QStringLiteral("stream"), true}};
    if (styleId)
        body.insert(QStringLiteral("styleId"), *styleId);
    if (actionKey)
        body.insert(QStringLiteral("actionKey"), *actionKey);
    if (actionPrompt)
        body.insert(QStringLiteral("actionPrompt"), *actionPrompt);
    QPointer<AssistantApi> assistant(this);
    return std::make_unique<ApiStream>([assistant, body](QPointer<ApiStream> stream) {
        return produceDocument(assistant, body, stream);
    });
}

// Works in a fixed order: send, wait for the head under a time limit, sort out failures, push one
// meta event, then relay the text. An error status is thrown before any event is pushed.
QCoro::Task<void> AssistantApi::produceDocument(QPointer<AssistantApi> assistant, QJsonObject body,
                                                QPointer<ApiStream> stream)
{
    std::exception_ptr failure;
    try {
        if (!assistant)
            throw RequestCancelledError();
        const ApiClientOptions &options = assistant->m_api.options();
        // Copied because the options belong to the API client, which may be gone after a wait,
        // while the timeout message still needs the number.
        const std::chrono::milliseconds connectTimeout = options.streamConnectTimeout;
        // Held here for as long as the request runs: its replies belong to the connection, which the client
        // would otherwise take with it when it goes first.
        const std::shared_ptr<HttpClient> http = options.streamHttp;
        QNetworkReply *reply = http->send(documentRequest(assistant->m_api, body));
        // Aborts and frees the reply on each early exit, thrown or returned. deleteLater() leaves
        // the deletion to the event loop, so a signal of the reply still being handled can finish
        // first.
        std::unique_ptr<QNetworkReply, void (*)(QNetworkReply *)> owned(reply, [](QNetworkReply *r) {
            if (r) {
                r->abort();
                r->deleteLater();
            }
        });
        // Declared before the timer whose handler refers to it. Locals are destroyed in reverse
        // order: timer, flag, reply, then the connection, so each outlives what uses it.
        bool timedOut = false;
        QTimer connectTimer;
        connectTimer.setSingleShot(true);
        QObject::connect(&connectTimer, &QTimer::timeout, reply, [reply, &timedOut] {
            timedOut = true;
            reply->abort();
        });
        // Limits only the wait for the head. It is stopped right after, so a long document isn't
        // cut off while its text is still coming.
        connectTimer.start(connectTimeout);
        if (stream)
            QObject::connect(stream.data(), &ApiStream::cancelRequested, reply, &QNetworkReply::abort);

        const bool replyAlive = co_await waitForHead(reply);
        connectTimer.stop();
        if (!replyAlive) {
            // The reply is already gone, so the owner must let go of it without calling abort() on
            // a dead object.
            owned.release();
            throw RequestCancelledError();
        }
        if (!stream || stream->isCancelled())
            co_return;
        // The endpoint family (and the client under it) went away meanwhile: the request ends with them.
        if (!assistant)
            throw RequestCancelledError();
        HttpResponse head;
        readReplyHead(reply, head);
        // An abort by the timer also ends without a reply, so the flag separates a timeout from a
        // connection failure, which is thrown with status 0.
        if (!head.gotReply()) {
            if (timedOut)
                throw TimeoutError(QStringLiteral("generate-document: no reply within %1 ms").arg(connectTimeout.count()));
            throw FunctionError(FunctionError::Kind::fetch, 0, reply->errorString(), std::nullopt);
        }
        if (head.status >= 400) {
            const QVariant details = co_await errorDetailsOf(reply);
            // Checked again because reading the error body was another wait. The error is thrown
            // either way.
            if (assistant)
                assistant->m_api.onErrorStatus(head.status, details);
            throw FunctionError(FunctionError::Kind::http, head.status, details,
                                head.reasonPhrase.isEmpty() ? std::nullopt : std::optional<QString>(head.reasonPhrase));
        }
        const QByteArray sessionHeader = head.header("x-session-id");
        // Pushed ahead of the text, even without a session id. A missing header gives none, while
        // a header that is present but empty gives an empty string.
        stream->push(DocStreamEvent::metaEvent(sessionHeader.isEmpty() && !reply->hasRawHeader("x-session-id")
                                                   ? std::nullopt
                                                   : std::optional<QString>(QString::fromUtf8(sessionHeader))));
        // Ownership passes to the byte stream, so the cleanup above no longer applies and
        // relayText() cancels through the new owner.
        auto bytes = std::make_shared<FunctionByteStream>(owned.release());
        co_await relayText(bytes, stream);
    } catch (...) {
        failure = std::current_exception();
    }
    if (stream)
        stream->finish(failure);
}

} // namespace corvella
