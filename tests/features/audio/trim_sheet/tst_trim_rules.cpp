// The trim sheet's pure rules: handle clamps, the range it opens with, when it counts as changed, where the
// preview starts, how times read, pixels and milliseconds, the gesture hit rules and the waveform's layout.
#include "features/audio/trim_sheet/trim_rules.h"
#include "features/audio/trim_sheet/trim_waveform_geometry.h"
#include "optional_value_metatypes.h"

#include <QTest>

using namespace corvella;
using namespace corvella::trim_rules;

using OptMs = std::optional<qint64>;

// Checks the arithmetic behind the trim sheet without a store, a player or FFmpeg. Most tests are
// tables: a function ending in _data fills the rows, and Qt runs the test of the same name once
// for a row, fetching the columns by name. The rows sit on both sides of the limits, which are 500
// ms for the shortest range, 300 ms for restarting the preview, 28 px for the reach of a handle
// and 30 px for the top band. Changing one of these limits means changing the rows around it.
class TestTrimRules : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void trimDragClampsEachHandle_data()
    {
        // Column types must match the streamed values exactly, hence the LL suffix on the numbers
        // below: a plain int would not fit a qint64 column.
        QTest::addColumn<qint64>("start");
        QTest::addColumn<qint64>("end");
        QTest::addColumn<qint64>("total");
        QTest::addColumn<bool>("isStart");
        QTest::addColumn<qint64>("value");
        QTest::addColumn<qint64>("newStart");
        QTest::addColumn<qint64>("newEnd");
        // The start may lie from 0 to end − 500 and the end from start + 500 to the total. The
        // handle that isn't dragged keeps its place.
        QTest::newRow("start moves freely") << 0LL << 65000LL << 65000LL << true << 2000LL << 2000LL << 65000LL;
        QTest::newRow("start below zero") << 3000LL << 65000LL << 65000LL << true << -400LL << 0LL << 65000LL;
        QTest::newRow("start stops 500 ms before the end")
            << 0LL << 10000LL << 65000LL << true << 9800LL << 9500LL << 10000LL;
        QTest::newRow("start past the end") << 0LL << 10000LL << 65000LL << true << 70000LL << 9500LL << 10000LL;
        QTest::newRow("end moves freely") << 0LL << 65000LL << 65000LL << false << 60000LL << 0LL << 60000LL;
        QTest::newRow("end past the total") << 0LL << 60000LL << 65000LL << false << 99000LL << 0LL << 65000LL;
        QTest::newRow("end stops 500 ms after the start")
            << 2000LL << 65000LL << 65000LL << false << 2100LL << 2000LL << 2500LL;
        QTest::newRow("end before zero") << 2000LL << 65000LL << 65000LL << false << -5LL << 2000LL << 2500LL;
        // At exactly 500 ms the allowed span shrinks to one point, for the start 500 − 500 = 0, so
        // neither handle can move.
        QTest::newRow("exactly 500 ms long, start") << 0LL << 500LL << 500LL << true << 300LL << 0LL << 500LL;
        QTest::newRow("exactly 500 ms long, end") << 0LL << 500LL << 500LL << false << 100LL << 0LL << 500LL;
        // Below 500 ms the limits would cross, with the start at most 400 − 500 = −100. The whole
        // recording is returned instead.
        QTest::newRow("shorter than 500 ms, start") << 0LL << 400LL << 400LL << true << 200LL << 0LL << 400LL;
        QTest::newRow("shorter than 500 ms, end") << 0LL << 400LL << 400LL << false << 100LL << 0LL << 400LL;
        QTest::newRow("empty recording") << 0LL << 0LL << 0LL << false << 100LL << 0LL << 0LL;
    }
    void trimDragClampsEachHandle()
    {
        QFETCH(qint64, start);
        QFETCH(qint64, end);
        QFETCH(qint64, total);
        QFETCH(bool, isStart);
        QFETCH(qint64, value);
        QFETCH(qint64, newStart);
        QFETCH(qint64, newEnd);
        const TrimRange range = trimDrag(start, end, total, isStart, value);
        QCOMPARE(range.startMs, newStart);
        QCOMPARE(range.endMs, newEnd);
        // Holds for the too short and the empty recording as well, where start and end may be
        // equal but not swapped.
        QVERIFY(range.startMs <= range.endMs);
    }

    void openingRange_data()
    {
        QTest::addColumn<qint64>("total");
        QTest::addColumn<OptMs>("savedStart");
        QTest::addColumn<OptMs>("savedEnd");
        QTest::addColumn<qint64>("start");
        QTest::addColumn<qint64>("end");
        QTest::newRow("no saved range") << 65400LL << OptMs() << OptMs() << 0LL << 65400LL;
        QTest::newRow("saved range") << 65400LL << OptMs(2000) << OptMs(60000) << 2000LL << 60000LL;
        // The saved end is cut to the file's 30,000 ms, and the saved start still fits.
        QTest::newRow("saved end past a shorter file") << 30000LL << OptMs(2000) << OptMs(60000) << 2000LL << 30000LL;
        // The end stands and the start gives way: 30,000 − 500 = 29,500.
        QTest::newRow("saved start too close to the end")
            << 30000LL << OptMs(29900) << OptMs(30000) << 29500LL << 30000LL;
        // A saved range is dropped when the file is too short to trim, and the sheet opens on all
        // 300 ms.
        QTest::newRow("shorter than 500 ms") << 300LL << OptMs(100) << OptMs(250) << 0LL << 300LL;
    }
    void openingRange()
    {
        QFETCH(qint64, total);
        QFETCH(OptMs, savedStart);
        QFETCH(OptMs, savedEnd);
        QFETCH(qint64, start);
        QFETCH(qint64, end);
        // The namespace is needed because this test function has the same name and hides the rule.
        // The extra parentheses keep the comma in the braces from splitting the macro's arguments.
        QCOMPARE(trim_rules::openingRange(total, savedStart, savedEnd), (TrimRange{start, end}));
    }

    void dirtyComparesWithTheStoredRange_data()
    {
        QTest::addColumn<qint64>("start");
        QTest::addColumn<qint64>("end");
        QTest::addColumn<OptMs>("savedStart");
        QTest::addColumn<OptMs>("savedEnd");
        QTest::addColumn<bool>("dirty");
        // Without a saved range the comparison is with the whole recording, 0 … 65,000.
        QTest::newRow("untouched, no range") << 0LL << 65000LL << OptMs() << OptMs() << false;
        QTest::newRow("start moved, no range") << 100LL << 65000LL << OptMs() << OptMs() << true;
        QTest::newRow("end moved, no range") << 0LL << 64000LL << OptMs() << OptMs() << true;
        QTest::newRow("untouched saved range") << 2000LL << 60000LL << OptMs(2000) << OptMs(60000) << false;
        // The full length counts as a change when a range was stored. That is why a sheet asks
        // before closing once its trim has been restored to the original.
        QTest::newRow("saved range restored to the whole") << 0LL << 65000LL << OptMs(2000) << OptMs(60000) << true;
    }
    void dirtyComparesWithTheStoredRange()
    {
        QFETCH(qint64, start);
        QFETCH(qint64, end);
        QFETCH(OptMs, savedStart);
        QFETCH(OptMs, savedEnd);
        QFETCH(bool, dirty);
        QCOMPARE(trimDirty({start, end}, 65000, savedStart, savedEnd), dirty);
    }

    void previewStart_data()
    {
        QTest::addColumn<qint64>("playhead");
        QTest::addColumn<qint64>("from");
        QTest::newRow("playhead inside") << 5000LL << 5000LL;
        QTest::newRow("playhead at the start") << 1000LL << 1000LL;
        QTest::newRow("200 ms before the end") << 9800LL << 1000LL;
        // The limit itself restarts: 10,000 − 9700 = 300 ms left goes back to 1000, while 301 ms
        // left plays on from the playhead.
        QTest::newRow("300 ms before the end") << 9700LL << 1000LL;
        QTest::newRow("301 ms before the end") << 9699LL << 9699LL;
        QTest::newRow("before the start") << 500LL << 1000LL;
    }
    void previewStart()
    {
        QFETCH(qint64, playhead);
        QFETCH(qint64, from);
        QCOMPARE(previewStartMs(playhead, {1000, 10000}), from);
    }

    void formatTrimTime_data()
    {
        QTest::addColumn<qint64>("ms");
        QTest::addColumn<QString>("text");
        QTest::newRow("5 s") << 5000LL << "0:05";
        // 754 s are 12 × 60 + 34.
        QTest::newRow("12:34") << 754000LL << "12:34";
        QTest::newRow("75 minutes, no hours") << 4500000LL << "75:00";
        QTest::newRow("65.4 s rounds down") << 65400LL << "1:05";
        // The time is rounded to whole seconds before it is split into minutes: 119.6 becomes 120
        // and reads 2:00. Splitting first would give 1:60.
        QTest::newRow("119.6 s rounds up into the minute") << 119600LL << "2:00";
        QTest::newRow("negative") << -3000LL << "0:00";
    }
    void formatTrimTime()
    {
        QFETCH(qint64, ms);
        QFETCH(QString, text);
        QCOMPARE(trim_rules::formatTrimTime(ms), text);
    }

    void pixelsAndMilliseconds_data()
    {
        QTest::addColumn<double>("x");
        QTest::addColumn<double>("width");
        QTest::addColumn<qint64>("total");
        QTest::addColumn<qint64>("ms");
        // 150 / 300 × 65,000 = 32,500. Positions outside the area are held at 0 or at the total,
        // so a drag may leave the waveform.
        QTest::newRow("middle") << 150.0 << 300.0 << 65000LL << 32500LL;
        QTest::newRow("left of the area") << -20.0 << 300.0 << 65000LL << 0LL;
        QTest::newRow("right of the area") << 340.0 << 300.0 << 65000LL << 65000LL;
        // A waveform without a size yet, or a recording without a length, gives 0 instead of a
        // division by zero.
        QTest::newRow("zero width") << 150.0 << 0.0 << 65000LL << 0LL;
        QTest::newRow("zero total") << 150.0 << 300.0 << 0LL << 0LL;
    }
    void pixelsAndMilliseconds()
    {
        QFETCH(double, x);
        QFETCH(double, width);
        QFETCH(qint64, total);
        QFETCH(qint64, ms);
        QCOMPARE(msAtX(x, width, total), ms);
    }

    void xOfMs()
    {
        // The way back from the middle row above: 32,500 / 65,000 × 300 = 150. A zero total or
        // width gives 0 here too.
        QCOMPARE(trim_rules::xOfMs(32500, 65000, 300), 150.0);
        QCOMPARE(trim_rules::xOfMs(32500, 0, 300), 0.0);
        QCOMPARE(trim_rules::xOfMs(32500, 65000, 0), 0.0);
    }

    // Handles at x 40 and 240.
    void gestureHits_data()
    {
        QTest::addColumn<double>("x");
        QTest::addColumn<double>("y");
        QTest::addColumn<bool>("onHandle");
        QTest::addColumn<int>("grabbed"); // 0 none, 1 start, 2 end
        // 68 − 40 = 28 px is still a hit, and one pixel more is a miss.
        QTest::newRow("28 px from the start handle") << 68.0 << 80.0 << true << 1;
        QTest::newRow("29 px from the start handle") << 69.0 << 80.0 << false << 0;
        QTest::newRow("on the end handle") << 245.0 << 80.0 << true << 2;
        // The two rules differ here. A press looks at x alone and counts as on the handle, but a
        // grab also needs y below the top 30 px, so a drag from this point takes no handle.
        QTest::newRow("near a handle but 30 px from the top") << 40.0 << 30.0 << true << 0;
        QTest::newRow("near a handle 31 px from the top") << 40.0 << 31.0 << true << 1;
        QTest::newRow("between the handles") << 140.0 << 80.0 << false << 0;
    }
    void gestureHits()
    {
        QFETCH(double, x);
        QFETCH(double, y);
        QFETCH(bool, onHandle);
        QFETCH(int, grabbed);
        QCOMPARE(pressIsOnHandle(x, 40, 240), onHandle);
        const std::optional<HandleSide> side = handleToGrab(x, y, 40, 240);
        // Turns the optional side into the number used in the table, with 0 for no handle.
        QCOMPARE(side ? (*side == HandleSide::start ? 1 : 2) : 0, grabbed);
    }

    void equalDistanceGrabsTheEndHandle()
    {
        // Handles 40 px apart: a pointer in the middle is as close to both.
        QCOMPARE(handleToGrab(120, 80, 100, 140), std::optional<HandleSide>(HandleSide::end));
        // Both handles on the same spot (a short kept range at the very end): the end handle moves first, so
        // the range can still grow.
        QCOMPARE(handleToGrab(300, 80, 300, 300), std::optional<HandleSide>(HandleSide::end));
        // One pixel left of the middle, 19 px from the start and 21 px from the end, so the nearer
        // handle wins.
        QCOMPARE(handleToGrab(119, 80, 100, 140), std::optional<HandleSide>(HandleSide::start));
    }

    void waveformLayout()
    {
        TrimWaveformInput input;
        input.peaks = QList<double>(400, 0.5);
        input.barColor = Qt::gray;
        input.cutColor = Qt::red;
        input.totalMs = 10000;
        input.startMs = 2500;
        input.endMs = 7500;
        // Past the total on purpose, to show that the playhead is held at the right edge.
        input.playheadMs = 12000;
        const TrimWaveformLayout layout = layoutTrimWaveform(input, QSizeF(300, 140));
        // 300 px hold 100 slots of 3 px, so the 400 peaks are reduced to 100 bars.
        QCOMPARE(layout.bars.size(), 100);
        QCOMPARE(layout.startX, 75.0);
        QCOMPARE(layout.endX, 225.0);
        QCOMPARE(layout.playheadX, 300.0);
        // The knob stays 7 px inside the edge, although the playhead line itself is at 300.
        QCOMPARE(layout.knobX, 293.0);
        // Bars 1.8 px wide in 3 px slots, half height 0.5 × (140 − 36) / 2.
        QCOMPARE(layout.bars.first().rect, QRectF(0.6, 70 - 26, 1.8, 52));
        // Bar 10 begins at x 30, left of the start at 75; bar 50 at 150 lies in the kept range;
        // bar 90 at 270 is right of the end at 225.
        QCOMPARE(layout.bars.at(10).color, input.cutColor);
        QCOMPARE(layout.bars.at(50).color, kTrimKeptColor);
        QCOMPARE(layout.bars.at(90).color, input.cutColor);
        QVERIFY(layoutTrimWaveform(input, QSizeF(0, 140)).bars.isEmpty());
    }

    void waveformLayoutWithoutTotalOrPeaks()
    {
        TrimWaveformInput input;
        input.barColor = QColor(0, 0, 0, 200);
        input.loading = true;
        const TrimWaveformLayout layout = layoutTrimWaveform(input, QSizeF(300, 140));
        // With a total of 0 no time can be mapped to a place, so the handles span the full width
        // instead of both landing on 0.
        QCOMPARE(layout.startX, 0.0);
        QCOMPARE(layout.endX, 300.0);
        // Bars are drawn while loading even though there are no peaks yet.
        QVERIFY(!layout.bars.isEmpty());
        // The loading placeholder is the bar colour at 45 % of its opacity while no shimmer passes.
        QCOMPARE(layout.bars.first().color.alpha(), qRound(200 * 0.45));
        // Fewer peaks than 3 px slots: one bar per peak.
        input.peaks = {0.2, 1.0, 0.0};
        input.loading = false;
        QCOMPARE(layoutTrimWaveform(input, QSizeF(300, 140)).bars.size(), 3);
        // A quiet bar keeps the smallest height.
        QCOMPARE(layoutTrimWaveform(input, QSizeF(300, 140)).bars.at(2).rect.height(), 2 * 0.06 * 52);
    }
};

// The colours and rectangles used here are plain values, so no GUI application is needed.
QTEST_GUILESS_MAIN(TestTrimRules)
#include "tst_trim_rules.moc"
