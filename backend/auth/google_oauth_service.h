#pragma once

#include "http/http_types.h"

#include <QHash>
#include <QString>

namespace corvella::backend {

struct BackendContext;

// Local authorisation and token endpoints in Google's place, under /oauth/google: a page that asks for an
// address and hands a code back to the desktop app's loopback listener, and a token endpoint that trades the
// code (with the client's secret and PKCE verifier) for an access token and an ID token signed by the local
// issuer. The client is configured in the data folder's google_issuer.json ("client_id", "client_secret"
// beside the issuer's own keys); without them both endpoints refuse.
class GoogleOAuthService
{
public:
    explicit GoogleOAuthService(BackendContext *context) : m_context(context) {}

    // path is the part after /oauth/google.
    HttpReply handle(const HttpRequest &request, const QString &path);

private:
    struct IssuedCode {
        QString clientId;
        QString redirectUri;
        QString challenge;
        QString email;
        qint64 expiresAt = 0;
    };

    HttpReply authorizePage(const HttpRequest &request);
    HttpReply authorizeSubmit(const HttpRequest &request);
    HttpReply token(const HttpRequest &request);

    BackendContext *m_context;
    QHash<QString, IssuedCode> m_codes;
};

} // namespace corvella::backend
