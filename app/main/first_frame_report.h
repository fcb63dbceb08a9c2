#pragma once

#include <QElapsedTimer>
#include <QObject>

#include <atomic>
#include <functional>

class QAbstractItemModel;
class QQuickWindow;

namespace corvella {

// For the start-up benchmark only. When CORVELLA_BENCH_FIRST_FRAME is "1" as the app starts, the app prints one
// line once the first screen after the splash has been drawn, then quits:
//     corvella-first-frame splash_wait_ms=<milliseconds> peak_rss_kib=<KiB> pages_ms=<milliseconds>
// splash_wait_ms is how long the window stood between its first frame and the splash's decision, so that the
// benchmark can leave the splash's deliberate wait out of the start-up time; peak_rss_kib is the most memory
// the process has held up to that frame (what runs between the frame and the exit is not counted); pages_ms
// is how long after the window's first frame (the splash's colour alone) its pages were first drawn. Off in
// every other case.
inline constexpr const char *kFirstFrameReportVariable = "CORVELLA_BENCH_FIRST_FRAME";

// Whether the environment asks for the report; the app reads it once, when it starts.
bool firstFrameReportRequested();

// Watches the root window's frames and reports the first one drawn after the splash decided.
class FirstFrameReport : public QObject
{
public:
    // Receives the line. Called on the thread that presents frames, which may be the render thread.
    using Finish = std::function<void(const QByteArray &line)>;

    // Prints the line on standard output and quits the app.
    static void printAndQuit(const QByteArray &line);

    // Lives as long as the window, whose child it becomes.
    explicit FirstFrameReport(QQuickWindow &window, Finish finish = printAndQuit);

    // The splash has handed over to the next screen; call on the window's thread.
    void splashDecided();
    // The window's pages have been made; call on the window's thread.
    void pagesShown();

private:
    void frameSynchronizing();
    void framePresented();
    double elapsedMs() const { return double(m_clock.nsecsElapsed()) / 1e6; }

    Finish m_finish;
    QElapsedTimer m_clock;
    // Set from the window's thread and read from the render thread, which presents the frames.
    std::atomic<double> m_firstFrameMs{-1};
    std::atomic<double> m_decidedMs{-1};
    std::atomic<bool> m_pagesShown{false};
    // The first frame presented once the pages had been made synchronised.
    std::atomic<bool> m_pagesSynchronised{false};
    std::atomic<double> m_pagesFrameMs{-1};
    // A frame synchronised after the decision shows the next screen; the report follows its presentation.
    std::atomic<bool> m_nextScreenSynchronised{false};
    std::atomic<bool> m_reported{false};
};

// Tells the report that the splash has decided as soon as the root navigator's top page, the splash, starts
// to leave the top: removed, or with a page put above it. The next screen is built while the navigator
// publishes its pages, before the location changes, and building it belongs to the hand-over that the
// benchmark counts; pages built ahead beneath the splash are not a decision.
void reportDecisionWhenNavigatorChanges(FirstFrameReport &report, const QAbstractItemModel &rootNavigator);

} // namespace corvella
