#include "core/side_pages/side_nav_layout.h"
#include "features/recording/dock/dock_height_publisher.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QtTest>

#include <functional>

using namespace corvella;

namespace {

// Frames the test ends itself: work scheduled "after the frame" waits until endFrame.
struct ManualFrames
{
    QList<std::function<void()>> waiting;

    DockHeightPublisher::Schedule schedule()
    {
        return [this](std::function<void()> work) { waiting << std::move(work); };
    }

    void endFrame()
    {
        const QList<std::function<void()>> due = std::exchange(waiting, {});
        for (const std::function<void()> &work : due)
            work();
    }
};

} // namespace

// The dock's height reaches the sidebar's layout state only after the frame, the last height of a frame
// standing, and 0 once the dock is gone.
class TestDockHeightPublisher : public QObject
{
    Q_OBJECT

private slots:
    void heightsArriveAfterTheFrame_data()
    {
        QTest::addColumn<QList<double>>("published");
        QTest::addColumn<double>("after");
        QTest::addColumn<int>("writes");

        QTest::newRow("one height") << QList<double>{112} << 112.0 << 1;
        QTest::newRow("the last of a frame wins") << QList<double>{60, 180, 112} << 112.0 << 1;
        QTest::newRow("growing, then gone") << QList<double>{60, 0} << 0.0 << 0;
    }

    void heightsArriveAfterTheFrame()
    {
        QFETCH(QList<double>, published);
        QFETCH(double, after);
        QFETCH(int, writes);
        SideNavLayout layout(nullptr);
        ManualFrames frames;
        DockHeightPublisher publisher(&layout, frames.schedule());
        QSignalSpy changes(&layout, &SideNavLayout::dockHeightChanged);

        for (double height : published)
            publisher.publish(height);
        // Nothing is written while the frame is still being laid out.
        QCOMPARE(layout.dockHeight(), 0.0);
        QCOMPARE(frames.waiting.size(), 1);

        frames.endFrame();
        QCOMPARE(layout.dockHeight(), after);
        QCOMPARE(changes.size(), writes);
    }

    void aHeightPublishedBeforeTheTargetWentAwayIsDropped()
    {
        auto layout = std::make_unique<SideNavLayout>(nullptr);
        ManualFrames frames;
        DockHeightPublisher publisher(layout.get(), frames.schedule());
        publisher.publish(60);
        layout.reset();
        frames.endFrame();
    }

    void reporterPublishesItsHeightAndZeroWhenItGoes_data()
    {
        QTest::addColumn<QString>("end");
        QTest::newRow("removed from the window") << u"removed"_qs;
        QTest::newRow("destroyed") << u"destroyed"_qs;
    }

    void reporterPublishesItsHeightAndZeroWhenItGoes()
    {
        QFETCH(QString, end);
        SideNavLayout layout(nullptr);
        QQuickWindow window;
        window.resize(700, 400);

        // GIVEN a reporter in the window, as tall as the dock it measures
        auto *reporter = new DockHeightReporter;
        reporter->setTarget(&layout);
        reporter->setParentItem(window.contentItem());
        reporter->setHeight(112);
        QCOMPARE(layout.dockHeight(), 0.0);
        QTRY_COMPARE(layout.dockHeight(), 112.0);

        // WHEN the dock shrinks, THEN the new height follows after the frame
        reporter->setHeight(60);
        QCOMPARE(layout.dockHeight(), 112.0);
        QTRY_COMPARE(layout.dockHeight(), 60.0);

        // WHEN it leaves the window, THEN 0 is published
        if (end == u"removed"_qs) {
            reporter->setParentItem(nullptr);
            QTRY_COMPARE(layout.dockHeight(), 0.0);
            delete reporter;
        } else {
            delete reporter;
            QTRY_COMPARE(layout.dockHeight(), 0.0);
        }
    }

    void anIdleDockPublishesZero()
    {
        SideNavLayout layout(nullptr);
        layout.setDockHeight(60);
        QQuickWindow window;
        auto *reporter = new DockHeightReporter(window.contentItem());
        reporter->setTarget(&layout);
        QTRY_COMPARE(layout.dockHeight(), 0.0);
    }
};

QTEST_MAIN(TestDockHeightPublisher)
#include "tst_dock_height_publisher.moc"
