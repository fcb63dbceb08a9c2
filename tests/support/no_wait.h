// A wait that returns at once, for an API client whose retries would otherwise sleep between attempts.
#pragma once

#include <QCoroTask>

#include <chrono>

namespace corvella::test {

inline QCoro::Task<void> noWait(std::chrono::milliseconds)
{
    co_return;
}

} // namespace corvella::test
