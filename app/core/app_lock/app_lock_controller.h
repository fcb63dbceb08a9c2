#pragma once

#include "core/app_lock/app_lock_state.h"
#include "keychain/keychain_store.h"
#include "lifecycle/lifecycle_source.h"
#include "local_auth/local_authentication.h"

#include <QCoroTask>
#include <QObject>

#include <chrono>
#include <functional>
#include <optional>

namespace corvella {

// The reason the lock's own prompts give: "Unlock Corvella", in the app's language.
QString appLockReasonText();

// Holds the app lock's settings and whether the app is locked or covered, from the app's lifecycle changes.
// The app locks when it comes back after being out of sight (hidden or paused) for the chosen delay, and is
// covered whenever it is not in front, but only while the lock is on, can work and someone is signed in.
class AppLockController : public QObject
{
    Q_OBJECT
    Q_PROPERTY(corvella::AppLockState state READ state NOTIFY stateChanged)
public:
    // A steady count of milliseconds that also runs while the machine sleeps.
    using Clock = std::function<std::chrono::milliseconds()>;
    // Whether a backend session exists now.
    using SessionPresence = std::function<bool()>;

    // An outside action that took at least this long locks on return all the same.
    static constexpr int kOutsideActionLimitSeconds = 300;

    static QString enabledKey();
    static QString lockAfterSecondsKey();

    // clock: the system's boot-time clock when not given.
    AppLockController(KeychainStore &keychain, LocalAuthentication &authentication, SessionPresence hasSession,
                      Clock clock = {}, QObject *parent = nullptr);

    const AppLockState &state() const { return m_state; }

    // Reads the settings and probes the device; the state is loaded afterwards, whatever failed.
    QCoro::Task<void> load();
    // Asks the owner to prove who they are; true unlocks. A second call while one runs answers false at once.
    QCoro::Task<bool> authenticate(QString reason);
    // Turning on needs the owner's check first; turning off forgets the app's credential.
    QCoro::Task<AppLockChange> setEnabled(bool enabled, QString reason);
    QCoro::Task<bool> setLockAfterSeconds(int seconds);
    // Every lifecycle change of the app, in order.
    void onLifecycle(AppLifecycleState lifecycle);

    static bool shouldLockOnReturn(std::chrono::milliseconds away, bool duringOutsideAction, int lockAfterSeconds);

Q_SIGNALS:
    void stateChanged();

private:
    void replace(const AppLockState &next);
    void lockOrUncoverOnReturn();
    std::chrono::milliseconds now() const;
    QCoro::Task<void> forgetCredential();

    KeychainStore &m_keychain;
    LocalAuthentication &m_authentication;
    SessionPresence m_hasSession;
    Clock m_clock;
    AppLockState m_state;
    std::optional<std::chrono::milliseconds> m_awaySince;
    bool m_awayDuringOutsideAction = false;
};

} // namespace corvella
