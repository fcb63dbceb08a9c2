#pragma once

#include <QMetaType>
#include <QObject>

namespace corvella {

// The stored settings of the app lock: whether it is on, and the whole seconds away after which it locks
// (0: at once).
struct AppLockSettings
{
    Q_GADGET
    Q_PROPERTY(bool enabled MEMBER enabled)
    Q_PROPERTY(int lockAfterSeconds MEMBER lockAfterSeconds)
public:
    bool enabled = false;
    int lockAfterSeconds = 0;

    bool operator==(const AppLockSettings &) const = default;
};

// The app lock as the views see it; replaced whole on every change. All false (and the settings off, 0 s)
// until the settings have been read.
struct AppLockState
{
    Q_GADGET
    Q_PROPERTY(corvella::AppLockSettings settings MEMBER settings)
    Q_PROPERTY(bool locked MEMBER locked)
    Q_PROPERTY(bool available MEMBER available)
    Q_PROPERTY(bool authenticating MEMBER authenticating)
    Q_PROPERTY(bool loaded MEMBER loaded)
    Q_PROPERTY(bool obscured MEMBER obscured)
public:
    AppLockSettings settings;
    // The lock view is up.
    bool locked = false;
    // This device can check its owner.
    bool available = false;
    // A prompt is on screen.
    bool authenticating = false;
    bool loaded = false;
    // The privacy cover is up.
    bool obscured = false;

    bool operator==(const AppLockState &) const = default;
};

// What turning the lock on or off came to.
enum class AppLockChange { saved, cancelled, saveFailed };

} // namespace corvella

Q_DECLARE_METATYPE(corvella::AppLockSettings)
Q_DECLARE_METATYPE(corvella::AppLockState)
