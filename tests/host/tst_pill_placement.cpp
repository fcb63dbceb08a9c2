/*
 * Checks the arithmetic that turns a kept anchor text into the top left corner of the recording
 * bar. The anchor is the middle of the bar's top edge: showAnchor takes it from the kept text or
 * falls back to the primary screen, and origin then hangs a bar of a given size from it and pushes
 * it inside the screen. Dragging goes the other way, from a rectangle through anchorOf to
 * anchorText. The desktop is passed in as plain rectangles, so no display is needed.
 */
#include "host/shell/pill_placement.h"
#include "optional_text_metatype.h"

#include <QTest>

using namespace corvella;

namespace {

// A laptop screen with a top panel, and a larger screen to its right.
const PillDesktop::Screen laptop{QRect(0, 0, 1440, 900), QRect(0, 27, 1440, 873)};
// The first rectangle is the whole screen, the second the part left free by panels. The whole one
// decides whether a screen holds a point: (0, 0) counts as on the laptop although its free area
// starts at y 27.
const PillDesktop::Screen wide{QRect(1440, 0, 1920, 1080), QRect(1440, 0, 1920, 1080)};

PillDesktop twoScreens()
{
    return PillDesktop{{laptop, wide}, laptop.available};
}

PillDesktop laptopOnly()
{
    return PillDesktop{{laptop}, laptop.available};
}

} // namespace

// QFETCH and addColumn need the type known to the meta-type system. The macro has to stand at
// global scope and before the first use of the type in a column.
Q_DECLARE_METATYPE(PillDesktop)


// Where a new recording bar stands and how it stays inside the screen.
class TestPillPlacement : public QObject
{
    Q_OBJECT

private slots:
    void aNewBarHangsFromItsAnchor_data()
    {
        QTest::addColumn<PillDesktop>("desktop");
        QTest::addColumn<std::optional<QString>>("kept");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QPointF>("anchor");
        QTest::addColumn<QPoint>("origin");
        // The free area is centred on 1440 / 2 = 720 and starts at 27, so the anchor is (720, 27 +
        // 10). A bar 420 wide then starts at 720 - 210 = 510.
        QTest::newRow("nothing kept: top centre of the primary screen, below its panel")
            << twoScreens() << std::optional<QString>() << QSize(420, 44) << QPointF(720, 37) << QPoint(510, 37);
        QTest::newRow("kept on the second screen")
            << twoScreens() << std::optional<QString>("{2400, 500}") << QSize(420, 44) << QPointF(2400, 500)
            << QPoint(2190, 500);
        QTest::newRow("kept on a screen that is gone")
            << laptopOnly() << std::optional<QString>("{2400, 500}") << QSize(420, 44) << QPointF(720, 37)
            << QPoint(510, 37);
        // Text that can't be read becomes the point (0, 0), which the laptop holds, so it is kept
        // as an anchor. The corner would be x -210, y 0 and is pushed to the 8 px side margin and
        // the panel's lower edge.
        QTest::newRow("unreadable: the origin, which the laptop holds")
            << laptopOnly() << std::optional<QString>("somewhere") << QSize(420, 44) << QPointF(0, 0) << QPoint(8, 27);
        QTest::newRow("unreadable, and no screen holds the origin")
            << PillDesktop{{PillDesktop::Screen{QRect(100, 100, 800, 600), QRect(100, 100, 800, 600)}},
                           QRect(100, 100, 800, 600)}
            << std::optional<QString>("{x, y}") << QSize(420, 44) << QPointF(500, 110) << QPoint(290, 110);
        // The right edge is 1440 + 1920 = 3360, so x is 3360 - 8 - 420 = 2932; likewise y is 1080
        // - 8 - 44 = 1028. The margin holds at the sides and bottom, not at the top.
        QTest::newRow("dragged into the bottom-right corner")
            << twoScreens() << std::optional<QString>("{3359, 1079}") << QSize(420, 44) << QPointF(3359, 1079)
            << QPoint(2932, 1028);
        // The left limit is 8 and the right limit 400 - 8 - 420 = -28. They can't both hold, and
        // the right one wins.
        QTest::newRow("a bar wider than its screen keeps its right edge in")
            << PillDesktop{{PillDesktop::Screen{QRect(0, 0, 400, 300), QRect(0, 0, 400, 300)}}, QRect(0, 0, 400, 300)}
            << std::optional<QString>() << QSize(420, 44) << QPointF(200, 10) << QPoint(-28, 10);
        // Vertically the top wins instead: the bottom limit is 40 - 8 - 44 = -12, yet y stays at
        // 0.
        QTest::newRow("a bar taller than its screen keeps its top on it")
            << PillDesktop{{PillDesktop::Screen{QRect(0, 0, 600, 40), QRect(0, 0, 600, 40)}}, QRect(0, 0, 600, 40)}
            << std::optional<QString>() << QSize(420, 44) << QPointF(300, 10) << QPoint(90, 0);
        // With no screens the kept point is dropped and an empty rectangle is used, giving x 0 - 8
        // - 420 = -428 and y 0.
        QTest::newRow("no screen at all")
            << PillDesktop{} << std::optional<QString>("{300, 300}") << QSize(420, 44) << QPointF(0, 10)
            << QPoint(-428, 0);
    }

    void aNewBarHangsFromItsAnchor()
    {
        QFETCH(PillDesktop, desktop);
        QFETCH(std::optional<QString>, kept);
        QFETCH(QSize, size);
        QFETCH(QPointF, anchor);
        QFETCH(QPoint, origin);
        const QPointF shown = pill_placement::showAnchor(desktop, kept);
        QCOMPARE(shown, anchor);
        QCOMPARE(pill_placement::origin(desktop, shown, size), origin);
    }

    void aGrowingBarStaysCentredUnderItsAnchor_data()
    {
        QTest::addColumn<int>("before");
        QTest::addColumn<int>("after");
        QTest::newRow("59:59 to 1:00:00") << 300 << 324;
        QTest::newRow("recording to saving") << 420 << 160;
    }

    void aGrowingBarStaysCentredUnderItsAnchor()
    {
        QFETCH(int, before);
        QFETCH(int, after);
        const QPointF anchor(2400, 500);
        // The anchor is far from every edge, so no pushing disturbs the centring: width 300 starts
        // at 2250 and width 324 at 2238, both centred on 2400.
        for (const int width : {before, after}) {
            const QPoint origin = pill_placement::origin(twoScreens(), anchor, QSize(width, 44));
            QCOMPARE(origin.x() + width / 2.0, anchor.x());
            QCOMPARE(origin.y(), 500);
        }
    }

    void theKeptTextIsReadAsWritten_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QPointF>("point");
        QTest::newRow("whole numbers") << "{2400, 500}" << QPointF(2400, 500);
        QTest::newRow("fractions and signs") << "{-12.5, 20.25}" << QPointF(-12.5, 20.25);
        QTest::newRow("no spaces") << "{3,4}" << QPointF(3, 4);
        QTest::newRow("exponent") << "{ 1e3 , 2 }" << QPointF(1000, 2);
        // From here on, text that can't be read gives (0, 0) and no error, so a caller can't tell
        // it from a kept "{0, 0}".
        QTest::newRow("empty") << "" << QPointF();
        QTest::newRow("one number") << "{5}" << QPointF();
        QTest::newRow("no braces") << "5, 6" << QPointF();
        QTest::newRow("words") << "{left, top}" << QPointF();
    }

    void theKeptTextIsReadAsWritten()
    {
        QFETCH(QString, text);
        QFETCH(QPointF, point);
        QCOMPARE(pill_placement::parseAnchor(text), point);
    }

    void aDraggedBarKeepsItsTopCentre()
    {
        // An odd width puts the middle on a half pixel: 1000 + 421 / 2 = 1210.5. The text has to
        // carry that fraction, or the bar would drift when its place is read back.
        const QPointF anchor = pill_placement::anchorOf(QRect(1000, 640, 421, 44));
        QCOMPARE(anchor, QPointF(1210.5, 640));
        QCOMPARE(pill_placement::anchorText(anchor), QStringLiteral("{1210.5, 640}"));
        QCOMPARE(pill_placement::parseAnchor(pill_placement::anchorText(anchor)), anchor);
    }
};

QTEST_GUILESS_MAIN(TestPillPlacement)
#include "tst_pill_placement.moc"
