#pragma once

#include "features/translate/screen/translate_voice_ports.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QUrl>

#include <functional>

namespace corvella {

class ProviderScope;

// The translate screen's spoken translations as the app answers them: the voice function, a signed address
// of a stored voice on the backend route in force, the check of a reply's address, and its bytes.
class TranslateScreenServices : public TranslateVoicePorts
{
public:
    using ErrorSink = std::function<void(const QString &)>;

    // The scope is not owned; voice files go into the folder given.
    TranslateScreenServices(ProviderScope &scope, ErrorSink showError, QString folder);

    // Whether a voice address may be played: https, or the origin of the backend or of a fallback route.
    static bool voiceUrlAllowedFor(const QString &url, const QString &backendUrl, const QList<QUrl> &routes);
    // The note opened after a save: only a UUID-shaped id makes a route, percent-encoded; else empty.
    static QString noteRouteFor(const QString &noteId);

    QCoro::Task<QJsonObject> translateVoice(QString speaker, QString turnId) override;
    QCoro::Task<QString> signedVoiceUrl(QString path) override;
    bool voiceUrlAllowed(const QString &url) override;
    QCoro::Task<QByteArray> fetchVoice(QString url) override;
    QString voiceFolder() override;
    void showVoiceError(const QString &text) override;

private:
    QPointer<ProviderScope> m_scope;
    ErrorSink m_showError;
    QString m_folder;
};

} // namespace corvella
