#pragma once

#include "await_task.h"
#include "core/api/account_api.h"
#include "core/api/api_client.h"
#include "core/api/assistant_api.h"
#include "core/api/import_api.h"
#include "core/api/note_text_api.h"
#include "core/api/notes_api.h"
#include "core/api/transcription_api.h"
#include "core/api/translation_api.h"

#include "backend_client/backend_client.h"
#include "backend_fixture.h"
#include "logging/log.h"

#include <QCoroTimer>
#include <QJsonDocument>
#include <QTest>

#include <chrono>
#include <memory>

// Shared set-up of the API tests: a backend client against the stand-in whose requests are recorded,
// fake hooks for triage and the session-expired flag, and a clock that only records retry waits.

namespace corvella::test {

// Sends through the network and keeps a copy of every request.
class RecordingHttpClient : public HttpClient
{
public:
    QList<HttpRequest> sent;
    // Paths refused at once, as a blocked network or a refused connection would be: no reply at all.
    QStringList refused;

    QNetworkReply *send(HttpRequest request) override
    {
        sent.append(request);
        if (refused.contains(request.request.url().path()))
            throw std::runtime_error("connection refused");
        return m_inner.send(std::move(request));
    }

    // The requests whose URL path is the given one.
    QList<HttpRequest> to(const QString &path) const
    {
        QList<HttpRequest> hits;
        for (const HttpRequest &request : sent) {
            if (request.request.url().path() == path)
                hits.append(request);
        }
        return hits;
    }

private:
    NetworkHttpClient m_inner;
};

inline QCoro::Task<void> noWait()
{
    co_return;
}

inline QCoro::Task<QString> deviceIdAfter(std::chrono::milliseconds delay, QString id)
{
    if (delay.count() > 0)
        co_await QCoro::sleepFor(delay);
    co_return id;
}

// Runs the task to its end on a nested event loop; gives its result or rethrows its failure.
template<typename T>
T run(QCoro::Task<T> task)
{
    return awaitTask(std::move(task));
}

// The failure of a task, or nothing when it succeeded.
template<typename T>
std::exception_ptr failureOf(QCoro::Task<T> task)
{
    try {
        run(std::move(task));
    } catch (...) {
        return std::current_exception();
    }
    return nullptr;
}

struct ApiHarness
{
    BackendFixture &backend;
    std::shared_ptr<RecordingHttpClient> http = std::make_shared<RecordingHttpClient>();
    std::shared_ptr<RecordingHttpClient> streamHttp = std::make_shared<RecordingHttpClient>();
    std::unique_ptr<BackendClient> client;
    std::unique_ptr<ApiClient> api;
    // Every endpoint family, on api.
    std::unique_ptr<TranscriptionApi> transcription;
    std::unique_ptr<NoteTextApi> noteText;
    std::unique_ptr<NotesApi> notes;
    std::unique_ptr<AssistantApi> assistant;
    std::unique_ptr<ImportApi> imports;
    std::unique_ptr<TranslationApi> translation;
    std::unique_ptr<AccountApi> account;
    QList<std::chrono::milliseconds> waits;
    int transientReports = 0;
    int expiredRaised = 0;
    QList<QUrl> rewritten;
    std::chrono::milliseconds deviceIdDelay{0};

    explicit ApiHarness(BackendFixture &fixture)
        : backend(fixture)
    {
        BackendClientOptions options;
        options.url = backend.url();
        options.publicKey = backend.anonKey();
        options.sessionStorage = std::make_shared<InMemorySessionStorage>();
        options.httpClient = http;
        options.auth.autoRefreshToken = false;
        client = std::make_unique<BackendClient>(options);
        run(client->initialize());

        ApiClientOptions apiOptions;
        apiOptions.deviceId = [this] { return deviceIdAfter(deviceIdDelay, QStringLiteral("device-42")); };
        apiOptions.reportTransientFailure = [this] { ++transientReports; };
        apiOptions.raiseSessionExpired = [this] { ++expiredRaised; };
        apiOptions.rewriteUrl = [this](const QUrl &url) {
            rewritten.append(url);
            return url;
        };
        apiOptions.wait = [this](std::chrono::milliseconds wait) {
            waits.append(wait);
            return noWait();
        };
        apiOptions.streamHttp = streamHttp;
        api = std::make_unique<ApiClient>(*client, apiOptions);
        transcription = std::make_unique<TranscriptionApi>(*api);
        noteText = std::make_unique<NoteTextApi>(*api);
        notes = std::make_unique<NotesApi>(*api);
        assistant = std::make_unique<AssistantApi>(*api);
        imports = std::make_unique<ImportApi>(*api);
        translation = std::make_unique<TranslationApi>(*api);
        account = std::make_unique<AccountApi>(*api);
    }

    // Signs in through the client with the code from the mail outbox; returns the user id.
    QString signIn(const QString &email = QStringLiteral("ada@example.com"))
    {
        run(client->auth().signInWithOtp(email));
        const AuthResponse response = run(client->auth().verifyOtp(email, backend.latestCode(email), OtpType::email));
        return response.session ? response.session->user.id : QString();
    }

    // The JSON bodies sent to a function, in order.
    QList<QJsonObject> bodiesOf(const QString &function) const
    {
        QList<QJsonObject> bodies;
        for (const HttpRequest &request : http->to(QStringLiteral("/functions/v1/") + function))
            bodies.append(QJsonDocument::fromJson(request.body).object());
        return bodies;
    }

    int refreshes() const { return int(http->to(QStringLiteral("/auth/v1/token")).size()); }
};

} // namespace corvella::test
