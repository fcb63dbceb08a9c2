/*
 * Backs the app lock page by reading the current AppLockController each time a property is asked
 * for. The controller comes from setController() or, if none was given by the time the component
 * completes, from the provider scope. Its stateChanged signal and the locale's changed signal are
 * both passed on as the page's own stateChanged, so values and texts refresh together. toggle()
 * and chooseDelay() start asynchronous changes on the controller and report failures through
 * notice.
 */
#include "features/settings/qml/app_lock_screen_state.h"

#include "core/app_lock/app_lock_controller.h"
#include "core/app_lock/app_lock_providers.h"
#include "core/l10n/app_localizations.h"
#include "core/l10n/current_app_locale.h"
#include "domain/settings/privacy/data_privacy.h"
#include "logging/exception_text.h"
#include "logging/log.h"
#include "providers/provider_scope.h"

#include <QCoroTask>
#include <QVariantMap>

#include <array>

namespace corvella {

namespace {

// Seconds of delay, offered in this order; 0 is the first choice and 900, fifteen minutes, the
// last.
constexpr std::array<int, 4> kLockAfterChoices{0, 60, 300, 900};

QString couldNotSaveSettingText()
{
    return l10nText(QStringLiteral("Couldn't save that setting. Try again."), QStringLiteral("ဆက်တင်ကို သိမ်းလို့ မရပါ။ ထပ်ကြိုးစားပါ။"));
}

} // namespace

AppLockScreenState::AppLockScreenState(QObject *parent)
    : QObject(parent)
{
    connect(CurrentAppLocaleSignal::instance(), &CurrentAppLocaleSignal::changed, this, &AppLockScreenState::stateChanged);
}

void AppLockScreenState::setController(AppLockController *controller)
{
    // The old controller's signals must be cut first, or replacing it would leave the page
    // refreshing for a lock it no longer reads.
    if (m_controller)
        disconnect(m_controller, nullptr, this, nullptr);
    m_controller = controller;
    if (m_controller)
        connect(m_controller, &AppLockController::stateChanged, this, &AppLockScreenState::stateChanged);
    // Sent for a null controller too, so the bindings fall back to the values of a page without a
    // lock.
    emit stateChanged();
}

void AppLockScreenState::componentComplete()
{
    // A controller set before completion wins over the one from the scope.
    if (m_controller)
        return;
    ProviderScope *scope = ProviderScope::of(this);
    if (!scope)
        return;
    try {
        setController(&scope->read(appLockProvider));
    } catch (...) {
        // The page stays usable without a controller: loaded() is false, so the switch is disabled
        // and the explanation shows its ordinary text.
        logLine(QStringLiteral("AppLockScreen"), QStringLiteral("page without the app lock: ") + currentExceptionText());
    }
}

bool AppLockScreenState::loaded() const { return m_controller && m_controller->state().loaded; }
bool AppLockScreenState::available() const { return m_controller && m_controller->state().available; }
bool AppLockScreenState::lockOn() const { return m_controller && m_controller->state().settings.enabled; }

bool AppLockScreenState::switchEnabled() const
{
    // A lock that is on can always be turned off, even once this computer can no longer check its owner.
    return loaded() && (available() || lockOn());
}

QString AppLockScreenState::screenLockLine() const
{
    const AppLocalizations &l10n = l10nForCurrentLocale();
    return l10n.text(QStringLiteral("Set up a screen lock on your %1 first, then you can turn on App lock."),
                     QStringLiteral("%1မှာ screen lock အရင်သတ်မှတ်ပြီးမှ App lock ကို ဖွင့်နိုင်ပါမယ်။"))
        .arg(deviceWord(l10n));
}

QString AppLockScreenState::explanation() const
{
    // The set-up advice waits for loaded(), because available() is also false while there is no
    // controller at all.
    if (loaded() && !available())
        return screenLockLine();
    const AppLocalizations &l10n = l10nForCurrentLocale();
    return l10n.text(QStringLiteral("Ask for your fingerprint, face or %1 passcode before Corvella opens."),
                     QStringLiteral("Corvella ဖွင့်တိုင်း လက်ဗွေ၊ မျက်နှာ သို့မဟုတ် %1 passcode တောင်းပါမယ်။"))
        .arg(deviceWord(l10n));
}

QVariantList AppLockScreenState::delayChoices() const
{
    QVariantList choices;
    // lockOn() is true only with a controller, which is what allows m_controller to be
    // dereferenced below without another check.
    if (!lockOn())
        return choices;
    const AppLocalizations &l10n = l10nForCurrentLocale();
    const int stored = m_controller->state().settings.lockAfterSeconds;
    // With 300 stored, the third entry is selected; a stored value outside the list, such as 120,
    // leaves every entry unselected.
    for (int seconds : kLockAfterChoices)
        choices.append(QVariantMap{{QStringLiteral("seconds"), seconds}, {QStringLiteral("label"), lockAfterLabel(l10n, seconds)},
                                   {QStringLiteral("selected"), seconds == stored}});
    return choices;
}

void AppLockScreenState::toggle(bool on)
{
    if (!m_controller)
        return;
    // Both objects can go away while the change is pending, so the callback holds guarded pointers
    // and tests them before use.
    QPointer<AppLockScreenState> self(this);
    QPointer<AppLockController> controller(m_controller);
    auto change = m_controller->setEnabled(on, appLockReasonText());
    QCoro::connect(std::move(change), this, [self, controller](AppLockChange result) {
        if (!self)
            return;
        // A failed save has its own message. A cancelled change is explained only if the lock is
        // now unavailable; otherwise it ends without a notice.
        if (result == AppLockChange::saveFailed)
            emit self->notice(couldNotSaveSettingText());
        else if (result == AppLockChange::cancelled && controller && !controller->state().available)
            emit self->notice(self->screenLockLine());
        // The switch follows the lock's state, which may not have changed: show it again either way.
        emit self->stateChanged();
    });
}

void AppLockScreenState::chooseDelay(int seconds)
{
    if (!m_controller)
        return;
    QPointer<AppLockScreenState> self(this);
    // Success needs no signal here, since the page already listens to the controller's
    // stateChanged.
    QCoro::connect(m_controller->setLockAfterSeconds(seconds), this, [self](bool stored) {
        if (self && !stored)
            emit self->notice(couldNotSaveSettingText());
    });
}

} // namespace corvella
