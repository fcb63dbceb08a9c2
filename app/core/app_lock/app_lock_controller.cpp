/*
 * Runs the app lock as one state value that is replaced whole and signalled only when it differs.
 * load() fills it from the keychain and a device probe. From then on onLifecycle() covers the app
 * as it leaves the front, notes when it went out of sight, and on return locks or uncovers it;
 * authenticate() lifts the lock. Methods that wait hold a QPointer to the controller and test it
 * before touching members again, since the controller may be destroyed during the wait.
 */
#include "core/app_lock/app_lock_controller.h"

#include "core/app_lock/outside_app_lock.h"
#include "core/l10n/app_localizations.h"
#include "logging/exception_text.h"
#include "logging/log.h"

#include <QPointer>

#include <ctime>

namespace corvella {

namespace {

const QString kTag = QStringLiteral("AppLock");

std::chrono::milliseconds bootTimeNow()
{
#ifdef CLOCK_BOOTTIME
    // Time asleep counts as time away: a laptop closed for an hour comes back locked.
    timespec now{};
    // Nanoseconds are cut to whole milliseconds: 5 s and 250999999 ns give 5250 ms.
    if (clock_gettime(CLOCK_BOOTTIME, &now) == 0)
        return std::chrono::seconds(now.tv_sec) + std::chrono::milliseconds(now.tv_nsec / 1000000);
#endif
    // Used where the boot clock does not exist or its call fails. Only differences between two
    // readings matter, so the different starting point does no harm.
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch());
}

// inactive is left out on purpose: it covers the app but does not start the time away.
bool outOfSight(AppLifecycleState lifecycle)
{
    return lifecycle == AppLifecycleState::hidden || lifecycle == AppLifecycleState::paused;
}

} // namespace

QString appLockReasonText()
{
    return l10nText(QStringLiteral("Unlock Corvella"), QStringLiteral("Corvella ကို ဖွင့်ရန် အတည်ပြုပါ"));
}

QString AppLockController::enabledKey()
{
    return QStringLiteral("app_lock_enabled");
}

QString AppLockController::lockAfterSecondsKey()
{
    return QStringLiteral("app_lock_after_seconds");
}

AppLockController::AppLockController(KeychainStore &keychain, LocalAuthentication &authentication,
                                     SessionPresence hasSession, Clock clock, QObject *parent)
    : QObject(parent)
    , m_keychain(keychain)
    , m_authentication(authentication)
    , m_hasSession(std::move(hasSession))
    , m_clock(std::move(clock))
{
}

std::chrono::milliseconds AppLockController::now() const
{
    return m_clock ? m_clock() : bootTimeNow();
}

void AppLockController::replace(const AppLockState &next)
{
    // Callers may pass an unchanged copy, as lockOrUncoverOnReturn does when there is nothing to
    // do; no signal follows.
    if (next == m_state)
        return;
    m_state = next;
    Q_EMIT stateChanged();
}

QCoro::Task<void> AppLockController::load()
{
    QPointer<AppLockController> self(this);
    AppLockSettings settings;
    try {
        const std::optional<QString> enabled = co_await m_keychain.read(enabledKey());
        const std::optional<QString> after = co_await m_keychain.read(lockAfterSecondsKey());
        bool isNumber = false;
        // A missing delay or one that is not a number becomes 0, which means lock on any return
        // from out of sight: "60" gives 60, "abc" gives 0.
        const int seconds = after ? after->toInt(&isNumber) : 0;
        settings = {.enabled = enabled == QStringLiteral("true"), .lockAfterSeconds = isNumber ? seconds : 0};
    } catch (...) {
        logLine(kTag, QStringLiteral("settings read failed: ") + currentExceptionText());
        settings = {};
    }
    // The probe below goes through a member, so the controller must still exist here.
    if (!self)
        co_return;
    bool available = false;
    try {
        available = co_await m_authentication.isDeviceSupported();
    } catch (...) {
        logLine(kTag, QStringLiteral("availability probe failed: ") + currentExceptionText());
        available = false;
    }
    if (!self)
        co_return;
    // A cold start of a locked app opens locked.
    const bool hasSession = m_hasSession && m_hasSession();
    // All three are needed to start locked: where the device check cannot work nobody could
    // unlock, and without a session there is no one to ask.
    replace({.settings = settings, .locked = settings.enabled && available && hasSession, .available = available,
             .authenticating = false, .loaded = true, .obscured = false});
}

QCoro::Task<bool> AppLockController::authenticate(QString reason)
{
    if (m_state.authenticating)
        co_return false;
    QPointer<AppLockController> self(this);
    AppLockState asking = m_state;
    asking.authenticating = true;
    // Set before the wait: it turns away a second call and makes onLifecycle ignore the focus
    // changes the prompt causes.
    replace(asking);
    bool granted = false;
    try {
        granted = co_await m_authentication.authenticate(std::move(reason));
    } catch (...) {
        logLine(kTag, QStringLiteral("authenticate failed: ") + currentExceptionText());
        granted = false;
    }
    if (!self)
        co_return granted;
    // Copied afresh, because the state may have changed during the wait and writing back the
    // earlier copy would undo that. A refusal leaves locked as it was.
    AppLockState done = m_state;
    done.authenticating = false;
    if (granted)
        done.locked = false;
    replace(done);
    co_return granted;
}

QCoro::Task<AppLockChange> AppLockController::setEnabled(bool enabled, QString reason)
{
    QPointer<AppLockController> self(this);
    if (enabled) {
        // Also false when another prompt is already running, so that case ends as cancelled too.
        const bool granted = co_await authenticate(std::move(reason));
        if (!granted)
            co_return AppLockChange::cancelled;
    }
    // C++ does not allow co_await inside a catch block, so the failure is carried out in this flag
    // and the credential is forgotten below.
    bool written = false;
    try {
        // The keychain is written before the state, so a failed write leaves the setting in the
        // state as it was.
        co_await m_keychain.write(enabledKey(), enabled ? QStringLiteral("true") : QStringLiteral("false"));
        written = true;
    } catch (...) {
        logLine(kTag, QStringLiteral("settings write failed: ") + currentExceptionText());
    }
    if (!written) {
        // A passcode chosen for a lock that stays off would be asked for the next time it is turned on.
        if (enabled && self)
            co_await forgetCredential();
        co_return AppLockChange::saveFailed;
    }
    // The keychain already holds the new value, so the change counts as saved even with the
    // controller gone.
    if (!self)
        co_return AppLockChange::saved;
    AppLockState next = m_state;
    next.settings.enabled = enabled;
    next.locked = false;
    replace(next);
    if (!enabled)
        co_await forgetCredential();
    co_return AppLockChange::saved;
}

QCoro::Task<void> AppLockController::forgetCredential()
{
    // A failure is only logged; the result of setEnabled does not depend on it.
    try {
        co_await m_authentication.forgetCredential();
    } catch (...) {
        logLine(kTag, QStringLiteral("passcode removal failed: ") + currentExceptionText());
    }
}

QCoro::Task<bool> AppLockController::setLockAfterSeconds(int seconds)
{
    QPointer<AppLockController> self(this);
    try {
        co_await m_keychain.write(lockAfterSecondsKey(), QString::number(seconds));
    } catch (...) {
        logLine(kTag, QStringLiteral("settings write failed: ") + currentExceptionText());
        co_return false;
    }
    // The write succeeded, so the answer is true even when there is no state left to update.
    if (self) {
        AppLockState next = m_state;
        next.settings.lockAfterSeconds = seconds;
        replace(next);
    }
    co_return true;
}

bool AppLockController::shouldLockOnReturn(std::chrono::milliseconds away, bool duringOutsideAction, int lockAfterSeconds)
{
    // Rounded down to whole seconds: with a delay of 60, 59900 ms away counts as 59 and does not
    // lock, while 60000 ms does.
    const auto seconds = std::chrono::floor<std::chrono::seconds>(away).count();
    // An outside action must pass both limits: with a delay of 60, 200 s away does not lock and
    // 300 s does; with a delay of 600, 300 s is still too short.
    return seconds >= lockAfterSeconds && (!duringOutsideAction || seconds >= kOutsideActionLimitSeconds);
}

void AppLockController::onLifecycle(AppLifecycleState lifecycle)
{
    // A cover left from when the lock was on must be lifted here, as the code further down is not
    // reached while the lock is off.
    if (!m_state.settings.enabled || !m_state.available) {
        if (m_state.obscured) {
            AppLockState next = m_state;
            next.obscured = false;
            replace(next);
        }
        return;
    }
    // The prompt itself may take the focus or the window for a moment.
    if (m_state.authenticating)
        return;
    const bool hasSession = m_hasSession && m_hasSession();
    const bool leaving = lifecycle == AppLifecycleState::inactive || outOfSight(lifecycle);
    // The cover stays off during an outside action, which takes the app from the front by its own
    // doing.
    if (hasSession && outsideAppLockDepth() < 1 && leaving && !m_state.obscured) {
        AppLockState next = m_state;
        next.obscured = true;
        replace(next);
    }
    // Only the first step out of sight sets the time: hidden followed by paused keeps the earlier
    // start, so the whole absence counts.
    if (outOfSight(lifecycle) && !m_awaySince) {
        m_awaySince = now();
        // Noted on leaving, because the outside action may already have ended when the app
        // resumes.
        m_awayDuringOutsideAction = outsideAppLockDepth() > 0;
    } else if (lifecycle == AppLifecycleState::resumed) {
        lockOrUncoverOnReturn();
    }
}

void AppLockController::lockOrUncoverOnReturn()
{
    // Both values are taken and cleared together, so the next absence starts a new count. After a
    // mere inactive there is no start time, and the return can only uncover, not lock.
    const std::optional<std::chrono::milliseconds> since = std::exchange(m_awaySince, std::nullopt);
    const bool duringOutside = std::exchange(m_awayDuringOutsideAction, false);
    const bool hasSession = m_hasSession && m_hasSession();
    AppLockState next = m_state;
    if (since && hasSession && shouldLockOnReturn(now() - *since, duringOutside, m_state.settings.lockAfterSeconds)) {
        // The lock takes over from the cover, so the two are not left on together.
        next.locked = true;
        next.obscured = false;
    } else if (m_state.obscured) {
        next.obscured = false;
    }
    replace(next);
}

} // namespace corvella
