#pragma once

#include "domain/translate/models/translate_turn.h"

#include <QByteArray>
#include <QJsonObject>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <QCoroTask>

#include <optional>

namespace corvella {

// One "translate-turn" call as the screen asks for it.
struct TranslateTurnCall
{
    QByteArray audio;
    QString myLang;
    QString requestId;
    std::optional<QString> sessionId;
    QString speaker;
    double durationS = 0;
    std::optional<QString> theirLang;
};

// What the translate screen's turn flow needs from around it: the server, the sheets it asks through, the
// toasts, the preferences and the voice player. The view answers the sheets; tests answer with fakes.
class TranslateScreenPorts
{
public:
    virtual ~TranslateScreenPorts() = default;

    // The reply when it is good; throws TranslateException otherwise.
    virtual QCoro::Task<QJsonObject> translateTurn(TranslateTurnCall call) = 0;
    // Wakes the translate functions; never waited for.
    virtual void warmTranslate() = 0;
    // The whole seconds a turn may last.
    virtual int maxTurnSeconds() = 0;
    // The folder a clip is recorded into.
    virtual QString temporaryFolder() = 0;

    // Who is speaking ("female" or "male"), or none when the sheet was closed.
    virtual QCoro::Task<std::optional<QString>> askSpeaker() = 0;
    // False when the microphone privacy note was dismissed.
    virtual QCoro::Task<bool> confirmMicPrivacy() = 0;
    // The other person's language after "needsTarget"; none or "auto" drops the turn.
    virtual QCoro::Task<std::optional<QString>> askTheirLanguage(QString myLang, QStringList recent) = 0;

    virtual void showError(const QString &text) = 0;
    virtual void showMicrophoneOff() = 0;
    // Taps on hardware that has them; nothing on the desktop.
    virtual void lightHaptic() = 0;
    virtual void mediumHaptic() = 0;
    virtual void track(const QString &event, const QVariantMap &properties) = 0;

    virtual void storeSpeaker(const QString &speaker) = 0;
    // The other language heard or chosen: last heard, recent and the home row's last language.
    virtual void storeTheirs(const QString &code) = 0;

    // The voice of a translation; stopped when a hold starts.
    virtual void stopVoice() = 0;
    virtual void playVoice(const TranslateTurn &turn) = 0;
};

} // namespace corvella
