// The links of the map of all notes drawn by the software scene graph, as on a machine without a GPU: a link
// between two cards leaves its colour on the screen, the accent where both ends are in focus.
#include "features/notes/map/qml/constellation_links_item.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QSGRendererInterface>
#include <QTest>

#include <memory>

using namespace corvella;

namespace {

const QColor kLinkLine(40, 60, 200);
const QColor kLinkAccent(220, 40, 40);

// The most saturated pixel of a row between x0 and x1: a link's colour over the white ground.
QColor strongestBetween(const QImage &image, int y, int x0, int x1)
{
    QColor best = Qt::white;
    for (int x = x0; x <= x1; ++x) {
        const QColor pixel = image.pixelColor(x, y);
        if (pixel.hsvSaturation() > best.hsvSaturation())
            best = pixel;
    }
    return best;
}

QVariantMap linkBetween(const QString &a, const QString &b, double y)
{
    return {{QStringLiteral("x1"), 40.0}, {QStringLiteral("y1"), y}, {QStringLiteral("x2"), 260.0},
        {QStringLiteral("y2"), y}, {QStringLiteral("strength"), 1.0}, {QStringLiteral("a"), a},
        {QStringLiteral("b"), b}};
}

} // namespace

class TestConstellationLinksItem : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void linksAreDrawnWithoutAGpu_data();
    void linksAreDrawnWithoutAGpu();
};

void TestConstellationLinksItem::initTestCase()
{
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
}

void TestConstellationLinksItem::linksAreDrawnWithoutAGpu_data()
{
    QTest::addColumn<QStringList>("focus");
    QTest::addColumn<QColor>("expected");
    QTest::newRow("no focus") << QStringList() << kLinkLine;
    QTest::newRow("both ends in focus") << QStringList{QStringLiteral("a"), QStringLiteral("b")} << kLinkAccent;
    QTest::newRow("one end in focus") << QStringList{QStringLiteral("a")} << kLinkLine;
}

void TestConstellationLinksItem::linksAreDrawnWithoutAGpu()
{
    QFETCH(QStringList, focus);
    QFETCH(QColor, expected);
    QQuickWindow window;
    window.setColor(Qt::white);
    window.resize(300, 200);
    // Two cards at the ends of the link, as the map lays them out; the link runs between them.
    for (const double x : {0.0, 260.0}) {
        auto *card = new QQuickItem(window.contentItem());
        card->setPosition(QPointF(x, 80));
        card->setSize(QSizeF(40, 40));
    }
    auto *links = new ConstellationLinksItem(window.contentItem());
    links->setSize(QSizeF(300, 200));
    links->setLineColor(kLinkLine);
    links->setAccentColor(kLinkAccent);
    links->setLinks({linkBetween(QStringLiteral("a"), QStringLiteral("b"), 100)});
    links->setFocusSet(focus);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(window.rendererInterface()->graphicsApi(), QSGRendererInterface::Software);

    const QImage image = window.grabWindow();
    QCOMPARE(strongestBetween(image, 60, 60, 240), QColor(Qt::white));
    const QColor drawn = strongestBetween(image, 100, 60, 240);
    QVERIFY2(drawn != QColor(Qt::white), "no link pixels between the two cards");
    // The link's hue, whatever opacity its state gives it over the white ground.
    QVERIFY2(qAbs(drawn.hsvHue() - expected.hsvHue()) <= 6,
        qPrintable(QStringLiteral("hue %1, expected %2").arg(drawn.hsvHue()).arg(expected.hsvHue())));
}

QTEST_MAIN(TestConstellationLinksItem)
#include "tst_constellation_links_item.moc"
