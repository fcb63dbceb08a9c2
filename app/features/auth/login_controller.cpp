#include "features/auth/login_controller.h"

#include "logging/log.h"

namespace corvella {

LoginController::~LoginController() = default;

QCoro::Task<std::optional<QString>> UnavailableLoginController::restorePendingCode(QPointer<LoginScreenModel>)
{
    co_return std::nullopt;
}

QCoro::Task<std::optional<QString>> UnavailableLoginController::continueWithEmail(QString, QPointer<LoginScreenModel>)
{
    logLine(QStringLiteral("Login"), QStringLiteral("e-mail sign-in is not wired in"));
    co_return std::nullopt;
}

QCoro::Task<std::optional<QString>> UnavailableLoginController::continueWithGoogle()
{
    logLine(QStringLiteral("Login"), QStringLiteral("Google sign-in is not wired in"));
    co_return std::nullopt;
}

} // namespace corvella
