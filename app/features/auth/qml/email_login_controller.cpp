/*
 * Carries out the login screen's sign-in choices: reopening a pending code, asking for a new one
 * through the e-mail sheet, and handing over to Google. continueWithEmail shows a sheet whose send
 * action comes back to sendCodeTo; that requests the code and saves it, and once the sheet closes
 * with an address the code screen is pushed. The screen can go away during any wait, so it is held
 * by QPointer and tested again before use. The provider wires in the services, looking up the
 * sign-in ones when they are needed.
 */
#include "features/auth/qml/email_login_controller.h"

#include "core/errors/error_helpers.h"
#include "core/providers/platform_providers.h"
#include "features/auth/auth_navigation.h"
#include "features/auth/email_code_auth.h"
#include "features/auth/google_auth.h"
#include "features/auth/account_link_auth.h"
#include "backend_client/backend_client.h"
#include "core/session/session_providers.h"
#include "core/config/env.h"
#include "features/auth/qml/email_sheet_model.h"
#include "features/auth/qml/login_screen_model.h"

#include <QCoroSignal>

#include <memory>

namespace corvella {

// Preferences and navigation are read at once and kept as references, so they must outlive the
// controller. The lambdas run later, possibly after the scope is gone, and therefore go through
// the guarded pointer.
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
        [guarded]() -> QCoro::Task<std::optional<QString>> {
            if (!guarded)
                return signInWithGoogle(GoogleLoginDeps{});
            GoogleLoginDeps deps;
            deps.available = googleSignInConfigured();
            deps.flavorName = flavorName(Env::flavor());
            // A failed lookup leaves the client id at its default instead of ending the sign-in
            // here.
            try {
                deps.serverClientId = Env::googleServerClientId();
            } catch (...) {
            }
            deps.google = [guarded]() -> GoogleSignIn & {
                if (!guarded)
                    throw GoogleSignInError("provider scope gone");
                return guarded->read(googleSignInProvider);
            };
            // Resolved while the scope is known to be alive, then copied into the exchange lambda.
            ThroughRoute throughRoute = throughRouteOf(*guarded);
            deps.exchange = [guarded, throughRoute](GoogleAccountTokens tokens) {
                if (!guarded)
                    throw AuthRetryableFetchError(QStringLiteral("provider scope gone"));
                // Held by QPointer so that a client deleted before the routed call runs reads as
                // null rather than dangling.
                QPointer<BackendClient> client(&guarded->read(supabaseClientProvider));
                return throughRoute([client, tokens] { return signInWithGoogleOn(client, tokens); });
            };
            deps.clearPendingCode = [guarded] {
                if (guarded)
                    PendingCodeStore(guarded->read(preferencesProvider)).clear();
            };
            return signInWithGoogle(std::move(deps));
        },
    });
}};

EmailLoginController::EmailLoginController(Deps deps)
    : m_deps(std::move(deps))
{
}

QCoro::Task<std::optional<QString>> EmailLoginController::restorePendingCode(QPointer<LoginScreenModel> screen)
{
    // Reading also removes an expired code, so this can change preferences even when nothing is
    // restored.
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
    // The callback captures this, so the controller has to outlive the sheet's sends.
    auto sheet = std::make_unique<EmailSheetModel>(rememberedEmail, [this, screen](QString address) {
        return sendCodeTo(std::move(address), screen);
    });
    QPointer<EmailSheetModel> guard(sheet.get());
    // A login screen that goes away takes its sheet with it.
    QObject::connect(screen.data(), &QObject::destroyed, sheet.get(), &EmailSheetModel::dismiss);
    screen->setEmailSheet(sheet.get());
    // The sheet may already be closed, for instance if it was dismissed while being shown. Its
    // finished signal would then have passed, and waiting for it would never end.
    if (!sheet->closed())
        co_await qCoro(sheet.get(), &EmailSheetModel::finished);
    std::optional<QString> address = sheet->result();
    // The screen lets go of the sheet before the sheet is scheduled for deletion.
    if (screen)
        screen->setEmailSheet(nullptr);
    // This coroutine can be resumed from inside the sheet's own finished signal, so deleting the
    // sheet directly could destroy an object whose method is still running.
    sheet.release()->deleteLater();
    if (!address || !screen)
        co_return std::nullopt;
    m_deps.navigation.push(QStringLiteral("/auth/otp"), *address);
    co_return address;
}

QCoro::Task<std::optional<QString>> EmailLoginController::continueWithGoogle()
{
    if (!m_deps.google)
        co_return std::nullopt;
    auto task = m_deps.google();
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
        // Saved only after the request completes without throwing, so a failed request leaves any
        // earlier pending code as it was.
        store().save(address);
    } catch (...) {
        failure = authFriendlyMessage(std::current_exception(), AuthStep::sendCode);
    }
    // Reached after success and failure alike, because the catch above takes every exception;
    // otherwise the screen would stay pending.
    if (screen)
        screen->setPending(LoginScreenModel::None);
    co_return failure;
}

} // namespace corvella
