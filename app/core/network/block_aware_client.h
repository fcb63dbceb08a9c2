#pragma once

#include "backend_client/http_client.h"

#include <QNetworkReply>
#include <QPointer>

#include <memory>

namespace corvella {

class BackendRoute;

// The HTTP client the backend client is given. It sends every request along the backend route and, while
// network triage says this network blocks the backend, fails requests at once instead of letting them hang
// (file storage excepted, so that uploads keep their own retries). A rerouted request follows redirects only
// within its origin, so its credentials never reach another host.
class BlockAwareClient : public HttpClient
{
public:
    static constexpr int maxRedirects = 5;

    explicit BlockAwareClient(std::shared_ptr<HttpClient> inner, BackendRoute *route = nullptr);

    // Throws BlockedNetworkError while the verdict is blocked.
    QNetworkReply *send(HttpRequest request) override;

private:
    std::shared_ptr<HttpClient> m_inner;
    BackendRoute *m_route;
};

// A running request that fails at once when the verdict turns blocked before its response head arrives. The
// inner request is left to finish by itself and its late answer is dropped. Everything else is the inner
// reply's: head, body, errors and progress.
class BlockAwareReply : public QNetworkReply
{
    Q_OBJECT
public:
    explicit BlockAwareReply(QNetworkReply *inner, QObject *parent = nullptr);
    ~BlockAwareReply() override;

    void abort() override;
    qint64 bytesAvailable() const override;
    bool isSequential() const override { return true; }

protected:
    qint64 readData(char *data, qint64 maxSize) override;

private:
    void copyHead();
    void innerFinished();
    void failBlocked();
    void stopWatching();

    QPointer<QNetworkReply> m_inner;
    QMetaObject::Connection m_watch;
    bool m_headSeen = false;
};

} // namespace corvella
