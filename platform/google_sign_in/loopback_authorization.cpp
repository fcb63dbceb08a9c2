#include "google_sign_in/loopback_authorization.h"

#include "backend_client/pkce.h"

#include <QHostAddress>
#include <QNetworkReply>
#include <QOAuthHttpServerReplyHandler>

namespace corvella {

LoopbackAuthorization::LoopbackAuthorization(GoogleSignInConfig config, std::function<bool(const QUrl &)> openBrowser,
                                             QObject *parent)
    : QObject(parent)
    , m_config(std::move(config))
    , m_openBrowser(std::move(openBrowser))
{
    m_timeout.setSingleShot(true);
    connect(&m_timeout, &QTimer::timeout, this, [this] { finish(Cancelled{}); });
}

LoopbackAuthorization::~LoopbackAuthorization()
{
    closeListener();
}

void LoopbackAuthorization::start()
{
    // Port 0: the system picks a free one, and only this machine can reach it.
    m_listener = new QOAuthHttpServerReplyHandler(QHostAddress(QHostAddress::LocalHost), 0, this);
    if (!m_listener->isListening()) {
        finish(GoogleSignInError("the loopback listener could not be opened"));
        return;
    }
    const PkcePair pkce = makePkcePair();
    m_verifier = pkce.verifier;

    m_flow.setNetworkAccessManager(&m_network);
    m_flow.setAuthorizationUrl(m_config.authorizationUrl);
    m_flow.setAccessTokenUrl(m_config.tokenUrl);
    m_flow.setClientIdentifier(m_config.clientId);
    m_flow.setClientIdentifierSharedKey(m_config.clientSecret);
    m_flow.setScope(m_config.scope);
    m_flow.setReplyHandler(m_listener);
    // This Qt has no PKCE switch, so the challenge and the verifier go in through the parameter hook.
    const QString challenge = pkce.challenge;
    const QString verifier = pkce.verifier;
    m_flow.setModifyParametersFunction([challenge, verifier](QAbstractOAuth::Stage stage, QMultiMap<QString, QVariant> *parameters) {
        if (stage == QAbstractOAuth::Stage::RequestingAuthorization) {
            parameters->replace(QStringLiteral("code_challenge"), challenge);
            parameters->replace(QStringLiteral("code_challenge_method"), QStringLiteral("S256"));
            // The chooser is shown every time rather than the last account reused silently.
            parameters->replace(QStringLiteral("prompt"), QStringLiteral("select_account"));
        } else if (stage == QAbstractOAuth::Stage::RequestingAccessToken) {
            parameters->replace(QStringLiteral("code_verifier"), verifier);
        }
    });

    connect(m_listener, &QOAuthHttpServerReplyHandler::callbackReceived, this, &LoopbackAuthorization::onRedirect);
    connect(&m_network, &QNetworkAccessManager::finished, this, &LoopbackAuthorization::onTokenReply);
    connect(&m_flow, &QOAuth2AuthorizationCodeFlow::granted, this, [this] {
        finish(GoogleAccountTokens{m_flow.extraTokens().value(QStringLiteral("id_token")).toString(), m_flow.token()});
    });
    connect(&m_flow, &QOAuth2AuthorizationCodeFlow::authorizeWithBrowser, this, [this](const QUrl &url) {
        if (!m_openBrowser || !m_openBrowser(url))
            finish(GoogleSignInError("the browser could not be opened"));
    });

    m_timeout.start(m_config.redirectTimeout);
    m_flow.grant();
}

void LoopbackAuthorization::onRedirect(const QVariantMap &values)
{
    // One redirect is all this listener takes; a second request could only be someone else's.
    QMetaObject::invokeMethod(this, &LoopbackAuthorization::closeListener, Qt::QueuedConnection);
    if (m_finished)
        return;
    const QString error = values.value(QStringLiteral("error")).toString();
    if (error == QLatin1String("access_denied")) {
        finish(Cancelled{});
        return;
    }
    if (!error.isEmpty()) {
        finish(GoogleSignInError("the account chooser refused: " + error.left(64).toStdString()));
        return;
    }
    // The flow drops a redirect whose state differs too, but without a word; the sign-in ends here instead of
    // waiting for the time-out.
    if (values.value(QStringLiteral("state")).toString() != m_flow.state()) {
        finish(GoogleSignInError("the redirect's state does not match"));
        return;
    }
    if (values.value(QStringLiteral("code")).toString().isEmpty())
        finish(GoogleSignInError("the redirect carries no code"));
}

void LoopbackAuthorization::onTokenReply(QNetworkReply *reply)
{
    // A refused or failed token request only reaches the flow's log, so its failure is read here.
    if (m_finished || reply->error() == QNetworkReply::NoError)
        return;
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    finish(GoogleSignInError(status > 0 ? "the token exchange was refused with HTTP " + std::to_string(status)
                                        : "the token exchange failed: " + reply->errorString().toStdString()));
}

void LoopbackAuthorization::finish(Outcome outcome)
{
    if (m_finished)
        return;
    m_finished = true;
    m_timeout.stop();
    m_outcome = std::move(outcome);
    closeListener();
    emit finished();
}

void LoopbackAuthorization::closeListener()
{
    if (m_listener)
        m_listener->close();
}

} // namespace corvella
