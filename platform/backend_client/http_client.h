#pragma once

#include <QByteArray>
#include <QList>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>

#include <QCoroTask>

#include <memory>

class QNetworkAccessManager;

namespace corvella {

// One request as the backend client hands it to the HTTP client: the Qt request (URL, headers in the
// order they were added, redirect policy), the verb and the body, either bytes or a device to stream.
struct HttpRequest
{
    QNetworkRequest request;
    QByteArray verb = "GET";
    QByteArray body;
    std::shared_ptr<QIODevice> bodyDevice;
};

// What the backend client sends its requests through. The app wraps it (for example to send them to a
// fallback route); a wrapper may rewrite the URL, and may refuse a request at once by throwing.
class HttpClient
{
public:
    virtual ~HttpClient();
    // Starts the request and returns its running reply, which the caller owns.
    virtual QNetworkReply *send(HttpRequest request) = 0;
};

// The plain client over a QNetworkAccessManager (its own one unless given one that outlives it).
class NetworkHttpClient : public HttpClient
{
public:
    explicit NetworkHttpClient(QNetworkAccessManager *manager = nullptr);
    ~NetworkHttpClient() override;
    QNetworkReply *send(HttpRequest request) override;

private:
    std::unique_ptr<QNetworkAccessManager> m_owned;
    QNetworkAccessManager *m_manager;
};

// A finished reply, read whole. status is 0 when no HTTP reply came (then error holds why).
struct HttpResponse
{
    int status = 0;
    QString reasonPhrase;
    QList<QNetworkReply::RawHeaderPair> headers;
    QByteArray body;
    QNetworkReply::NetworkError error = QNetworkReply::NoError;
    QString errorString;
    bool cancelled = false;

    bool gotReply() const { return status != 0; }
    bool ok() const { return status >= 200 && status <= 299; }
    // A status arrived but the connection failed before the whole reply did: the body is incomplete, and
    // the request may or may not have been carried out.
    bool cutShort() const
    {
        return gotReply() && error != QNetworkReply::NoError && error < QNetworkReply::ContentAccessDenied;
    }
    // The header's value (names compared without case), or an empty array.
    QByteArray header(const QByteArray &name) const;
};

// Lets a caller abort its own requests. Cancelling aborts every request handed this token that is still
// running; those requests fail with RequestCancelledError.
class CancelToken : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    bool isCancelled() const { return m_cancelled; }
    void cancel();
signals:
    void cancelled();

private:
    bool m_cancelled = false;
};

// Waits for a running reply to finish (or for the token to cancel it) and reads it whole. Takes ownership
// of the reply.
QCoro::Task<HttpResponse> readWholeReply(QNetworkReply *reply, QPointer<CancelToken> cancel = {});

// Reads status, reason and headers of a reply whose headers have arrived.
void readReplyHead(QNetworkReply *reply, HttpResponse &into);

// Whether a reply that finished without an error holds less body than its Content-Length announced. Qt
// may finish a reply as complete when its connection closes in the middle of the body, as it would for a
// body that only the close ends; what arrived then is cut short, never a result.
bool bodyCutShort(const QNetworkReply *reply, qint64 received);

// Waits until the reply's headers have arrived or it finished, whichever comes first. False when the reply was
// deleted meanwhile (its network manager went, and the client with it): nothing is left to read or delete.
QCoro::Task<bool> waitForHead(QNetworkReply *reply);

} // namespace corvella
