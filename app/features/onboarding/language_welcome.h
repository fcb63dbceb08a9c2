#pragma once

#include <QCoroTask>
#include <QString>

#include <functional>
#include <optional>

namespace corvella {

class KeychainStore;

// What the language welcome's gate needs.
struct LanguageWelcomeGate
{
    KeychainStore *keychain = nullptr;
    // The app language the user chose, none while the system's is followed.
    std::function<std::optional<QString>()> chosenLanguage;
    std::function<QCoro::Task<void>(int ms)> sleep;
    std::function<bool()> stillMounted;
    std::function<bool()> canInterrupt;
    // Shows the dialog; completes when it closes.
    std::function<QCoro::Task<void>()> showDialog;
};

// Asks once per machine which language the app should use, unless a language was chosen already. The flag is
// written before the dialog opens, so a dialog closed any way is not shown again. True when it showed; a
// storage failure shows nothing.
QCoro::Task<bool> maybeShowLanguageWelcome(LanguageWelcomeGate gate);

// The dialog's button: "Continue in " and the own name of the current app language.
QString languageWelcomeContinueLabel(const QString &currentCode);

} // namespace corvella
