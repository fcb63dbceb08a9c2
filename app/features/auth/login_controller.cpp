#include "features/auth/login_controller.h"

#include "logging/log.h"

namespace corvella {

const Provider<LoginController> loginControllerProvider{"loginControllerProvider", [](ProviderScope &) -> std::unique_ptr<LoginController> {
    return std::make_unique<UnavailableLoginController>();
}};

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
