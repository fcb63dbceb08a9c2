#pragma once

#include <QNetworkReply>
#include <QString>
#include <QVariant>

#include <exception>
#include <optional>
#include <stdexcept>

namespace corvella {

// The kinds of failure the error helpers tell apart. Every error type of the app and of the platform clients
// maps onto one of them in classifyError.
enum class ErrorKind {
    other,
    authService,    // the authentication service answered with an error
    retryableFetch, // the authentication service could not be reached (a kind of authService)
    function,       // a server function failed (status 0 when no reply arrived)
    storage,        // the file-storage client failed
    socket,         // refused, reset, name lookup failed
    tlsHandshake,
    timeout,
    httpClient,     // the HTTP client's generic transport failure
    format,         // a reply or file could not be parsed
    jsonEncoding,   // a value could not be encoded as JSON
};

// The type name classifyError gives the backend authentication client's "session missing" error: an operation
// that needs a session found none.
inline const QString authSessionMissingTypeName = QStringLiteral("AuthSessionMissingError");

// What the helpers need to know of one failure, taken from the error object by classifyError.
struct ClassifiedError
{
    ErrorKind kind = ErrorKind::other;
    // Fixed name of the error's type, e.g. "FunctionException".
    QString typeName;
    // The error's own text (may hold private data: redact before logging).
    QString text;

    // Authentication-service errors.
    QString message;
    std::optional<QString> status; // decimal HTTP status as the service reported it
    std::optional<QString> code;

    // Server-function errors: status, the decoded reply body (a map, a text or nothing) and the reason phrase.
    int functionStatus = 0;
    QVariant details;
    QString reasonPhrase;

    // Storage errors: the storage status code when there is one.
    std::optional<QString> storageStatus;

    bool isAuthService() const { return kind == ErrorKind::authService || kind == ErrorKind::retryableFetch; }
    bool isFunction() const { return kind == ErrorKind::function; }
};

// Failures raised by the app's own code. The backend client's errors (auth, function, storage, REST and its
// transport failure) are mapped in classifyError.

// A transport failure as QtNetwork reports it.
class TransportError : public std::runtime_error
{
public:
    TransportError(QNetworkReply::NetworkError code, const QString &message);
    QNetworkReply::NetworkError code() const { return m_code; }

private:
    QNetworkReply::NetworkError m_code;
};

// An operation given a time limit did not finish within it.
class TimeoutError : public std::runtime_error
{
public:
    explicit TimeoutError(const QString &what);
};

// Structured text (JSON, XML, ...) could not be parsed.
class FormatError : public std::runtime_error
{
public:
    explicit FormatError(const QString &what);
};

// The kind a QtNetwork error code belongs to: socket, TLS handshake, time-out or the generic HTTP-client kind.
ErrorKind transportErrorKind(QNetworkReply::NetworkError code);

ClassifiedError classifyError(const std::exception &error);
ClassifiedError classifyError(const std::exception_ptr &error);

} // namespace corvella
