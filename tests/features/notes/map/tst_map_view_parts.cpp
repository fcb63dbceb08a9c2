// The pictures that stand in for a map's world while its view moves: a move is the person's and begins with
// them, not with the map's own jumps; it settles after a pause, or at once when the pointer is pressed,
// released or hovers; the parts cover what is in sight and a margin, within the world; they stand in only once
// made, while they cover what is in sight and are not enlarged too far; a change of the world during a move
// leaves them showing, but keeps them from the next move until they are made again.
#include "features/notes/map/qml/map_view_parts.h"

#include <QMouseEvent>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>

using namespace corvella;

namespace {

constexpr QSizeF kScreen(1000, 600);
constexpr QRectF kWorld(0, 0, 8000, 6000);

// Parts planned for a view at rest, each one made as its turn comes.
void makeAll(MapViewParts &parts)
{
    QTRY_VERIFY(parts.nextPart() >= 0);
    for (int guard = 0; guard < 100 && !parts.ready(); ++guard) {
        if (parts.nextPart() >= 0)
            parts.partMade(parts.nextPart());
        QCoreApplication::processEvents();
    }
    QVERIFY(parts.ready());
}

void prepare(MapViewParts &parts, double scale, QPointF offset)
{
    parts.setScreenSize(kScreen);
    parts.setWorldBounds(kWorld);
    parts.setView(scale, offset);
    parts.setActive(true);
}

} // namespace

class TestMapViewParts : public QObject
{
    Q_OBJECT

private slots:
    void onlyThePersonsMovesBeginAMove()
    {
        MapViewParts parts;
        prepare(parts, 0.5, QPointF(-500, -400));
        parts.setView(0.6, QPointF(-300, -200));
        QVERIFY(!parts.moving());
        parts.userMoves();
        parts.setView(0.6, QPointF(-310, -200));
        QVERIFY(parts.moving());
        QTRY_VERIFY_WITH_TIMEOUT(!parts.moving(), MapViewParts::kSettleMs * 4);
    }

    void thePartsCoverTheSightAndAMarginWithinTheWorld()
    {
        MapViewParts parts;
        // In sight: x 1000 to 3000, y 800 to 2000.
        prepare(parts, 0.5, QPointF(-500, -400));
        makeAll(parts);
        QRectF cover;
        for (int i = 0; i < parts.partCount(); ++i)
            cover |= parts.partRect(i);
        QCOMPARE(cover.toRect(), QRect(0, 200, 4000, 2400));
        QCOMPARE(parts.partsScale(), 0.5);
        QCOMPARE(parts.partPixels(0), QSizeF(std::ceil((1000 + 2 / 0.5) * 0.5), std::ceil((600 + 2 / 0.5) * 0.5)));
    }

    void theyStandInWhileTheyCoverWhatIsInSight_data()
    {
        QTest::addColumn<double>("scale");
        QTest::addColumn<QPointF>("offset");
        QTest::addColumn<bool>("shown");
        QTest::newRow("panned a little") << 0.5 << QPointF(-600, -450) << true;
        QTest::newRow("zoomed in about the middle") << 1.0 << QPointF(-1500, -1100) << true;
        QTest::newRow("zoomed out within the margin") << 0.4 << QPointF(-400, -300) << true;
        QTest::newRow("panned past the cover") << 0.5 << QPointF(-1800, -400) << false;
        QTest::newRow("zoomed in too far") << 1.4 << QPointF(-2400, -1800) << false;
        QTest::newRow("zoomed out past the cover") << 0.2 << QPointF(-100, -100) << false;
    }

    void theyStandInWhileTheyCoverWhatIsInSight()
    {
        QFETCH(double, scale);
        QFETCH(QPointF, offset);
        QFETCH(bool, shown);
        MapViewParts parts;
        prepare(parts, 0.5, QPointF(-500, -400));
        makeAll(parts);
        QVERIFY(!parts.shown());
        parts.userMoves();
        parts.setView(scale, offset);
        QCOMPARE(parts.shown(), shown);
        parts.setCovered(true);
        QVERIFY(!parts.shown());
    }

    void partsNotYetMadeDoNotStandIn()
    {
        MapViewParts parts;
        prepare(parts, 0.5, QPointF(-500, -400));
        QTRY_VERIFY(parts.nextPart() >= 0);
        parts.userMoves();
        parts.setView(0.5, QPointF(-510, -400));
        QVERIFY(!parts.shown());
        QCOMPARE(parts.nextPart(), -1);
    }

    void aChangeDuringAMoveKeepsThemUntilTheMoveEnds()
    {
        MapViewParts parts;
        prepare(parts, 0.5, QPointF(-500, -400));
        makeAll(parts);
        parts.userMoves();
        parts.setView(0.5, QPointF(-510, -400));
        QVERIFY(parts.shown());
        parts.markChanged();
        QVERIFY(parts.shown());
        QVERIFY(!parts.ready());
        parts.settle();
        QVERIFY(!parts.shown());
        // The next move before they are made again draws the world itself.
        parts.userMoves();
        parts.setView(0.5, QPointF(-520, -400));
        QVERIFY(!parts.shown());
    }

    void thePointerSettlesAMoveBeforeTheCardsSeeIt_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("buttons");
        QTest::addColumn<bool>("settles");
        QTest::newRow("press") << int(QEvent::MouseButtonPress) << int(Qt::LeftButton) << true;
        QTest::newRow("release") << int(QEvent::MouseButtonRelease) << int(Qt::NoButton) << true;
        QTest::newRow("hover") << int(QEvent::MouseMove) << int(Qt::NoButton) << true;
        QTest::newRow("drag") << int(QEvent::MouseMove) << int(Qt::LeftButton) << false;
    }

    void thePointerSettlesAMoveBeforeTheCardsSeeIt()
    {
        QFETCH(int, type);
        QFETCH(int, buttons);
        QFETCH(bool, settles);
        QQuickWindow window;
        MapViewParts parts;
        // Given its window once made, as the screens' items are.
        parts.setParentItem(window.contentItem());
        prepare(parts, 0.5, QPointF(-500, -400));
        parts.userMoves();
        parts.setView(0.5, QPointF(-510, -400));
        QVERIFY(parts.moving());
        const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent event(QEvent::Type(type), QPointF(10, 10), QPointF(10, 10), button,
            Qt::MouseButtons(buttons), Qt::NoModifier);
        QCoreApplication::sendEvent(&window, &event);
        QCOMPARE(parts.moving(), !settles);
    }
};

QTEST_MAIN(TestMapViewParts)
#include "tst_map_view_parts.moc"
