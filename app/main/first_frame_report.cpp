#include "main/first_frame_report.h"

#include <QAbstractItemModel>
#include <QCoreApplication>
#include <QPersistentModelIndex>
#include <QQuickWindow>

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <memory>

namespace corvella {

namespace {

// The most memory the process has held so far, in KiB.
long long peakResidentKiB()
{
    rusage usage{};
    if (getrusage(RUSAGE_SELF, &usage) != 0)
        return 0;
#ifdef __APPLE__
    return usage.ru_maxrss / 1024; // bytes there
#else
    return usage.ru_maxrss;
#endif
}

} // namespace

bool firstFrameReportRequested()
{
    return qgetenv(kFirstFrameReportVariable) == "1";
}

void FirstFrameReport::printAndQuit(const QByteArray &line)
{
    std::fwrite(line.constData(), 1, size_t(line.size()), stdout);
    std::fflush(stdout);
    QMetaObject::invokeMethod(QCoreApplication::instance(), [] { QCoreApplication::exit(0); }, Qt::QueuedConnection);
}

FirstFrameReport::FirstFrameReport(QQuickWindow &window, Finish finish)
    : QObject(&window)
    , m_finish(std::move(finish))
{
    m_clock.start();
    // Direct: with the threaded render loop these come from the render thread, while the window's thread is
    // held during synchronisation, so a frame synchronised after the decision is sure to show the next screen.
    connect(&window, &QQuickWindow::beforeSynchronizing, this, &FirstFrameReport::frameSynchronizing,
            Qt::DirectConnection);
    connect(&window, &QQuickWindow::frameSwapped, this, &FirstFrameReport::framePresented, Qt::DirectConnection);
}

void FirstFrameReport::splashDecided()
{
    double expected = -1;
    m_decidedMs.compare_exchange_strong(expected, elapsedMs());
}

void FirstFrameReport::pagesShown()
{
    m_pagesShown = true;
}

void FirstFrameReport::frameSynchronizing()
{
    if (m_pagesShown.load())
        m_pagesSynchronised = true;
    if (m_decidedMs.load() >= 0)
        m_nextScreenSynchronised = true;
}

void FirstFrameReport::framePresented()
{
    const double now = elapsedMs();
    double expected = -1;
    m_firstFrameMs.compare_exchange_strong(expected, now);
    if (m_pagesSynchronised.load()) {
        expected = -1;
        m_pagesFrameMs.compare_exchange_strong(expected, now);
    }
    if (!m_nextScreenSynchronised.load() || m_reported.exchange(true))
        return;
    const double splashWait = std::max(0.0, m_decidedMs.load() - m_firstFrameMs.load());
    // Pages never reported made were drawn with the window's first frame.
    const double pages = m_pagesFrameMs.load() >= 0 ? m_pagesFrameMs.load() - m_firstFrameMs.load() : 0.0;
    m_finish("corvella-first-frame splash_wait_ms=" + QByteArray::number(splashWait, 'f', 3)
             + " peak_rss_kib=" + QByteArray::number(peakResidentKiB())
             + " pages_ms=" + QByteArray::number(pages, 'f', 3) + '\n');
}

void reportDecisionWhenNavigatorChanges(FirstFrameReport &report, const QAbstractItemModel &rootNavigator)
{
    // Pages built ahead beneath the splash change the rows below it, which is no decision.
    const auto splash = std::make_shared<QPersistentModelIndex>(rootNavigator.index(rootNavigator.rowCount() - 1, 0));
    const auto decided = [&report] { report.splashDecided(); };
    QObject::connect(&rootNavigator, &QAbstractItemModel::rowsAboutToBeRemoved, &report,
                     [splash, decided](const QModelIndex &, int first, int last) {
        if (!splash->isValid() || (splash->row() >= first && splash->row() <= last))
            decided();
    });
    QObject::connect(&rootNavigator, &QAbstractItemModel::rowsAboutToBeInserted, &report,
                     [splash, decided](const QModelIndex &, int first, int) {
        if (!splash->isValid() || first > splash->row())
            decided();
    });
    QObject::connect(&rootNavigator, &QAbstractItemModel::modelAboutToBeReset, &report, decided);
}

} // namespace corvella
