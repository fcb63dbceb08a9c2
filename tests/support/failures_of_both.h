#pragma once

// Two callers that asked at once, awaited in turn: how many of them failed with the given error. A service that
// shares one pending request between its callers must fail them all when that request fails.

#include <qcoro/qcorotask.h>

namespace corvella::test {

template <typename Error, typename Task>
QCoro::Task<int> failuresOfBoth(Task first, Task second)
{
    int failures = 0;
    for (Task *task : {&first, &second}) {
        try {
            co_await std::move(*task);
        } catch (const Error &) {
            ++failures;
        }
    }
    co_return failures;
}

} // namespace corvella::test
