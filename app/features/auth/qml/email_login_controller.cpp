#include "features/auth/qml/email_login_controller.h"

#include "core/errors/error_helpers.h"
#include "core/providers/platform_providers.h"
#include "features/auth/auth_navigation.h"
#include "features/auth/email_code_auth.h"
#include "features/auth/qml/email_sheet_model.h"
#include "features/auth/qml/login_screen_model.h"

#include <QCoroSignal>

#include <memory>

namespace corvella {

const Provider<LoginController> loginControllerProvider{"loginControllerProvider", [](ProviderScope &scope) -> std::unique_ptr<LoginController> {
    QPointer<ProviderScope> guarded(&scope);
    return std::make_unique<EmailLoginController>(EmailLoginController::Deps{
        [guarded]() -> EmailCodeAuth & {
            if (!guarded)
                throw std::runtime_error("provider scope gone");
            return guarded->read(emailCodeAuthProvider);
        },
        scope.read(preferencesProvider),
        scope.read(authNavigationProvider),
        {},
    });
}};

EmailLoginController::EmailLoginController(Deps deps)
    : m_deps(std::move(deps))
{
}

QCoro::Task<std::optional<QString>> EmailLoginController::restorePendingCode(QPointer<LoginScreenModel> screen)
{
    const std::optional<PendingEmailCode> pending = store().read();
    if (!pending || !screen)
        co_return std::nullopt;
    m_deps.navigation.push(QStringLiteral("/auth/otp"), pending->email);
    QString email = pending->email;
    co_return email;
}

QCoro::Task<std::optional<QString>> EmailLoginController::continueWithEmail(QString rememberedEmail,
                                                                            QPointer<LoginScreenModel> screen)
{
    if (!screen)
        co_return std::nullopt;
    auto sheet = std::make_unique<EmailSheetModel>(rememberedEmail, [this, screen](QString address) {
        return sendCodeTo(std::move(address), screen);
    });
    QPointer<EmailSheetModel> guard(sheet.get());
    // A login screen that goes away takes its sheet with it.
    QObject::connect(screen.data(), &QObject::destroyed, sheet.get(), &EmailSheetModel::dismiss);
    screen->setEmailSheet(sheet.get());
    if (!sheet->closed())
        co_await qCoro(sheet.get(), &EmailSheetModel::finished);
    std::optional<QString> address = sheet->result();
    if (screen)
        screen->setEmailSheet(nullptr);
    sheet.release()->deleteLater();
    if (!address || !screen)
        co_return std::nullopt;
    m_deps.navigation.push(QStringLiteral("/auth/otp"), *address);
    co_return address;
}

QCoro::Task<std::optional<QString>> EmailLoginController::continueWithGoogle()
{
    auto task = m_google.continueWithGoogle();
    co_return co_await std::move(task);
}

QCoro::Task<std::optional<QString>> EmailLoginController::sendCodeTo(QString address, QPointer<LoginScreenModel> screen)
{
    if (screen && screen->pending() != LoginScreenModel::None)
        co_return std::nullopt;
    if (screen) {
        screen->setPending(LoginScreenModel::Email);
        screen->clearError();
    }
    std::optional<QString> failure;
    try {
        auto task = m_deps.auth().sendCode(address);
        co_await std::move(task);
        store().save(address);
    } catch (...) {
        failure = authFriendlyMessage(std::current_exception(), AuthStep::sendCode);
    }
    if (screen)
        screen->setPending(LoginScreenModel::None);
    co_return failure;
}

} // namespace corvella
