/*
 * Declares the calls that talk to the assistant and that write a document from a note, the
 * document being available as one awaited result or as a stream. The stream methods hand the
 * caller sole ownership of an ApiStream. The private producer coroutines work from a finished JSON
 * body and guarded pointers to this object and the stream.
 */
#pragma once

#include "core/api/api_client.h"
#include "core/api/api_records.h"
#include "core/api/api_stream.h"

#include <QJsonObject>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <QCoroTask>

#include <memory>
#include <optional>

namespace corvella {

// The assistant and the documents it writes from a note. The streams send nothing until listened to.
class AssistantApi : public QObject
{
    Q_OBJECT
public:
    explicit AssistantApi(ApiClient &api, QObject *parent = nullptr);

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

private:
    // Static, with both objects passed as QPointers, since either may be destroyed while the
    // coroutine is suspended; a pointer has to be tested again after each co_await before it is
    // used.
    static QCoro::Task<void> produceChat(QPointer<AssistantApi> assistant, QJsonObject body,
                                         QPointer<ApiStream> stream);
    static QCoro::Task<void> produceDocument(QPointer<AssistantApi> assistant, QJsonObject body,
                                             QPointer<ApiStream> stream);

    // Not owned: the ApiClient has to outlive this object.
    ApiClient &m_api;
};

} // namespace corvella
