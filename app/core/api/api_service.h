#pragma once

#include "core/api/api_records.h"
#include "core/api/api_stream.h"
#include "core/auth/session_recovery.h"
#include "core/models/note_suggestion.h"

#include "backend_client/backend_client.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QUrl>

#include <QCoroTask>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

namespace corvella {

// What ApiService needs besides the backend client. Each piece is small so tests can fake it.
struct ApiServiceOptions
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

// Optional parts of a transcription request.
struct TranscribeOptions
{
    std::optional<QString> idempotencyKey;
    bool lowVolume = false;
    // Receives the reply's "spokenLanguage" (none when it sent none).
    std::function<void(std::optional<QString>)> onSpokenLanguage;
    std::optional<QString> outputLanguage;
    std::optional<QString> outputStyle;
    // "recording", "chat_voice" or "dictation".
    QString source = QStringLiteral("recording");
};

// Optional parts of a transcription of stored audio.
struct StorageTranscribeOptions
{
    std::optional<QString> appendToNoteId;
    bool firstTranscription = false;
    bool isAppend = false;
    std::optional<QString> transcriptionMode;
};

// The app's one client of the backend's server functions. Every operation goes through invoke(): origin
// headers, one shared session refresh and one resend after a 401, transient failures reported to network
// triage; every other failure reaches the caller unchanged. Imports and transcription retry (3 attempts,
// waits of 2 s and 4 s). The backend client must outlive the service.
class ApiService : public QObject
{
    Q_OBJECT
public:
    static constexpr int maxAttempts = 3;

    ApiService(BackendClient &client, ApiServiceOptions options, QObject *parent = nullptr);
    ~ApiService() override;

    // Transcription and refinement.
    QCoro::Task<QString> transcribe(QByteArray audio, QString inputLanguage, QString mimeType, double durationSeconds,
                                    TranscribeOptions options = {});
    QCoro::Task<QJsonObject> transcribeFile(QString audioBase64, QString fileName, QString idempotencyKey,
                                            QString language, QString mimeType, double durationSeconds,
                                            std::optional<QString> styleId, QString transcriptionMode);
    QCoro::Task<QJsonObject> transcribeFileFromStorage(QString fileName, QString idempotencyKey, QString language,
                                                       QString mimeType, QString storagePath, double durationSeconds,
                                                       std::optional<QString> styleId,
                                                       StorageTranscribeOptions options = {});
    QCoro::Task<RefineResult> refine(QString language, std::optional<QString> styleId, QString text);
    // Never fails: the embedding is best effort.
    QCoro::Task<void> embed(QString noteId, QString text);
    QCoro::Task<QString> generateTitle(QString text);

    // Search, notes and speakers.
    QCoro::Task<QList<SearchResult>> search(QString query);
    QCoro::Task<std::optional<NoteSuggestions>> noteSuggestions(QString noteId);
    // True when the server answered from its cache.
    QCoro::Task<bool> regenerateOverview(QString noteId, std::optional<QString> language = std::nullopt);
    // Never fails: none on any failure.
    QCoro::Task<std::optional<QJsonArray>> whoSpokeNames(QString noteId);
    QCoro::Task<QJsonObject> applySpeakerRename(QString noteId, QJsonArray renames);
    // Fails with StudySetException.
    QCoro::Task<QJsonObject> studySet(QString kind, QString locale, QString noteId, QString requestId, QString title);

    // Assistant and documents. The streams send nothing until listened to.
    std::unique_ptr<ApiStream> chatMessage(bool burmeseOnly, std::optional<QStringList> enabledTools, QString message,
                                           bool wholeLibrary, QString sessionId);
    QCoro::Task<QJsonObject> chatSaveNote(QString content, QString title);
    QCoro::Task<GenerateDocumentResult> generateDocument(std::optional<QString> actionKey, QString actionLabel,
                                                         std::optional<QString> actionPrompt, QString language,
                                                         QString noteId, QString sessionId,
                                                         std::optional<QString> styleId);
    std::unique_ptr<ApiStream> generateDocumentStream(std::optional<QString> actionKey, QString actionLabel,
                                                      std::optional<QString> actionPrompt, QString language,
                                                      QString noteId, std::optional<QString> styleId);

    // Imports.
    QCoro::Task<ImageBatchResult> extractTextFromImages(QString batchId, QString language, QList<ImagePage> pages);
    QCoro::Task<DocumentImportResult> importDocument(QString fileBase64, QString fileName, QString mimeType);
    QCoro::Task<YouTubeImportResult> importYouTube(QString videoUrl);

    // Conversation translation; failures become TranslateException.
    QCoro::Task<QJsonObject> translateTurn(QByteArray audio, QString myLanguage, QString requestId,
                                           std::optional<QString> sessionId, QString speaker, double durationSeconds,
                                           std::optional<QString> theirLanguage);
    QCoro::Task<QJsonObject> translateVoice(QString speaker, QString turnId);
    QCoro::Task<QJsonObject> translateFix(QString heardLanguage, QString targetLanguage, QString turnId);
    QCoro::Task<QString> translateSaveNote(QString myLabel, QString sessionId, QString theirLabel);

    // Account and warm-ups.
    QCoro::Task<QJsonObject> deleteAccount();
    QCoro::Task<void> submitFeedback(QString message, int rating);
    // Never fail; the replies are ignored.
    QCoro::Task<void> warmTranscribe();
    void warmTranslate();

    // The common path of every operation: one call with origin headers and the 401 rule.
    QCoro::Task<FunctionResponse> invoke(QString name, std::optional<QJsonObject> body);
    // A call under the import retry; the reply as a JSON object.
    QCoro::Task<QJsonObject> invokeImport(QString name, QJsonObject body);
    // The status hook: a 401 (while a session exists) starts or joins the shared session check.
    void onErrorStatus(int status, const QVariant &details);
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
    QCoro::Task<QJsonObject> invokeTranscribe(QJsonObject body);
    QCoro::Task<void> warmUp(QString name, QString logTag);
    // A translation call whose function errors become TranslateException.
    QCoro::Task<FunctionResponse> invokeTranslate(QString name, QJsonObject body);

    static QCoro::Task<void> produceChat(QPointer<ApiService> service, QJsonObject body, QPointer<ApiStream> stream);
    static QCoro::Task<void> produceDocument(QPointer<ApiService> service, QJsonObject body,
                                             QPointer<ApiStream> stream);

    BackendClient &m_client;
    ApiServiceOptions m_options;
};

// Starts or joins the one session refresh after a 401, shared by every caller and every ApiService of the
// process that uses this auth client.
QCoro::Task<SessionCheck> confirmSessionAfter401(QPointer<AuthClient> auth);

} // namespace corvella
