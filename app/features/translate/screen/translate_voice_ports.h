#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QString>

#include <QCoroTask>

namespace corvella {

// What spoken translations need from around the screen: the voice function, storage signing, the check of a
// reply's address, and its bytes. The view model answers from the app; tests answer with fakes.
class TranslateVoicePorts
{
public:
    virtual ~TranslateVoicePorts() = default;

    // The reply when it is good; throws TranslateException otherwise.
    virtual QCoro::Task<QJsonObject> translateVoice(QString speaker, QString turnId) = 0;
    // A signed address of a stored voice, on the backend route in force; throws when it cannot be signed.
    virtual QCoro::Task<QString> signedVoiceUrl(QString path) = 0;
    // Whether an address may be played from: https, or the backend's or the fallback route's origin.
    virtual bool voiceUrlAllowed(const QString &url) = 0;
    // The bytes at a voice address; throws when they cannot be fetched.
    virtual QCoro::Task<QByteArray> fetchVoice(QString url) = 0;
    // The private folder voice files are written into.
    virtual QString voiceFolder() = 0;
    virtual void showVoiceError(const QString &text) = 0;
};

} // namespace corvella
