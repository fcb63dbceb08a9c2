#pragma once

// The first-frame line of the start-up benchmark's own programs (the empty window and the floor), the same as
// the app's report: printed once the window has presented its first frame, with the most memory the process
// held up to then, after which the program quits.
#include <QCoreApplication>
#include <QQuickWindow>

#include <sys/resource.h>

#include <cstdio>

namespace corvella::bench {

inline void printFirstFrameLineAndQuit(QQuickWindow *window)
{
    // Direct, as the app's report: the line goes out from the thread that presented the frame.
    QObject::connect(
        window, &QQuickWindow::frameSwapped, window,
        [] {
            static bool reported = false;
            if (reported)
                return;
            reported = true;
            rusage usage{};
            getrusage(RUSAGE_SELF, &usage);
#ifdef __APPLE__
            const long long peakKiB = usage.ru_maxrss / 1024; // bytes there
#else
            const long long peakKiB = usage.ru_maxrss;
#endif
            std::printf("corvella-first-frame splash_wait_ms=0 peak_rss_kib=%lld\n", peakKiB);
            std::fflush(stdout);
            QMetaObject::invokeMethod(QCoreApplication::instance(), [] { QCoreApplication::exit(0); },
                                      Qt::QueuedConnection);
        },
        Qt::DirectConnection);
}

} // namespace corvella::bench
