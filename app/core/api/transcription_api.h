#pragma once

#include "core/api/api_client.h"

#include <QJsonObject>
#include <QObject>
#include <QString>

#include <QCoroTask>

#include <functional>
#include <optional>

namespace corvella {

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

// Speech to text: recorded audio sent inline, audio files, and audio already in storage. A transcription
// of recorded audio retries server errors and transient failures (ApiClient::maxAttempts attempts).
class TranscriptionApi : public QObject
{
    Q_OBJECT
public:
    explicit TranscriptionApi(ApiClient &api, QObject *parent = nullptr);

    QCoro::Task<QString> transcribe(QByteArray audio, QString inputLanguage, QString mimeType, double durationSeconds,
                                    TranscribeOptions options = {});
    QCoro::Task<QJsonObject> transcribeFile(QString audioBase64, QString fileName, QString idempotencyKey,
                                            QString language, QString mimeType, double durationSeconds,
                                            std::optional<QString> styleId, QString transcriptionMode);
    QCoro::Task<QJsonObject> transcribeFileFromStorage(QString fileName, QString idempotencyKey, QString language,
                                                       QString mimeType, QString storagePath, double durationSeconds,
                                                       std::optional<QString> styleId,
                                                       StorageTranscribeOptions options = {});
    // Never fails; the reply is ignored.
    QCoro::Task<void> warmTranscribe();

private:
    QCoro::Task<QJsonObject> invokeTranscribe(QJsonObject body);

    ApiClient &m_api;
};

} // namespace corvella
