#include "features/notes/player/note_player_dock_height.h"
#include "features/notes/player_bar/dock_size_reporter.h"

#include <QSignalSpy>
#include <QTest>

using namespace corvella;

// The dock's size feeds the page below it, which lays the dock out again: only real changes may travel.
class TestDockSizeReporter : public QObject
{
    Q_OBJECT

private slots:
    void aSteadyDockStopsReporting()
    {
        DockSizeReporter reporter;
        QVERIFY(reporter.laidOut(QSizeF(400, 96)));
        QVERIFY(!reporter.laidOut(QSizeF(400, 96)));
        QVERIFY(!reporter.laidOut(QSizeF(400, 96)));
        // A new width is a new size, even at the same height.
        QVERIFY(reporter.laidOut(QSizeF(380, 96)));
        QVERIFY(!reporter.laidOut(QSizeF(380, 96)));
    }

    void storedHeights_data()
    {
        QTest::addColumn<double>("next");
        QTest::addColumn<double>("stored");
        QTest::newRow("+0.4 px keeps") << 96.4 << 96.0;
        QTest::newRow("-0.5 px keeps") << 95.5 << 96.0;
        QTest::newRow("+0.6 px replaces") << 96.6 << 96.6;
        QTest::newRow("-20 px replaces") << 76.0 << 76.0;
    }
    void storedHeights()
    {
        QFETCH(double, next);
        QFETCH(double, stored);
        // GIVEN a dock reported at 96 px
        DockSizeReporter reporter;
        NotePlayerDockHeight height;
        QSignalSpy changes(&height, &NotePlayerDockHeight::changed);
        for (QSizeF size : {QSizeF(400, 96), QSizeF(400, 96), QSizeF(400, next), QSizeF(400, next)}) {
            // WHEN it lays out, settling at the next height
            if (reporter.laidOut(size))
                height.report(size.height());
        }
        // THEN the page keeps the stored height unless the dock moved by more than half a pixel
        QCOMPARE(*height.height(), stored);
        QCOMPARE(changes.count(), stored == 96.0 ? 1 : 2);
    }
};

QTEST_GUILESS_MAIN(TestDockSizeReporter)
#include "tst_dock_size_reporter.moc"
