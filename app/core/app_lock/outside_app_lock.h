#pragma once

#include <QCoroTask>

#include <utility>

namespace corvella {

// How many actions that take the person out of the app (a system file dialog, for one) are running now,
// across the whole process. Coming back from one of them does not lock the app unless it took very long.
int outsideAppLockDepth();

// Counts one outside action for as long as it lives, however the action ends.
class OutsideAppLockHold
{
public:
    OutsideAppLockHold();
    ~OutsideAppLockHold();
    OutsideAppLockHold(const OutsideAppLockHold &) = delete;
    OutsideAppLockHold &operator=(const OutsideAppLockHold &) = delete;
};

// Awaits the action as an outside action and gives its result; its failure is passed on.
template<typename T>
QCoro::Task<T> runOutsideAppLock(QCoro::Task<T> action)
{
    const OutsideAppLockHold hold;
    co_return co_await std::move(action);
}

} // namespace corvella
