/*
 * Wraps the given task in a coroutine that awaits it and turns any exception into a log line, so
 * failures of work nobody awaits still leave a trace.
 */
#include "features/shell/screen/qml/shell_detached_work.h"

#include "logging/exception_text.h"
#include "logging/log.h"

namespace corvella {

namespace {

// The label is taken by value because the coroutine can still be suspended after the caller's
// string is gone.
QCoro::Task<> runLogged(QCoro::Task<> work, QString what)
{
    try {
        co_await std::move(work);
    } catch (...) {
        logLine(QStringLiteral("Shell"), what + QStringLiteral(" failed: ") + currentExceptionText());
    }
}

} // namespace

void detachShellWork(QCoro::Task<> work, const QString &what)
{
    [[maybe_unused]] auto running = runLogged(std::move(work), what);
}

} // namespace corvella
