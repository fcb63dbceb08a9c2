/*
 * Sends server function calls along one path. invoke() collects the origin headers, hands the
 * request to sendOnce() and, on a 401, asks the session check whether the session was refreshed;
 * only then does it send the same request again. sendOnce() reports a 401 with the private
 * Unauthorized type, which keeps it apart from failures that go to the caller as they are. Code
 * that resumes after a wait tests a QPointer before it touches members. warmUp() stays off this
 * path and calls the function invoker directly.
 */
#include "core/api/api_client.h"

#include "core/api/session_check_after_401.h"
#include "core/errors/error_helpers.h"
#include "logging/log.h"

#include <QJsonDocument>
#include <QPointer>
#include <QTimer>

#include <QCoroSignal>
#include <QCoroTimer>

namespace corvella {

namespace {

const QString apiClientTag = QStringLiteral("ApiService");

// The private form of a 401 reply; it never leaves invoke().
struct Unauthorized
{
    FunctionError error;
};

} // namespace

// The device id as read for one call; the read may finish after the call gave up waiting.
class DeviceIdRead : public QObject
{
    Q_OBJECT
public:
    bool finished = false;
    QString id;
    std::exception_ptr error;

    void finish()
    {
        // Set before the signal, so code resumed by done() already sees the read as over.
        finished = true;
        emit done();
    }
signals:
    void done();
};

namespace {

// Holds its own share of the read object, so a device id that arrives after the timeout is written
// into a live object. A missing source and a failing one both end up in the error field, and
// finish() runs either way.
QCoro::Task<void> readDeviceId(std::function<QCoro::Task<QString>()> source, std::shared_ptr<DeviceIdRead> read)
{
    try {
        if (!source)
            throw std::runtime_error("no device identity");
        read->id = co_await source();
    } catch (...) {
        read->error = std::current_exception();
    }
    read->finish();
}

QCoro::Task<void> realWait(std::chrono::milliseconds wait)
{
    co_await QCoro::sleepFor(wait);
}

} // namespace

ApiClient::ApiClient(BackendClient &client, ApiClientOptions options, QObject *parent)
    : QObject(parent)
    , m_client(client)
    , m_options(std::move(options))
{
    // Filled in once here, so waitBeforeRetry() can call it without a test.
    if (!m_options.wait)
        m_options.wait = realWait;
    if (!m_options.streamHttp)
        m_options.streamHttp = std::make_shared<NetworkHttpClient>();
}

ApiClient::~ApiClient() = default;

QCoro::Task<ApiClient::Headers> ApiClient::originHeaders()
{
    auto read = std::make_shared<DeviceIdRead>();
    // Copied to a local because the client may be gone by the time the wait below ends.
    const std::chrono::milliseconds timeout = m_options.deviceIdTimeout;
    // Started without co_await: it runs up to its first suspension, so a source that answers at
    // once has finished by the next line. Its done() signal is then already past, and waiting for
    // it would use up the whole timeout, hence the test.
    readDeviceId(m_options.deviceId, read);
    if (!read->finished)
        co_await qCoro(read.get(), &DeviceIdRead::done, timeout);
    if (!read->finished || read->error || read->id.isEmpty()) {
        const QString why = !read->finished ? QStringLiteral("timed out after %1 ms").arg(timeout.count())
            : read->error                   ? safeErrorText(read->error)
                                            : QStringLiteral("empty device id");
        logLine(apiClientTag, QStringLiteral("origin headers unavailable: ") + why);
        // A missing device id does not stop the call; the request goes out with neither header.
        co_return Headers();
    }
    Headers headers{{"X-Corvella-Platform", "macos"}, {"X-Corvella-Device-Id", read->id.toUtf8()}};
    co_return headers;
}

QCoro::Task<FunctionResponse> ApiClient::sendOnce(QString name, std::optional<QJsonObject> body, Headers headers)
{
    QPointer<ApiClient> self(this);
    FunctionInvokeOptions options;
    if (body)
        options.body = QJsonValue(*body);
    options.headers = headers;
    std::exception_ptr failure;
    try {
        FunctionResponse response = co_await m_client.functions().invoke(name, options);
        co_return response;
    } catch (const FunctionError &error) {
        // A throw inside a handler is not caught by the catch (...) beside it, so this goes
        // straight to invoke() and skips onErrorStatus(), which would start a session check of its
        // own.
        if (error.status() == 401)
            throw Unauthorized{error};
        if (self)
            onErrorStatus(error.status(), error.details());
        throw;
    } catch (...) {
        failure = std::current_exception();
    }
    // A failure that is not a function error, e.g. a connection lost while the body was read.
    if (self && isTransientError(failure) && m_options.reportTransientFailure)
        m_options.reportTransientFailure();
    std::rethrow_exception(failure);
}

QCoro::Task<FunctionResponse> ApiClient::invoke(QString name, std::optional<QJsonObject> body)
{
    QPointer<ApiClient> self(this);
    const Headers headers = co_await originHeaders();
    // The client was destroyed during the device id wait; nothing has been sent yet.
    if (!self)
        throw RequestCancelledError();

    // C++ allows no co_await inside a catch handler, so the 401 is copied out here and dealt with
    // after the try.
    std::optional<FunctionError> unauthorized;
    try {
        FunctionResponse response = co_await sendOnce(name, body, headers);
        co_return response;
    } catch (const Unauthorized &failure) {
        unauthorized = failure.error;
    }
    if (!self || !m_client.auth().currentSession())
        throw *unauthorized;
    const SessionCheck outcome = co_await confirmSessionAfter401(QPointer<AuthClient>(&m_client.auth()));
    if (!self)
        throw *unauthorized;
    // A dead session raises the flag and the 401 is still thrown below; an outcome that is neither
    // dead nor refreshed throws without raising it.
    if (outcome == SessionCheck::dead)
        flagSessionExpired();
    if (outcome != SessionCheck::refreshed)
        throw *unauthorized;

    try {
        // The headers can be reused after the refresh because they hold only the platform and the
        // device id, not a token.
        FunctionResponse response = co_await sendOnce(name, body, headers);
        co_return response;
    } catch (const Unauthorized &again) {
        logLine(apiClientTag, name + QStringLiteral(": 401 with a fresh token"));
        // The second 401 goes to the caller without another check, so one invoke() sends at most
        // twice.
        throw again.error;
    }
}

void ApiClient::flagSessionExpired()
{
    // Looks at the session again, since the user may have signed out while the check was running.
    if (m_client.auth().currentSession() && m_options.raiseSessionExpired)
        m_options.raiseSessionExpired();
}

void ApiClient::onErrorStatus(int status, const QVariant &details)
{
    Q_UNUSED(details);
    if (status != 401 || !m_client.auth().currentSession())
        return;
    // Not awaited: the caller's failure goes on at once.
    watchSessionCheck();
}

QCoro::Task<void> ApiClient::watchSessionCheck()
{
    // No one awaits this task, so the client may be destroyed before the check ends.
    QPointer<ApiClient> self(this);
    const SessionCheck outcome = co_await confirmSessionAfter401(QPointer<AuthClient>(&m_client.auth()));
    if (self && outcome == SessionCheck::dead)
        flagSessionExpired();
}

QString ApiClient::typeNameOf(const FunctionData &data)
{
    if (const auto *json = std::get_if<QJsonValue>(&data)) {
        switch (json->type()) {
        case QJsonValue::Object:
            return QStringLiteral("object");
        case QJsonValue::Array:
            return QStringLiteral("list");
        case QJsonValue::String:
            return QStringLiteral("text");
        case QJsonValue::Double:
            return QStringLiteral("number");
        case QJsonValue::Bool:
            return QStringLiteral("bool");
        default:
            return QStringLiteral("null");
        }
    }
    if (std::holds_alternative<QByteArray>(data))
        return QStringLiteral("bytes");
    if (std::holds_alternative<QString>(data))
        return QStringLiteral("text");
    return QStringLiteral("byte stream");
}

// Text is parsed before it is refused: the text {"a":1} gives an object, while the text [1] parses
// but is no object, and the error then names the type "text", not "list".
QJsonObject ApiClient::asMap(const FunctionData &data)
{
    if (const auto *json = std::get_if<QJsonValue>(&data)) {
        if (json->isObject())
            return json->toObject();
    } else if (const auto *text = std::get_if<QString>(&data)) {
        QJsonParseError error{};
        const QJsonDocument document = QJsonDocument::fromJson(text->toUtf8(), &error);
        if (error.error == QJsonParseError::NoError && document.isObject())
            return document.object();
    }
    throw FormatError(QStringLiteral("Unexpected response type: ") + typeNameOf(data));
}

QCoro::Task<void> ApiClient::waitBeforeRetry(std::chrono::milliseconds wait)
{
    co_await m_options.wait(wait);
}

QCoro::Task<void> ApiClient::warmUp(QString name, QString logTag)
{
    QTimer timer;
    timer.setSingleShot(true);
    // The options carry only a plain pointer to the token, so it is owned by this coroutine's
    // frame and outlives the awaited call.
    auto cancel = std::make_unique<CancelToken>();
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
        // A single-shot timer is inactive once it has fired, so a timer still active means the
        // call failed by itself before the deadline.
        const QString why = timer.isActive() ? safeErrorText(failure) : QStringLiteral("timed out");
        logLine(logTag, QStringLiteral("warm-up failed: ") + why);
    }
}

} // namespace corvella

#include "api_client.moc"
