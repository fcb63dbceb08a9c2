#pragma once

#include "core/api/api_client.h"

#include <QByteArray>
#include <QJsonObject>
#include <QObject>
#include <QString>

#include <QCoroTask>

#include <optional>

namespace corvella {

// Conversation translation, turn by turn; its failures become TranslateException.
class TranslationApi : public QObject
{
    Q_OBJECT
public:
    explicit TranslationApi(ApiClient &api, QObject *parent = nullptr);

    QCoro::Task<QJsonObject> translateTurn(QByteArray audio, QString myLanguage, QString requestId,
                                           std::optional<QString> sessionId, QString speaker, double durationSeconds,
                                           std::optional<QString> theirLanguage);
    QCoro::Task<QJsonObject> translateVoice(QString speaker, QString turnId);
    QCoro::Task<QJsonObject> translateFix(QString heardLanguage, QString targetLanguage, QString turnId);
    QCoro::Task<QString> translateSaveNote(QString myLabel, QString sessionId, QString theirLabel);
    // Never fails; the replies are ignored.
    void warmTranslate();

private:
    // A translation call whose function errors become TranslateException.
    QCoro::Task<FunctionResponse> invokeTranslate(QString name, QJsonObject body);

    ApiClient &m_api;
};

} // namespace corvella
