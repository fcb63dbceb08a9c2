#pragma once

#include "providers/provider_scope.h"

#include <QCoroTask>
#include <QPointer>
#include <QString>

#include <optional>

namespace corvella {

class LoginScreenModel;

// The sign-in paths behind the login screen's pills. The screen keeps one sign-in at a time, ends the tour
// and clears its error line before it calls in; a path reports back through the screen it is given, which
// may be gone by the time a wait ends.
class LoginController
{
public:
    virtual ~LoginController();

    // Started once when a login screen is created: reopens the code screen of a code sent within the last
    // minutes. Completes with that address (the screen remembers it), or none.
    virtual QCoro::Task<std::optional<QString>> restorePendingCode(QPointer<LoginScreenModel> screen) = 0;
    // The e-mail pill: asks for an address (prefilled with the remembered one), has a code sent and opens the
    // code screen. While the code request runs the path marks the screen busy with e-mail
    // (LoginScreenModel::setPending). Completes with the address the code went to, or none when the user
    // gave up.
    virtual QCoro::Task<std::optional<QString>> continueWithEmail(QString rememberedEmail,
                                                                  QPointer<LoginScreenModel> screen) = 0;
    // The Google pill: runs the Google account chooser and signs in. Completes with none on success or when
    // the user closed the chooser, else with the text to show under the pills.
    virtual QCoro::Task<std::optional<QString>> continueWithGoogle() = 0;
};

// The e-mail code and Google paths (EmailLoginController, in the login screen's module).
extern const Provider<LoginController> loginControllerProvider;

} // namespace corvella
