#pragma once

#include "features/auth/login_controller.h"
#include "features/auth/pending_code_store.h"

#include <functional>

namespace corvella {

class AuthNavigation;
class EmailCodeAuth;
class Preferences;

// The login screen's sign-in paths: the e-mail sheet, the code request, the pending code and the way to the
// code screen, and the Google path it hands to.
class EmailLoginController : public LoginController
{
public:
    struct Deps
    {
        // Looked up when first needed, so that building the login screen never builds the backend client.
        std::function<EmailCodeAuth &()> auth;
        Preferences &preferences;
        AuthNavigation &navigation;
        PendingCodeStore::Now now;
        // The Google pill's path (signInWithGoogle); its result is the text to show, or nothing.
        std::function<QCoro::Task<std::optional<QString>>()> google;
    };

    explicit EmailLoginController(Deps deps);

    QCoro::Task<std::optional<QString>> restorePendingCode(QPointer<LoginScreenModel> screen) override;
    QCoro::Task<std::optional<QString>> continueWithEmail(QString rememberedEmail,
                                                          QPointer<LoginScreenModel> screen) override;
    QCoro::Task<std::optional<QString>> continueWithGoogle() override;

    // The sheet's send: one sign-in at a time; completes with nothing once the code is sent and remembered,
    // else with the text to show under the button.
    QCoro::Task<std::optional<QString>> sendCodeTo(QString address, QPointer<LoginScreenModel> screen);

private:
    PendingCodeStore store() const { return PendingCodeStore(m_deps.preferences, m_deps.now); }

    Deps m_deps;
};

} // namespace corvella
