#pragma once

#include "backend_client/backend_client.h"

#include <QJsonObject>
#include <QObject>
#include <QUrl>

#include <QCoroTask>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

namespace corvella {

// What ApiClient needs besides the backend client. Each piece is small so tests can fake it.
struct ApiClientOptions
{
    // The installation's device id; waited for at most deviceIdTimeout per call.
    std::function<QCoro::Task<QString>()> deviceId;
    // Asks network triage for a re-check after a transient failure.
    std::function<void()> reportTransientFailure;
    // Raises the app-wide "session expired" flag.
    std::function<void()> raiseSessionExpired;
    // Sends a hand-built backend URL along the fallback route when one is active.
    std::function<QUrl(const QUrl &)> rewriteUrl;
    // Waits between retries; tests give a fake clock.
    std::function<QCoro::Task<void>(std::chrono::milliseconds)> wait;
    // The connection of the streamed document, outside the backend client; a plain network client by default.
    std::shared_ptr<HttpClient> streamHttp;

    std::chrono::milliseconds deviceIdTimeout{500};
    std::chrono::milliseconds warmUpTimeout{10'000};
    // Time allowed for the streamed document's reply to start.
    std::chrono::milliseconds streamConnectTimeout{30'000};
};

// The common path of every call to the backend's server functions: origin headers, one shared session
// refresh and one resend after a 401, transient failures reported to network triage; every other failure
// reaches the caller unchanged. The endpoint families (TranscriptionApi, NoteTextApi, NotesApi, AssistantApi,
// ImportApi, TranslationApi, AccountApi) build their requests and read their replies on top of it. The backend
// client must outlive it, and it must outlive the families made on it.
class ApiClient : public QObject
{
    Q_OBJECT
public:
    // Imports and transcription retry: 3 attempts, waits of 2 s and 4 s.
    static constexpr int maxAttempts = 3;

    ApiClient(BackendClient &client, ApiClientOptions options, QObject *parent = nullptr);
    ~ApiClient() override;

    BackendClient &backend() const { return m_client; }
    const ApiClientOptions &options() const { return m_options; }

    // One call with origin headers and the 401 rule.
    QCoro::Task<FunctionResponse> invoke(QString name, std::optional<QJsonObject> body);
    // The status hook: a 401 (while a session exists) starts or joins the shared session check.
    void onErrorStatus(int status, const QVariant &details);
    // A GET that wakes a server function, straight to the function invoker: no origin headers, no 401 rule,
    // no report to network triage. Never fails; a failure is logged under logTag.
    QCoro::Task<void> warmUp(QString name, QString logTag);
    // Waits between retries, by the clock of the options.
    QCoro::Task<void> waitBeforeRetry(std::chrono::milliseconds wait);

    // Reply data as a JSON object; FormatError "Unexpected response type: ..." otherwise.
    static QJsonObject asMap(const FunctionData &data);
    // The name of the data's type, as the format error gives it.
    static QString typeNameOf(const FunctionData &data);

private:
    using Headers = HeaderList;

    QCoro::Task<Headers> originHeaders();
    QCoro::Task<FunctionResponse> sendOnce(QString name, std::optional<QJsonObject> body, Headers headers);
    QCoro::Task<void> watchSessionCheck();
    void flagSessionExpired();

    BackendClient &m_client;
    ApiClientOptions m_options;
};

} // namespace corvella
