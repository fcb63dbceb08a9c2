#pragma once

#include "google_sign_in/google_sign_in.h"

#include <QPointer>

#include <functional>

class QNetworkAccessManager;

namespace corvella {

// The desktop's account chooser: the OAuth 2 authorisation code flow with PKCE (S256) in the person's own
// browser, answered on a loopback listener that takes exactly one redirect. Every sign-in asks for the
// account again (prompt=select_account), so nothing is kept between sign-ins.
class DesktopGoogleSignIn : public GoogleSignIn
{
public:
    // openBrowser gets the authorisation address; false when no browser took it.
    using BrowserOpener = std::function<bool(const QUrl &)>;

    DesktopGoogleSignIn(GoogleSignInConfig config, BrowserOpener openBrowser);

    QCoro::Task<void> signOut() override;
    QCoro::Task<std::optional<GoogleAccountTokens>> signIn() override;

private:
    GoogleSignInConfig m_config;
    BrowserOpener m_openBrowser;
};

} // namespace corvella
