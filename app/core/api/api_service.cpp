/*
 * Carries a named backend call from JSON body to reply: sendOnce() makes one attempt, and invoke()
 * adds origin headers, a session refresh and one resend when that attempt ends in a 401. Running
 * refreshes sit in a table keyed by auth client, so calls that fail together wait on one record
 * and read one outcome. invokeImport() and invokeTranscribe() loop around invoke() with different
 * rules for what is worth repeating. The coroutines can outlive the service, so they check a
 * guarded pointer after a wait before they touch members again.
 */
#include "core/api/api_service.h"

#include "core/api/api_failures.h"
#include "core/errors/error_helpers.h"
#include "core/privacy/redaction.h"
#include "logging/log.h"

#include <QHash>
#include <QJsonDocument>

#include <QCoroSignal>
#include <QCoroTimer>

namespace corvella {

namespace {

const QString tag = QStringLiteral("ApiService");
const QString transcribeTag = QStringLiteral("transcribe");

// The private form of a 401 reply; it never leaves invoke().
struct Unauthorized
{
    FunctionError error;
};

QString sessionCheckName(SessionCheck check)
{
    switch (check) {
    case SessionCheck::refreshed:
        return QStringLiteral("refreshed");
    case SessionCheck::dead:
        return QStringLiteral("dead");
    case SessionCheck::unknown:
        break;
    }
    return QStringLiteral("unknown");
}

} // namespace

// The one running session refresh after a 401, with its outcome once done.
class PendingSessionCheck : public QObject
{
    Q_OBJECT
public:
    bool finished = false;
    SessionCheck outcome = SessionCheck::unknown;

    // The outcome is stored before the flag and the signal, because a waiter reads it as soon as
    // either says the check is over.
    void finish(SessionCheck result)
    {
        outcome = result;
        finished = true;
        emit done();
    }
signals:
    void done();
};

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
        finished = true;
        emit done();
    }
signals:
    void done();
};

namespace {

// Per auth client, so that every ApiService of the process shares one refresh.
QHash<const AuthClient *, std::shared_ptr<PendingSessionCheck>> &pendingChecks()
{
    static QHash<const AuthClient *, std::shared_ptr<PendingSessionCheck>> checks;
    return checks;
}

// The arguments are held by value because nobody awaits this task and it outlives the call that
// starts it. The key is only compared as an address, never dereferenced, so it still finds its
// table entry when the auth client is gone.
QCoro::Task<void> runSessionCheck(QPointer<AuthClient> auth, const AuthClient *key,
                                  std::shared_ptr<PendingSessionCheck> pending)
{
    SessionCheck outcome = SessionCheck::refreshed;
    std::exception_ptr failure;
    try {
        if (!auth)
            throw AuthSessionMissingError();
        co_await auth->refreshSession();
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        outcome = classifyRefreshFailure(failure);
        logLine(tag, QStringLiteral("refresh after 401 → %1: %2").arg(sessionCheckName(outcome), safeErrorText(failure)));
    }
    auto &checks = pendingChecks();
    // The entry goes before the waiters are woken, so a later 401 starts a new refresh and doesn't
    // join this finished one. The comparison leaves alone a newer entry under the same key.
    if (checks.value(key) == pending)
        checks.remove(key);
    pending->finish(outcome);
}

// Failures go into the record and not out as exceptions, since no caller awaits this task. The
// shared pointer keeps the record alive after originHeaders() has timed out and dropped its own.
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

QCoro::Task<SessionCheck> confirmSessionAfter401(QPointer<AuthClient> auth)
{
    const AuthClient *key = auth.data();
    auto &checks = pendingChecks();
    std::shared_ptr<PendingSessionCheck> pending = checks.value(key);
    if (!pending) {
        pending = std::make_shared<PendingSessionCheck>();
        // Stored before the check starts: a QCoro task runs at once up to its first suspension, so
        // a check that fails immediately has already removed its entry on return. Inserted
        // afterwards, the finished record would stay and answer later 401s.
        checks.insert(key, pending);
        // Started here and never awaited directly: every caller waits on the shared record.
        runSessionCheck(auth, key, pending);
    }
    // A check that ended without suspending has already emitted done(), and a wait begun now would
    // never resume.
    if (!pending->finished)
        co_await qCoro(pending.get(), &PendingSessionCheck::done);
    co_return pending->outcome;
}

ApiService::ApiService(BackendClient &client, ApiServiceOptions options, QObject *parent)
    : QObject(parent)
    , m_client(client)
    , m_options(std::move(options))
{
    if (!m_options.wait)
        m_options.wait = realWait;
    if (!m_options.streamHttp)
        m_options.streamHttp = std::make_shared<NetworkHttpClient>();
}

ApiService::~ApiService() = default;

QCoro::Task<ApiService::Headers> ApiService::originHeaders()
{
    auto read = std::make_shared<DeviceIdRead>();
    const std::chrono::milliseconds timeout = m_options.deviceIdTimeout;
    readDeviceId(m_options.deviceId, read);
    // The flag tells whether the read made it, so the wait's own result is ignored. With a limit
    // of 500 ms and a read of 700 ms, the call goes on without headers at 500 ms and the late id
    // lands in a record no one reads.
    if (!read->finished)
        co_await qCoro(read.get(), &DeviceIdRead::done, timeout);
    if (!read->finished || read->error || read->id.isEmpty()) {
        // Unfinished is tested first: a pending read has no error and an empty id too, and would
        // be logged as empty.
        const QString why = !read->finished ? QStringLiteral("timed out after %1 ms").arg(timeout.count())
            : read->error                   ? safeErrorText(read->error)
                                            : QStringLiteral("empty device id");
        logLine(tag, QStringLiteral("origin headers unavailable: ") + why);
        co_return Headers();
    }
    Headers headers{{"X-Corvella-Platform", "macos"}, {"X-Corvella-Device-Id", read->id.toUtf8()}};
    co_return headers;
}

// One attempt with three ways to fail: a 401 becomes Unauthorized for invoke() to handle, any
// other function error passes through onErrorStatus() and on unchanged, and the rest may be
// reported as transient.
QCoro::Task<FunctionResponse> ApiService::sendOnce(QString name, std::optional<QJsonObject> body, Headers headers)
{
    QPointer<ApiService> self(this);
    FunctionInvokeOptions options;
    if (body)
        options.body = QJsonValue(*body);
    options.headers = headers;
    std::exception_ptr failure;
    try {
        FunctionResponse response = co_await m_client.functions().invoke(name, options);
        co_return response;
    } catch (const FunctionError &error) {
        // Kept away from onErrorStatus(), which would start a session watch of its own beside the
        // check invoke() awaits.
        if (error.status() == 401)
            throw Unauthorized{error};
        if (self)
            onErrorStatus(error.status(), error.details());
        // Leaves the coroutine from here, so a function error such as a 503 never reaches the
        // transient report below.
        throw;
    } catch (...) {
        failure = std::current_exception();
    }
    // A failure that is not a function error, e.g. a connection lost while the body was read.
    if (self && isTransientError(failure) && m_options.reportTransientFailure)
        m_options.reportTransientFailure();
    std::rethrow_exception(failure);
}

QCoro::Task<FunctionResponse> ApiService::invoke(QString name, std::optional<QJsonObject> body)
{
    QPointer<ApiService> self(this);
    const Headers headers = co_await originHeaders();
    if (!self)
        throw RequestCancelledError();

    // Carries the error out of the handler, because C++ doesn't allow co_await inside a catch
    // block.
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
    // Only a dead session raises the flag. An unknown outcome neither raises it nor resends: the
    // caller gets the first 401.
    if (outcome == SessionCheck::dead)
        flagSessionExpired();
    if (outcome != SessionCheck::refreshed)
        throw *unauthorized;

    // The same headers serve again, so the device id isn't read twice. A second 401 ends the call
    // without another refresh, which rules out a loop.
    try {
        FunctionResponse response = co_await sendOnce(name, body, headers);
        co_return response;
    } catch (const Unauthorized &again) {
        logLine(tag, name + QStringLiteral(": 401 with a fresh token"));
        throw again.error;
    }
}

// Asks for the session again because it may have ended during the refresh, and then there is
// nothing left to expire.
void ApiService::flagSessionExpired()
{
    if (m_client.auth().currentSession() && m_options.raiseSessionExpired)
        m_options.raiseSessionExpired();
}

void ApiService::onErrorStatus(int status, const QVariant &details)
{
    Q_UNUSED(details);
    if (status != 401 || !m_client.auth().currentSession())
        return;
    // Not awaited: the caller's failure goes on at once.
    watchSessionCheck();
}

QCoro::Task<void> ApiService::watchSessionCheck()
{
    QPointer<ApiService> self(this);
    const SessionCheck outcome = co_await confirmSessionAfter401(QPointer<AuthClient>(&m_client.auth()));
    if (self && outcome == SessionCheck::dead)
        flagSessionExpired();
}

QString ApiService::typeNameOf(const FunctionData &data)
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

// Text is parsed as well, so the string {"a":1} gives an object while [1] fails as text. Raw bytes
// are refused without a look at their content.
QJsonObject ApiService::asMap(const FunctionData &data)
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

// Each attempt is a full invoke(), so three attempts can mean six sends if each one is resent
// after a 401.
QCoro::Task<QJsonObject> ApiService::invokeImport(QString name, QJsonObject body)
{
    QPointer<ApiService> self(this);
    for (int attempt = 1;; ++attempt) {
        std::exception_ptr failure;
        try {
            const FunctionResponse response = co_await invoke(name, body);
            const QJsonObject reply = asMap(response.data);
            const QJsonValue error = reply.value(QStringLiteral("error"));
            // A 2xx status isn't enough. A reply with a non-null error field is thrown inside the
            // try, so it meets the same retry test as a failed call.
            if (response.status >= 200 && response.status <= 299 && (error.isUndefined() || error.isNull()))
                co_return reply;
            throw replyFailure(response.status, reply);
        } catch (...) {
            failure = std::current_exception();
        }
        // Attempts 1 and 2 may go on to wait 2 * 1 and 2 * 2 seconds; the third failure is
        // rethrown without a wait.
        if (attempt >= maxAttempts || !self || !isImportRetryable(failure))
            std::rethrow_exception(failure);
        co_await m_options.wait(std::chrono::seconds(2 * attempt));
        if (!self)
            std::rethrow_exception(failure);
    }
}

// Unlike invokeImport(), this judges a reply by its error field and not by its status, and has
// separate retry rules for function errors and other failures.
QCoro::Task<QJsonObject> ApiService::invokeTranscribe(QJsonObject body)
{
    QPointer<ApiService> self(this);
    for (int attempt = 1;; ++attempt) {
        std::exception_ptr failure;
        try {
            const FunctionResponse response = co_await invoke(QStringLiteral("transcribe"), body);
            logLine(transcribeTag, QStringLiteral("response status=%1, data type=%2")
                                       .arg(response.status)
                                       .arg(typeNameOf(response.data)));
            const QJsonObject reply = asMap(response.data);
            const QJsonValue error = reply.value(QStringLiteral("error"));
            if (error.isUndefined() || error.isNull())
                co_return reply;
            throw replyFailure(response.status, reply);
        } catch (...) {
            failure = std::current_exception();
        }
        const bool last = attempt >= maxAttempts || !self;
        const std::chrono::seconds wait(2 * attempt);
        if (const std::optional<FunctionError> function = functionErrorOf(failure)) {
            logLine(transcribeTag, safeErrorText(failure));
            // A 503 is retried for its status alone, a 400 only if its details hold a server error
            // code.
            const bool serverError = function->status() >= 500 || hasServerErrorCode(function->details());
            if (last || !serverError)
                std::rethrow_exception(failure);
            logLine(transcribeTag, QStringLiteral("Server error %1, retrying in %2s...")
                                       .arg(function->status())
                                       .arg(wait.count()));
        } else {
            // Redaction comes before the cut, so that it works on the whole text.
            logLine(transcribeTag, QStringLiteral("Error (attempt %1/%2): %3")
                                       .arg(attempt)
                                       .arg(maxAttempts)
                                       .arg(truncateForReport(redactPrivateAssignments(exceptionText(failure)))));
            if (last || !isTransientError(failure))
                std::rethrow_exception(failure);
            logLine(transcribeTag, QStringLiteral("Retrying in %1s...").arg(wait.count()));
        }
        // Reached only with a retryable failure and attempts left. If the service goes during the
        // wait, the caller gets that failure.
        co_await m_options.wait(wait);
        if (!self)
            std::rethrow_exception(failure);
    }
}

} // namespace corvella

#include "api_service.moc"
