#pragma once

#include <exception>
#include <optional>
#include <utility>

namespace corvella {

// Loading (possibly still holding the previous value), data, or error (possibly holding a value too).
enum class LoadStatus { loading, data, error };

// A value a notifier loads: loading, data or error. Loading and error may still carry the last value, so that
// a view keeps showing it while it reloads or after a refresh failed. A failure is kept as the exception
// itself rather than as text: its kind (transient or not) stays known, and the text shown for it is made in
// the reader's language when it is shown (friendlyErrorMessage).
template<class T>
struct AsyncValue
{
    LoadStatus status = LoadStatus::loading;
    std::optional<T> value;
    std::exception_ptr error;

    static AsyncValue data(T value) { return AsyncValue{LoadStatus::data, std::move(value), nullptr}; }

    bool hasValue() const { return value.has_value(); }
    bool isLoading() const { return status == LoadStatus::loading; }
    bool hasError() const { return status == LoadStatus::error; }

    // Loading again: the value stays, the last failure is forgotten.
    AsyncValue reloading() const { return AsyncValue{LoadStatus::loading, value, nullptr}; }
    // Failed: the value stays.
    AsyncValue failed(std::exception_ptr failure) const
    {
        return AsyncValue{LoadStatus::error, value, std::move(failure)};
    }
};

} // namespace corvella
