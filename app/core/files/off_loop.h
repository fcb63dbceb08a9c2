#pragma once

#include <QFuture>
#include <QPromise>
#include <QtConcurrent/QtConcurrentRun>

#include <exception>
#include <type_traits>

namespace corvella {

// Runs file work on Qt's thread pool, off the event loop. Unlike a plain QtConcurrent::run, awaiting the future
// rethrows the work's own exception rather than a wrapper that hides its text.
template<class F>
auto runOffLoop(F work) -> QFuture<std::invoke_result_t<F>>
{
    using T = std::invoke_result_t<F>;
    return QtConcurrent::run([work = std::move(work)](QPromise<T> &promise) mutable {
        try {
            if constexpr (std::is_void_v<T>) {
                work();
            } else {
                promise.addResult(work());
            }
        } catch (...) {
            promise.setException(std::current_exception());
        }
    });
}

} // namespace corvella
