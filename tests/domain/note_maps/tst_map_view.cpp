// The viewport arithmetic both map screens share: zoom limits, fitting, visibility and bounds.
#include "domain/note_maps/map_view.h"

#include <QTest>

#include <cmath>
#include <limits>

using namespace corvella;

Q_DECLARE_METATYPE(MapView)
Q_DECLARE_METATYPE(MapInsets)

class TestMapView : public QObject
{
    Q_OBJECT

private slots:
    void zoomAroundRespectsTheLimits_data();
    void zoomAroundRespectsTheLimits();
    void zoomAroundKeepsTheWorldPointUnderTheFocus_data();
    void zoomAroundKeepsTheWorldPointUnderTheFocus();
    void visibleWorldIsWhatTheScreenShows();
    void fitRectCentresInTheFreeArea_data();
    void fitRectCentresInTheFreeArea();
    void rectVisible_data();
    void rectVisible();
    void boundsOf();
};

void TestMapView::zoomAroundRespectsTheLimits_data()
{
    QTest::addColumn<double>("scale");
    QTest::addColumn<double>("factor");
    QTest::addColumn<double>("expected");
    QTest::addColumn<bool>("unchanged");
    QTest::newRow("in at the top") << 3.0 << 1.25 << 3.0 << true;
    QTest::newRow("out at the bottom") << 0.15 << 0.8 << 0.15 << true;
    QTest::newRow("in up to the top") << 2.9 << 1.25 << 3.0 << false;
    QTest::newRow("out down to the bottom") << 0.16 << 0.8 << 0.15 << false;
    // A fit of a large map may leave the view at 0.05: zooming out must not enlarge it to 0.15.
    QTest::newRow("out below the bottom") << 0.05 << 0.8 << 0.05 << true;
    QTest::newRow("in from below the bottom") << 0.05 << 1.25 << 0.15 << false;
    QTest::newRow("a plain step") << 1.0 << 1.25 << 1.25 << false;
}

void TestMapView::zoomAroundRespectsTheLimits()
{
    QFETCH(double, scale);
    QFETCH(double, factor);
    QFETCH(double, expected);
    QFETCH(bool, unchanged);
    const MapView view(scale, QPointF(40, -20));
    const MapView zoomed = view.zoomAround(QPointF(300, 200), factor);
    QCOMPARE(zoomed.scale(), expected);
    QCOMPARE(zoomed == view, unchanged);
}

void TestMapView::zoomAroundKeepsTheWorldPointUnderTheFocus_data()
{
    QTest::addColumn<double>("scale");
    QTest::addColumn<double>("factor");
    QTest::newRow("in") << 1.0 << 1.25;
    QTest::newRow("out") << 1.0 << 0.8;
    QTest::newRow("clamped at the top") << 2.8 << 1.25;
    QTest::newRow("from below the bottom") << 0.05 << 1.25;
}

void TestMapView::zoomAroundKeepsTheWorldPointUnderTheFocus()
{
    QFETCH(double, scale);
    QFETCH(double, factor);
    const MapView view(scale, QPointF(-130, 75));
    const QPointF focal(412, 233);
    // The world point under the focus before the zoom.
    const QPointF world = (focal - view.offset()) / view.scale();
    const MapView zoomed = view.zoomAround(focal, factor);
    const QPointF after = zoomed.toScreen(world);
    QVERIFY(std::abs(after.x() - focal.x()) < 1e-9);
    QVERIFY(std::abs(after.y() - focal.y()) < 1e-9);
}

void TestMapView::visibleWorldIsWhatTheScreenShows()
{
    const MapView view(2, QPointF(-100, 50));
    QCOMPARE(view.visibleWorld(QSizeF(800, 600)), QRectF(50, -25, 400, 300));
    QCOMPARE(view.pan(QPointF(10, -5)), MapView(2, QPointF(-90, 45)));
    QCOMPARE(view.toScreen(QPointF(50, -25)), QPointF(0, 0));
}

void TestMapView::fitRectCentresInTheFreeArea_data()
{
    QTest::addColumn<QRectF>("world");
    QTest::addColumn<QSizeF>("screen");
    QTest::addColumn<MapInsets>("insets");
    QTest::addColumn<double>("minScale");
    QTest::addColumn<MapView>("expected");
    const MapInsets plain;
    // A point counts as 1 by 1: the scale stops at the maximum, the point sits in the middle of the free area.
    QTest::newRow("a point") << QRectF(10, 20, 0, 0) << QSizeF(432, 676) << plain << 0.05
                             << MapView(1.1, QPointF((400 - 1.1) / 2 + 16 - 11, (524 - 1.1) / 2 + 76 - 22));
    // Narrower than the margins: the free area is 1 by 1, and the scale stops at the minimum.
    QTest::newRow("a tiny screen") << QRectF(0, 0, 1000, 500) << QSizeF(20, 60) << plain << 0.05
                                   << MapView(0.05, QPointF((1 - 50.0) / 2 + 16, (1 - 25.0) / 2 + 76));
    // The side panel takes room on the right: the centre moves left with the free area.
    MapInsets panel;
    panel.right = 16 + 384;
    QTest::newRow("with the panel") << QRectF(-50, 0, 400, 200) << QSizeF(1216, 476) << panel << 0.05
                                    << MapView(1.1, QPointF((800 - 440) / 2.0 + 16 + 55, (324 - 220) / 2.0 + 76));
    QTest::newRow("shrunk to fit") << QRectF(0, 0, 2000, 1000) << QSizeF(1032, 652) << plain << 0.05
                                   << MapView(0.5, QPointF(16, (500 - 500) / 2.0 + 76));
}

void TestMapView::fitRectCentresInTheFreeArea()
{
    QFETCH(QRectF, world);
    QFETCH(QSizeF, screen);
    QFETCH(MapInsets, insets);
    QFETCH(double, minScale);
    QFETCH(MapView, expected);
    const MapView fitted = fitRect(world, screen, insets, minScale);
    QCOMPARE(fitted.scale(), expected.scale());
    QCOMPARE(fitted.offset(), expected.offset());
}

void TestMapView::rectVisible_data()
{
    QTest::addColumn<QRectF>("world");
    QTest::addColumn<bool>("visible");
    // The free area of an 800 × 600 screen with the plain insets: x 16 to 784, y 76 to 524.
    QTest::newRow("on the edges") << QRectF(16, 76, 768, 448) << true;
    QTest::newRow("well inside") << QRectF(100, 100, 50, 50) << true;
    QTest::newRow("a pixel left") << QRectF(15, 100, 50, 50) << false;
    QTest::newRow("a pixel up") << QRectF(100, 75, 50, 50) << false;
    QTest::newRow("a pixel right") << QRectF(735, 100, 50, 50) << false;
    QTest::newRow("a pixel down") << QRectF(100, 475, 50, 50) << false;
    const double nan = std::numeric_limits<double>::quiet_NaN();
    QTest::newRow("NaN") << QRectF(nan, 100, 50, 50) << false;
}

void TestMapView::rectVisible()
{
    QFETCH(QRectF, world);
    QFETCH(bool, visible);
    QCOMPARE(corvella::rectVisible(world, MapView(), QSizeF(800, 600), MapInsets()), visible);
}

void TestMapView::boundsOf()
{
    QVERIFY(!corvella::boundsOf({}).has_value());
    QCOMPARE(corvella::boundsOf({QRectF(10, 20, 30, 40)}, 24), QRectF(-14, -4, 78, 88));
    QCOMPARE(corvella::boundsOf({QRectF(10, 20, 30, 40), QRectF(-5, 50, 10, 100), QRectF(0, 0, 1, 1)}),
             QRectF(-5, 0, 45, 150));
    // A negative pad shrinks the union.
    QCOMPARE(corvella::boundsOf({QRectF(0, 0, 100, 100)}, -10), QRectF(10, 10, 80, 80));
}

QTEST_GUILESS_MAIN(TestMapView)
#include "tst_map_view.moc"
