#include "google_sign_in/desktop_google_sign_in.h"

#include "google_sign_in/loopback_authorization.h"

#include <QCoroSignal>

#include <memory>

namespace corvella {

GoogleSignIn::~GoogleSignIn() = default;

DesktopGoogleSignIn::DesktopGoogleSignIn(GoogleSignInConfig config, BrowserOpener openBrowser)
    : m_config(std::move(config))
    , m_openBrowser(std::move(openBrowser))
{
}

QCoro::Task<void> DesktopGoogleSignIn::signOut()
{
    // Nothing is kept between sign-ins, and every sign-in asks for the account again.
    co_return;
}

QCoro::Task<std::optional<GoogleAccountTokens>> DesktopGoogleSignIn::signIn()
{
    auto attempt = std::make_unique<LoopbackAuthorization>(m_config, m_openBrowser);
    attempt->start();
    if (!attempt->isFinished())
        co_await qCoro(attempt.get(), &LoopbackAuthorization::finished);
    const LoopbackAuthorization::Outcome outcome = attempt->outcome();
    // Deleted later: the flow may still be inside the slot that finished it.
    attempt.release()->deleteLater();
    if (const auto *error = std::get_if<GoogleSignInError>(&outcome))
        throw *error;
    if (const auto *tokens = std::get_if<GoogleAccountTokens>(&outcome))
        co_return *tokens;
    co_return std::nullopt;
}

} // namespace corvella
