/*
 * Checks static helpers for the opening page and the double-tap zoom, then one state object that
 * holds a transform for each page. Whether a tap closes the viewer follows from the current page's
 * zoom.
 */
#include "core/network_images/media_lightbox_state.h"

#include <QTest>

using namespace corvella;

// The viewer's rules apart from its view: where it opens, and what a double tap does to a page's transform.
class TestMediaLightboxState : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void clampsTheIndex_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("page");
        QTest::newRow("within") << 2 << 4 << 2;
        QTest::newRow("past the end") << 7 << 4 << 3;
        QTest::newRow("negative") << -1 << 4 << 0;
        // With no images the last index would be -1, but the result is still 0, so it is not proof
        // that a page exists.
        QTest::newRow("no images") << 3 << 0 << 0;
    }
    void clampsTheIndex()
    {
        QFETCH(int, index);
        QFETCH(int, count);
        QFETCH(int, page);
        QCOMPARE(MediaLightboxState::clampIndex(index, count), page);
    }

    void doubleTapKeepsTheTappedPointStill_data()
    {
        QTest::addColumn<QPointF>("tap");
        QTest::newRow("top left") << QPointF(0, 0);
        QTest::newRow("centre") << QPointF(400, 300);
        QTest::newRow("off centre") << QPointF(123.5, 510);
    }
    void doubleTapKeepsTheTappedPointStill()
    {
        QFETCH(QPointF, tap);
        const LightboxTransform zoomed = MediaLightboxState::toggledZoom({}, tap.x(), tap.y());
        QCOMPARE(zoomed.scale, 2.5);
        // A point p lands at scale * p + offset, so keeping it still needs an offset of -1.5 * p.
        // A tap at (400, 300) gives (-600, -450), and 2.5 * 400 - 600 is 400 again.
        QCOMPARE(zoomed.scale * tap.x() + zoomed.x, tap.x());
        QCOMPARE(zoomed.scale * tap.y() + zoomed.y, tap.y());
        // Zooming out ignores where the second tap lands and drops the offset too.
        QVERIFY(MediaLightboxState::toggledZoom(zoomed, 10, 10).isIdentity());
    }

    void zoomIsKeptWithinItsBoundsAndPerPage()
    {
        MediaLightboxState state;
        state.setUrls({QStringLiteral("https://a.example/1.png"), QStringLiteral("https://a.example/2.png")});
        // A scale of 9 is cut to the upper bound, 5.
        state.setPageTransform(0, 9, -10, -10);
        QCOMPARE(state.pageTransform(0).value("scale").toDouble(), 5.0);
        QVERIFY(state.zoomed());
        QVERIFY(!state.tapCloses());

        // Zoom belongs to the page: page 1 reads as scale 1 although nothing was set for it, and
        // page 0 keeps its 5 meanwhile.
        state.setCurrentIndex(1);
        QVERIFY(!state.zoomed());
        QVERIFY(state.tapCloses());
        QCOMPARE(state.pageTransform(1).value("scale").toDouble(), 1.0);
        QCOMPARE(state.pageTransform(0).value("scale").toDouble(), 5.0);

        // Pinched back to 1, the page is the identity again and a tap closes.
        state.setCurrentIndex(0);
        // Below the lower bound the offsets are dropped as well: -10 becomes 0, since a page at
        // its normal size must not sit shifted.
        state.setPageTransform(0, 0.5, -10, -10);
        QVERIFY(!state.zoomed());
        QCOMPARE(state.pageTransform(0).value("x").toDouble(), 0.0);
    }
};

QTEST_GUILESS_MAIN(TestMediaLightboxState)
#include "tst_media_lightbox_state.moc"
