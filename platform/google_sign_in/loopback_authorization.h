#pragma once

#include "google_sign_in/google_sign_in.h"

#include <QNetworkAccessManager>
#include <QObject>
#include <QOAuth2AuthorizationCodeFlow>
#include <QTimer>

#include <functional>
#include <variant>

class QOAuthHttpServerReplyHandler;
class QNetworkReply;

namespace corvella {

// One run of the authorisation code flow: opens the browser, waits for the one redirect on the loopback
// listener, checks it and trades the code for tokens. Emits finished exactly once.
class LoopbackAuthorization : public QObject
{
    Q_OBJECT
public:
    struct Cancelled {};
    using Outcome = std::variant<Cancelled, GoogleAccountTokens, GoogleSignInError>;

    LoopbackAuthorization(GoogleSignInConfig config, std::function<bool(const QUrl &)> openBrowser,
                          QObject *parent = nullptr);
    ~LoopbackAuthorization() override;

    void start();
    bool isFinished() const { return m_finished; }
    const Outcome &outcome() const { return m_outcome; }

signals:
    void finished();

private:
    void onRedirect(const QVariantMap &values);
    void onTokenReply(QNetworkReply *reply);
    void finish(Outcome outcome);
    void closeListener();

    GoogleSignInConfig m_config;
    std::function<bool(const QUrl &)> m_openBrowser;
    QNetworkAccessManager m_network;
    QOAuth2AuthorizationCodeFlow m_flow;
    QOAuthHttpServerReplyHandler *m_listener = nullptr;
    QTimer m_timeout;
    QString m_verifier;
    Outcome m_outcome;
    bool m_finished = false;
};

} // namespace corvella
