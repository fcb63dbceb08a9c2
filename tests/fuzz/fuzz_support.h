#pragma once

// What the fuzz targets share: one application object made on first use, the input as bytes, and a way to
// let queued work run until it is done.

#include <QByteArray>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEvent>

#include <cstdint>
#include <cstdlib>
#include <cstdio>

namespace corvella::fuzz {

// The one application object of the process, of type App (QCoreApplication or QGuiApplication), made on
// first use and kept for the process's life. Qt's own messages are dropped: they would only slow the run.
template <typename App>
App *application()
{
    static App *app = [] {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) { });
        static int argc = 1;
        static char name[] = "corvella-fuzz";
        static char *argv[] = {name, nullptr};
        return new App(argc, argv);
    }();
    return app;
}

inline QByteArray bytes(const uint8_t *data, size_t size)
{
    return QByteArray(reinterpret_cast<const char *>(data), qsizetype(size));
}

// Runs queued events, deferred deletions included, until done() holds. An input that keeps work running
// longer than the limit is a hang: the target stops there, so the input is kept as a failure.
template <typename Done>
void runUntil(Done done, int limitMs = 5000)
{
    const QDeadlineTimer deadline(limitMs);
    while (!done()) {
        if (deadline.hasExpired()) {
            std::fprintf(stderr, "the input kept work running for more than %d ms\n", limitMs);
            std::abort();
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// A broken promise of a reader: the input is kept as a failure.
inline void require(bool holds, const char *what)
{
    if (!holds) {
        std::fprintf(stderr, "broken: %s\n", what);
        std::abort();
    }
}

} // namespace corvella::fuzz
