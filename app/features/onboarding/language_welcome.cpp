/*
 * Decides whether the language welcome opens. It reads a keychain flag, looks for an existing
 * choice, waits, checks that the prompt may still appear, sets the flag and only then shows the
 * dialog. A keychain failure at any step is logged and ends in false.
 */
#include "features/onboarding/language_welcome.h"

#include "core/errors/error_helpers.h"
#include "core/l10n/app_localizations.h"
#include "domain/settings/first_run/first_run.h"
#include "features/onboarding/onboarding_options.h"
#include "keychain/keychain_store.h"
#include "logging/log.h"

namespace corvella {

namespace {

const QString kTrue = QStringLiteral("true");
constexpr int kSettleMs = 800;

void logFailure()
{
    // Must be called from inside a catch block, because std::current_exception() is null
    // elsewhere.
    logLine(QStringLiteral("FirstRun"), QStringLiteral("language welcome skipped: ") + safeErrorText(std::current_exception()));
}

} // namespace

// The gate is taken by value so its callbacks live in the coroutine frame across each wait; the
// keychain it points to must outlive the call.
QCoro::Task<bool> maybeShowLanguageWelcome(LanguageWelcomeGate gate)
{
    const QString shownKey = QString::fromLatin1(kLanguageWelcomeShownKey);
    try {
        auto reading = gate.keychain->read(shownKey);
        const std::optional<QString> shown = co_await std::move(reading);
        if (shown == kTrue)
            co_return false;
        if (gate.chosenLanguage && gate.chosenLanguage()) {
            // The choice was made elsewhere; it is not looked at again.
            auto marking = gate.keychain->write(shownKey, kTrue);
            co_await std::move(marking);
            co_return false;
        }
    } catch (...) {
        logFailure();
        co_return false;
    }
    auto settling = gate.sleep(kSettleMs);
    co_await std::move(settling);
    // Leaving here does not set the flag, so a later call can ask again.
    if (!gate.stillMounted() || !gate.canInterrupt())
        co_return false;
    try {
        auto markingShown = gate.keychain->write(shownKey, kTrue);
        co_await std::move(markingShown);
    } catch (...) {
        logFailure();
        co_return false;
    }
    // Asked again because the host may have gone during the write.
    if (!gate.stillMounted())
        co_return false;
    auto showing = gate.showDialog();
    co_await std::move(showing);
    co_return true;
}

QString languageWelcomeContinueLabel(const QString &currentCode)
{
    const QString name = appLanguageNativeName(currentCode);
    return l10nText(QStringLiteral("Continue in ") + name, name + QStringLiteral(" ဖြင့် ဆက်သွားမည်"));
}

} // namespace corvella
