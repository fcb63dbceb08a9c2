/*
 * Checks where the overlay goes from arguments alone, with made-up screens, so no real display is
 * needed. Each row of place_data() pairs a caret, or none, with the screens, the pointer and the
 * primary screen's index, and place() compares the resulting frame. The rows fix the arithmetic
 * and the choice of screen: the one holding the caret, without a caret the pointer's, and failing
 * that the primary one.
 */
#include "host/dictation/dictation_overlay_placement.h"

#include <QTest>

using namespace corvella;

namespace {

using OverlayScreen = DictationOverlayPlacement::Screen;
using OverlayScreens = QList<OverlayScreen>;

// A 1920×1080 screen with a panel along its bottom, and a second one to its right with a taller panel.
const OverlayScreen kLeftScreen{QRect(0, 0, 1920, 1080), QRect(0, 0, 1920, 1040)};
const OverlayScreen kRightScreen{QRect(1920, 0, 1280, 1024), QRect(1920, 0, 1280, 1000)};

} // namespace

// addColumn() and QFETCH carry values by meta-type, so these types must be declared; the macro
// specialises a Qt template and has to stand outside any namespace.
Q_DECLARE_METATYPE(corvella::DictationOverlayPlacement::Screen)
Q_DECLARE_METATYPE(std::optional<QRect>)
Q_DECLARE_METATYPE(std::optional<qsizetype>)

// Where the dictation overlay goes on the screens there are.
class TestDictationOverlayPlacement : public QObject
{
    Q_OBJECT

private slots:
    void place_data()
    {
        QTest::addColumn<std::optional<QRect>>("anchor");
        QTest::addColumn<bool>("card");
        QTest::addColumn<OverlayScreens>("screens");
        QTest::addColumn<QPoint>("pointer");
        QTest::addColumn<std::optional<qsizetype>>("primary");
        QTest::addColumn<std::optional<QRect>>("frame");
        const OverlayScreens both{kLeftScreen, kRightScreen};
        const std::optional<qsizetype> first = 0;
        const QPoint nowhere(-5000, -5000);
        // The 720×64 pill is centred on the caret, 900 + 1 - 360 = 541, and ends 4 above it: 500 -
        // 4 - 64 = 432.
        QTest::newRow("caret mid-screen: just above it")
            << std::optional(QRect(900, 500, 2, 20)) << false << both << nowhere << first << std::optional(QRect(541, 432, 720, 64));
        // Above would start at 60 - 4 - 64 = -8, past the available top of 32, so the pill goes
        // below: 60 + 20 + 4 = 84.
        QTest::newRow("caret near the top: just below it")
            << std::optional(QRect(900, 60, 2, 20)) << false << OverlayScreens{{QRect(0, 0, 1920, 1080), QRect(0, 32, 1920, 1048)}}
            << nowhere << first << std::optional(QRect(541, 84, 720, 64));
        // 68 - 4 - 64 = 0 just touches the top, which still counts as room.
        QTest::newRow("exactly room above") << std::optional(QRect(900, 68, 2, 20)) << false << both << nowhere << first
                                            << std::optional(QRect(541, 0, 720, 64));
        QTest::newRow("caret near the left edge") << std::optional(QRect(10, 500, 2, 20)) << false << both << nowhere << first
                                                  << std::optional(QRect(0, 432, 720, 64));
        QTest::newRow("caret near the right edge") << std::optional(QRect(1910, 500, 2, 20)) << false << both << nowhere << first
                                                   << std::optional(QRect(1200, 432, 720, 64));
        // Centring gives 301 - 360 = -59. The right edge wins over the left one: 600 - 720 = -120.
        QTest::newRow("screen narrower than the pill: right edges line up")
            << std::optional(QRect(300, 400, 2, 20)) << false << OverlayScreens{{QRect(0, 0, 600, 800), QRect(0, 0, 600, 800)}}
            << nowhere << first << std::optional(QRect(-120, 332, 720, 64));
        // The pointer is on the first screen, so this also shows that the caret's screen takes
        // precedence.
        QTest::newRow("caret on the second screen") << std::optional(QRect(2500, 500, 2, 20)) << false << both << QPoint(10, 10)
                                                    << first << std::optional(QRect(2141, 432, 720, 64));
        // With no room on either side the pill still goes below, at 20 + 170 + 4 = 194, though it
        // then runs past the screen's 200.
        QTest::newRow("caret taller than the room above and below")
            << std::optional(QRect(400, 20, 2, 170)) << false << OverlayScreens{{QRect(0, 0, 800, 200), QRect(0, 0, 800, 200)}}
            << nowhere << first << std::optional(QRect(41, 194, 720, 64));
        // Centred in the available area, 1920 + (1280 - 720) / 2 = 2200, and 28 above its bottom,
        // 1000 - 28 - 64 = 908.
        QTest::newRow("no caret: centred low on the pointer's screen")
            << std::optional<QRect>() << false << both << QPoint(2500, 300) << first << std::optional(QRect(2200, 908, 720, 64));
        QTest::newRow("the card: centred low on the pointer's screen")
            << std::optional<QRect>() << true << both << QPoint(100, 100) << first << std::optional(QRect(750, 822, 420, 190));
        QTest::newRow("pointer on no screen: the primary one")
            << std::optional<QRect>() << false << both << nowhere << std::optional<qsizetype>(1)
            << std::optional(QRect(2200, 908, 720, 64));
        QTest::newRow("caret on no screen: the primary one, still at the caret")
            << std::optional(QRect(-3000, 500, 2, 20)) << false << both << QPoint(10, 10) << first
            << std::optional(QRect(0, 432, 720, 64));
        QTest::newRow("no screen: nothing shown") << std::optional(QRect(900, 500, 2, 20)) << false << OverlayScreens{}
                                                  << QPoint(10, 10) << std::optional<qsizetype>() << std::optional<QRect>();
        // Having screens is not enough: without a caret, a pointer hit or a primary index, the
        // result is empty.
        QTest::newRow("no screen holds the pointer and none is primary")
            << std::optional<QRect>() << false << both << nowhere << std::optional<qsizetype>() << std::optional<QRect>();
    }

    void place()
    {
        QFETCH(std::optional<QRect>, anchor);
        QFETCH(bool, card);
        QFETCH(OverlayScreens, screens);
        QFETCH(QPoint, pointer);
        QFETCH(std::optional<qsizetype>, primary);
        QFETCH(std::optional<QRect>, frame);
        QCOMPARE(DictationOverlayPlacement::place(anchor, card, screens, pointer, primary), frame);
    }
};

QTEST_GUILESS_MAIN(TestDictationOverlayPlacement)
#include "tst_dictation_overlay_placement.moc"
