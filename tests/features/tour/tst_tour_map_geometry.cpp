// The map story's still mind map: where its nodes sit and how its branches curve, by the card's width.
#include "features/tour/tour_map_geometry.h"

#include <QtTest>

using namespace corvella;

class TourMapGeometryTest : public QObject
{
    Q_OBJECT

private slots:
    void nodesHangFromTheCentreLine_data()
    {
        QTest::addColumn<double>("width");
        QTest::newRow("narrow card") << 300.0;
        QTest::newRow("phone-wide card") << 358.0;
        QTest::newRow("wide card") << 440.0;
        // Half of 411.5 is 205.75, so this row would catch positions rounded to whole pixels.
        QTest::newRow("odd width") << 411.5;
    }
    void nodesHangFromTheCentreLine()
    {
        QFETCH(double, width);
        // Only x depends on the width, as an offset from the middle; every y is fixed. At width
        // 300 the first branch sits at 150 - 92 = 58.
        const double mid = width / 2;
        const TourMapGeometry map = tourMapGeometry(width);

        QCOMPARE(map.centre, QPointF(mid, 154));
        // Checked first, because the lines below index three branches.
        QCOMPARE(map.branches.size(), 3);
        QCOMPARE(map.branches[0].point, QPointF(mid - 92, 80));
        QCOMPARE(map.branches[1].point, QPointF(mid + 92, 80));
        QCOMPARE(map.branches[2].point, QPointF(mid, 232));
        QCOMPARE(map.branches[0].leaves, (QList<QPointF>{{mid - 126, 40}, {mid - 52, 40}}));
        QCOMPARE(map.branches[1].leaves, (QList<QPointF>{{mid + 52, 40}, {mid + 126, 40}}));
        QCOMPARE(map.branches[2].leaves, (QList<QPointF>{{mid - 86, 272}, {mid + 86, 272}}));
    }

    void curvesBendAtMidHeight_data()
    {
        QTest::addColumn<double>("width");
        QTest::addColumn<int>("branch");
        QTest::addColumn<QPointF>("control1");
        QTest::addColumn<QPointF>("control2");
        // Both control points lie halfway in height between centre and branch: (154 + 80) / 2 =
        // 117. The first keeps the centre's x, the second takes the branch's.
        QTest::newRow("to-do, 300") << 300.0 << 0 << QPointF(150, 117) << QPointF(58, 117);
        QTest::newRow("suppliers, 300") << 300.0 << 1 << QPointF(150, 117) << QPointF(242, 117);
        // This branch hangs straight below the centre, so both points coincide, at (154 + 232) / 2
        // = 193.
        QTest::newRow("prices, 300") << 300.0 << 2 << QPointF(150, 193) << QPointF(150, 193);
        QTest::newRow("to-do, 440") << 440.0 << 0 << QPointF(220, 117) << QPointF(128, 117);
        QTest::newRow("suppliers, 440") << 440.0 << 1 << QPointF(220, 117) << QPointF(312, 117);
    }
    void curvesBendAtMidHeight()
    {
        QFETCH(double, width);
        QFETCH(int, branch);
        QFETCH(QPointF, control1);
        QFETCH(QPointF, control2);
        // Copied by value, because the geometry it comes from is a temporary that ends with this
        // line.
        const TourMapBranch drawn = tourMapGeometry(width).branches.at(branch);
        QCOMPARE(drawn.control1, control1);
        QCOMPARE(drawn.control2, control2);
    }
};

QTEST_MAIN(TourMapGeometryTest)
#include "tst_tour_map_geometry.moc"
