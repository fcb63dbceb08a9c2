#pragma once

#include "wake_lock/screen_saver_inhibitor.h"

#include <QString>

#include <memory>
#include <set>

namespace corvella {

class WakeLock;

// One holder's claim on the wake lock. Released by release() or when destroyed; move-only.
class WakeLockHold
{
public:
    WakeLockHold() = default;
    WakeLockHold(WakeLockHold &&other) noexcept;
    WakeLockHold &operator=(WakeLockHold &&other) noexcept;
    WakeLockHold(const WakeLockHold &) = delete;
    WakeLockHold &operator=(const WakeLockHold &) = delete;
    ~WakeLockHold();

    bool isHeld() const { return m_token != 0; }
    void release();

private:
    friend class WakeLock;
    struct Holders;
    WakeLockHold(std::weak_ptr<Holders> holders, quint64 token);

    // Weak: a hold that outlives its lock releases nothing.
    std::weak_ptr<Holders> m_holders;
    quint64 m_token = 0;
};

// The machine stays awake while any holder holds the lock: a recording and a transcription each take their own
// hold, so one ending does not let the machine sleep under the other. Used from the GUI thread.
class WakeLock
{
public:
    explicit WakeLock(std::unique_ptr<ScreenSaverInhibitor> inhibitor);
    ~WakeLock();
    WakeLock(const WakeLock &) = delete;
    WakeLock &operator=(const WakeLock &) = delete;

    // reason is shown by some desktops ("Recording").
    [[nodiscard]] WakeLockHold acquire(const QString &reason);
    bool isHeld() const;

private:
    std::shared_ptr<WakeLockHold::Holders> m_holders;
};

} // namespace corvella
