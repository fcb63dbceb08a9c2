#pragma once

#include "core/errors/error_helpers.h"
#include "logging/log.h"

#include <QString>

#include <QCoroTask>

#include <exception>

namespace corvella::panel_work {

inline const QString kLogTag = QStringLiteral("RecordingPanel");

// Work the panel starts without waiting, whose failure only needs a log line under the panel's tag.
template<class T>
QCoro::Task<> awaitLogged(QCoro::Task<T> work, QString what)
{
    try {
        co_await std::move(work);
    } catch (...) {
        logLine(kLogTag, what + safeErrorText(std::current_exception()));
    }
}

// A task runs as soon as it is made; dropping the handle lets it finish on its own.
inline void runDetached(QCoro::Task<> work)
{
    [[maybe_unused]] auto running = std::move(work);
}

} // namespace corvella::panel_work
