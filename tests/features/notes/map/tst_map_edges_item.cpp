// The mind map's links drawn by the software scene graph, as on a machine without a GPU: every link that
// crosses what is shown leaves its colour there, wherever its ends lie and wherever the world has moved, the
// root's links in their width and the leaves' in theirs.
#include "features/notes/map/qml/map_edges_item.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QSGRendererInterface>
#include <QTest>

using namespace corvella;

namespace {

const QColor kLink(40, 60, 200);

QVariantMap edge(QPointF from, QPointF to, bool root)
{
    return {{QStringLiteral("x1"), from.x()}, {QStringLiteral("y1"), from.y()}, {QStringLiteral("x2"), to.x()},
        {QStringLiteral("y2"), to.y()}, {QStringLiteral("root"), root}};
}

// The rows of a column that the link's colour reached (any pixel off the white ground).
int paintedRows(const QImage &image, int x, int y0, int y1)
{
    int rows = 0;
    for (int y = y0; y <= y1; ++y) {
        if (image.pixelColor(x, y) != QColor(Qt::white))
            ++rows;
    }
    return rows;
}

} // namespace

class TestMapEdgesItem : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void linksInSightAreDrawn_data();
    void linksInSightAreDrawn();
};

void TestMapEdgesItem::initTestCase()
{
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
}

void TestMapEdgesItem::linksInSightAreDrawn_data()
{
    QTest::addColumn<QPointF>("offset"); // where the world's origin lies in the window
    QTest::addColumn<double>("scale");
    QTest::addColumn<QPointF>("from"); // the link, flat, in world units
    QTest::addColumn<QPointF>("to");
    QTest::addColumn<bool>("root");
    QTest::addColumn<QPoint>("probe"); // a window pixel on the link
    QTest::addColumn<int>("minRows");
    QTest::addColumn<int>("maxRows");
    // Flat links run straight, so the probe's column crosses them once.
    QTest::newRow("leaf link in sight") << QPointF() << 1.0 << QPointF(40, 100) << QPointF(260, 100) << false
                                        << QPoint(150, 100) << 2 << 4;
    QTest::newRow("root link in its width") << QPointF() << 1.0 << QPointF(40, 100) << QPointF(260, 100) << true
                                            << QPoint(150, 100) << 6 << 9;
    QTest::newRow("from far outside") << QPointF() << 1.0 << QPointF(-2000, 60) << QPointF(150, 60) << false
                                      << QPoint(100, 60) << 2 << 4;
    QTest::newRow("world moved away") << QPointF(-3000, -1000) << 1.0 << QPointF(3040, 1140) << QPointF(3260, 1140)
                                      << false << QPoint(150, 140) << 2 << 4;
    QTest::newRow("world zoomed in") << QPointF(-600, -200) << 4.0 << QPointF(160, 70) << QPointF(220, 70) << true
                                     << QPoint(150, 80) << 24 << 30;
}

void TestMapEdgesItem::linksInSightAreDrawn()
{
    QFETCH(QPointF, offset);
    QFETCH(double, scale);
    QFETCH(QPointF, from);
    QFETCH(QPointF, to);
    QFETCH(bool, root);
    QFETCH(QPoint, probe);
    QFETCH(int, minRows);
    QFETCH(int, maxRows);
    QQuickWindow window;
    window.setColor(Qt::white);
    window.resize(300, 200);
    // The world under one pan-and-zoom transform, as the map moves it; other links lie far out of sight.
    auto *world = new QQuickItem(window.contentItem());
    world->setTransformOrigin(QQuickItem::TopLeft);
    world->setPosition(offset);
    world->setScale(scale);
    world->setSize(QSizeF(8000, 8000));
    auto *edges = new MapEdgesItem(world);
    edges->setSize(world->size());
    edges->setColor(kLink);
    edges->setRootWidth(6);
    edges->setLeafWidth(2);
    edges->setEdges({edge(QPointF(7000, 7000), QPointF(7500, 7200), true), edge(from, to, root),
        edge(QPointF(6000, 50), QPointF(6400, 80), false)});
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(window.rendererInterface()->graphicsApi(), QSGRendererInterface::Software);

    const QImage image = window.grabWindow();
    const int rows = paintedRows(image, probe.x(), 0, image.height() - 1);
    QVERIFY2(rows >= minRows && rows <= maxRows,
        qPrintable(QStringLiteral("%1 rows painted, expected %2 to %3").arg(rows).arg(minRows).arg(maxRows)));
    const QColor middle = image.pixelColor(probe);
    QVERIFY2(qAbs(middle.hsvHue() - kLink.hsvHue()) <= 6, qPrintable(middle.name()));
}

QTEST_MAIN(TestMapEdgesItem)
#include "tst_map_edges_item.moc"
