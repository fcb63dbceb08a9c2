#include "features/recording/live_wave/level_zone.h"
#include "features/recording/live_wave/live_waveform_geometry.h"
#include "features/recording/live_wave/recording_wave_geometry.h"
#include "features/recording/live_wave/wave_fold.h"
#include "features/recording/live_wave/waveform_buffer_controller.h"

#include <QSignalSpy>
#include <QTest>

using namespace corvella;

namespace {

std::deque<double> levels(std::initializer_list<double> values)
{
    return std::deque<double>(values);
}

} // namespace

class TestLiveWave : public QObject
{
    Q_OBJECT

private slots:
    // Ring buffer

    void unsizedBufferIgnoresPushes()
    {
        WaveformBufferController buffer;
        QSignalSpy changed(&buffer, &WaveformBufferController::changed);
        buffer.push(0.5);
        QCOMPARE(buffer.sampleCount(), 0);
        QCOMPARE(buffer.pushCount(), 0);
        QCOMPARE(changed.count(), 0);
    }

    void bufferKeepsWhatFitsTheWidth_data()
    {
        QTest::addColumn<double>("pixelsPerSample");
        QTest::addColumn<double>("width");
        QTest::addColumn<int>("pushes");
        QTest::addColumn<int>("kept");
        QTest::addColumn<double>("oldestKept");
        QTest::newRow("160 px at 5 keeps 32") << 5.0 << 160.0 << 32 << 32 << 0.0;
        QTest::newRow("the 33rd push drops the first") << 5.0 << 160.0 << 33 << 32 << 1.0;
        QTest::newRow("3.5 px a sample rounds down") << 3.5 << 100.0 << 40 << 28 << 12.0;
    }
    void bufferKeepsWhatFitsTheWidth()
    {
        QFETCH(double, pixelsPerSample);
        QFETCH(double, width);
        QFETCH(int, pushes);
        QFETCH(int, kept);
        QFETCH(double, oldestKept);
        WaveformBufferController buffer;
        buffer.setPixelsPerSample(pixelsPerSample);
        QVERIFY(buffer.resizeForPixelWidth(width));
        // Levels are pushes numbered from 0, scaled into 0..1, so the oldest kept one tells which dropped.
        for (int i = 0; i < pushes; ++i)
            buffer.push(i / 1000.0);
        QCOMPARE(buffer.sampleCount(), kept);
        QCOMPARE(buffer.pushCount(), pushes);
        QCOMPARE(buffer.samples().front(), oldestKept / 1000.0);
    }

    void shrinkingDropsTheOldestWithoutNotifying()
    {
        WaveformBufferController buffer;
        buffer.resizeForPixelWidth(200);
        for (int i = 0; i < 40; ++i)
            buffer.push(i / 100.0);
        QSignalSpy changed(&buffer, &WaveformBufferController::changed);

        QVERIFY(buffer.resizeForPixelWidth(100));
        QCOMPARE(buffer.sampleCount(), 20);
        QCOMPARE(buffer.samples().front(), 0.20);
        QCOMPARE(buffer.samples().back(), 0.39);
        QVERIFY(!buffer.resizeForPixelWidth(100));
        QCOMPARE(changed.count(), 0);
    }

    void pushClampsLevels_data()
    {
        QTest::addColumn<double>("level");
        QTest::addColumn<double>("stored");
        QTest::newRow("above one") << 1.7 << 1.0;
        QTest::newRow("below zero") << -0.3 << 0.0;
        QTest::newRow("inside") << 0.42 << 0.42;
        QTest::newRow("not a number") << qQNaN() << 0.0;
    }
    void pushClampsLevels()
    {
        QFETCH(double, level);
        QFETCH(double, stored);
        WaveformBufferController buffer;
        buffer.resizeForPixelWidth(50);
        buffer.push(level);
        QCOMPARE(buffer.samples().back(), stored);
    }

    void clearNotifiesOnlyWhenSamplesGo()
    {
        WaveformBufferController buffer;
        buffer.resizeForPixelWidth(50);
        QSignalSpy changed(&buffer, &WaveformBufferController::changed);
        buffer.clear();
        QCOMPARE(changed.count(), 0);

        buffer.push(0.5);
        buffer.push(0.6);
        QCOMPARE(changed.count(), 2);
        buffer.clear();
        QCOMPARE(changed.count(), 3);
        QCOMPARE(buffer.sampleCount(), 0);
        QCOMPARE(buffer.pushCount(), 0);
    }

    // The live strip

    void barsSitOnTheirPitchFromTheRightEdge()
    {
        // GIVEN three samples on a 40 x 20 strip
        const LiveWaveformLayout layout = layoutLiveWaveform(levels({0, 0.5, 1}), QSizeF(40, 20), {.active = true});
        // THEN the newest ends 2 pixels before the right edge, bars 3 wide on a 5-pixel pitch
        QCOMPARE(layout.bars.size(), 3);
        QVERIFY(!layout.restingLine);
        QCOMPARE(layout.bars[0].rect, QRectF(25, 8, 3, 4));  // level 0: the smallest bar, 4 high
        QCOMPARE(layout.bars[1].rect, QRectF(30, 6, 3, 8));  // half of (10 - 2)
        QCOMPARE(layout.bars[2].rect, QRectF(35, 2, 3, 16)); // full: 2 free at top and bottom
        QCOMPARE(layout.bars[2].radius, 1.5);
    }

    void barsThatDoNotFitRunOffTheLeft()
    {
        std::deque<double> many(12, 0.5);
        const LiveWaveformLayout layout = layoutLiveWaveform(many, QSizeF(30, 20), {.active = true});
        QVERIFY(!layout.bars.isEmpty());
        QCOMPARE(layout.bars.last().rect.left(), 25.0);
        for (const LevelBar &bar : layout.bars)
            QVERIFY(bar.rect.right() >= 0);
    }

    void quietColoursTheNewestTen_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("warned");
        QTest::newRow("five samples all warned") << 5 << 5;
        QTest::newRow("fourteen samples, newest ten warned") << 14 << 10;
    }
    void quietColoursTheNewestTen()
    {
        QFETCH(int, count);
        QFETCH(int, warned);
        const LiveWaveformColors colors = LiveWaveformColors::forTheme(false);
        std::deque<double> samples(size_t(count), 0.5);
        const LiveWaveformLayout layout = layoutLiveWaveform(samples, QSizeF(200, 20), {.active = true, .quiet = true});
        QCOMPARE(layout.bars.size(), count);
        for (int i = 0; i < count; ++i)
            QCOMPARE(layout.bars[i].color, i >= count - warned ? colors.warning : colors.bar);
    }

    void dimmedBlendsBarsOverTheTrack()
    {
        const LiveWaveformColors colors = LiveWaveformColors::forTheme(false);
        const LiveWaveformLayout layout =
            layoutLiveWaveform(levels({0.5, 0.5}), QSizeF(40, 20), {.active = true, .dimmed = true, .fade = 0});
        // #36B7B9 at 45 % over #E3EAF0, channel by channel; the fade does not apply to a dimmed strip.
        const QColor expected = QColor::fromRgbF(0.45f * 0x36 / 255.f + 0.55f * 0xE3 / 255.f,
                                                 0.45f * 0xB7 / 255.f + 0.55f * 0xEA / 255.f,
                                                 0.45f * 0xB9 / 255.f + 0.55f * 0xF0 / 255.f);
        for (const LevelBar &bar : layout.bars) {
            QCOMPARE(bar.color.red(), expected.red());
            QCOMPARE(bar.color.green(), expected.green());
            QCOMPARE(bar.color.blue(), expected.blue());
            QCOMPARE(bar.color.alpha(), 255);
        }
        QVERIFY(colors.bar != layout.bars[0].color);
    }

    void newestBarFadesIn()
    {
        const LiveWaveformLayout layout = layoutLiveWaveform(levels({0.5, 0.5}), QSizeF(40, 20), {.active = true, .fade = 0.5});
        QCOMPARE(layout.bars[0].color.alphaF(), 1.0f);
        QVERIFY(qAbs(layout.bars[1].color.alphaF() - 0.7f) < 0.01f);
    }

    void emptyStripRestsOnAFlatLineOnlyWhenIdle()
    {
        const LiveWaveformLayout idle = layoutLiveWaveform({}, QSizeF(100, 20), {.active = false});
        QVERIFY(idle.restingLine);
        QCOMPARE(*idle.restingLine, QLineF(8, 10, 92, 10));
        QVERIFY(idle.bars.isEmpty());

        const LiveWaveformLayout active = layoutLiveWaveform({}, QSizeF(100, 20), {.active = true});
        QVERIFY(!active.restingLine);
        QVERIFY(active.bars.isEmpty());

        const LiveWaveformLayout idleWithSamples = layoutLiveWaveform(levels({0.3}), QSizeF(100, 20), {.active = false});
        QVERIFY(!idleWithSamples.restingLine);
        QCOMPARE(idleWithSamples.bars.size(), 1);
    }

    // The paired wave

    void foldPairsByAbsoluteIndex_data()
    {
        QTest::addColumn<QList<double>>("samples");
        QTest::addColumn<int>("pushCount");
        QTest::addColumn<QList<double>>("bars");
        QTest::newRow("three pushes: a pair and a single") << QList<double>{0.1, 0.4, 0.3} << 3 << QList<double>{0.4, 0.3};
        QTest::newRow("four pushes: two pairs") << QList<double>{0.1, 0.4, 0.3, 0.8} << 4 << QList<double>{0.4, 0.8};
        QTest::newRow("one dropped: oldest stands alone") << QList<double>{0.4, 0.3, 0.8} << 4 << QList<double>{0.4, 0.8};
        QTest::newRow("two dropped: pairs as before") << QList<double>{0.3, 0.8, 0.2} << 5 << QList<double>{0.8, 0.2};
        QTest::newRow("negative levels count as zero") << QList<double>{-0.5, -0.2} << 2 << QList<double>{0.0};
        QTest::newRow("empty") << QList<double>{} << 7 << QList<double>{};
    }
    void foldPairsByAbsoluteIndex()
    {
        QFETCH(QList<double>, samples);
        QFETCH(int, pushCount);
        QFETCH(QList<double>, bars);
        QCOMPARE(foldWaveSamples(std::deque<double>(samples.begin(), samples.end()), pushCount), bars);
    }

    void waveWithoutSamplesShowsDotsAndTheMarker()
    {
        const RecordingWaveLayout layout = layoutRecordingWave({}, QSizeF(110, 88), {});
        QVERIFY(layout.bars.isEmpty());
        // Dots every 7 from x = 2 while x < w - 3.5 (w = 100).
        QCOMPARE(layout.dots.size(), 14);
        QCOMPARE(layout.dots.first(), QPointF(2, 44));
        QCOMPARE(layout.dots.last(), QPointF(93, 44));
        QCOMPARE(layout.markerLine, QLineF(104, 6, 104, 86));
        QCOMPARE(layout.markerHead, QPointF(104, 5));
        QCOMPARE(layout.markerColor, RecordingWaveColors::forTheme(false).marker);
    }

    void waveBarColourAndHeight_data()
    {
        QTest::addColumn<double>("level");
        QTest::addColumn<bool>("clipColoured");
        QTest::addColumn<double>("half");
        QTest::newRow("0.985 clips") << 0.985 << true << -1.0;
        QTest::newRow("0.984 does not") << 0.984 << false << -1.0;
        QTest::newRow("below 0.2 is the smallest bar") << 0.15 << false << 2.0;
        QTest::newRow("0.82 fills the height") << 0.82 << false << 38.0;
    }
    void waveBarColourAndHeight()
    {
        QFETCH(double, level);
        QFETCH(bool, clipColoured);
        QFETCH(double, half);
        // Two pushes (even, settled glide): the bar stands at its place, not growing.
        RecordingWaveInput input;
        input.pushCount = 2;
        input.paused = true;
        input.colors.track = QColor(0, 0, 0, 0);
        const RecordingWaveLayout layout = layoutRecordingWave(levels({level, level}), QSizeF(110, 88), input);
        QCOMPARE(layout.bars.size(), 1);
        const LevelBar &bar = layout.bars.first();
        QCOMPARE(bar.rect.left(), 96.0);
        QCOMPARE(bar.rect.width(), 4.0);
        const QColor clip = RecordingWaveColors::forTheme(false).clip;
        QCOMPARE(bar.color.rgb() == clip.rgb(), clipColoured);
        if (half > 0)
            QCOMPARE(bar.rect.height() / 2, half);
    }

    void oddPushSlidesHalfAPitch()
    {
        RecordingWaveInput input;
        input.pushCount = 3;
        input.glide = 1;
        const RecordingWaveLayout layout = layoutRecordingWave(levels({0.5, 0.5, 0.5}), QSizeF(110, 88), input);
        // phase 0.5: every bar stands 3.5 pixels right of its settled place.
        QCOMPARE(layout.bars.first().rect.left(), 99.5);
        QCOMPARE(layout.bars.last().rect.left(), 92.5);
    }

    void pausedWaveTurnsTheMarkerToTheTrack()
    {
        RecordingWaveInput input;
        input.paused = true;
        input.pushCount = 2;
        const RecordingWaveLayout layout = layoutRecordingWave(levels({0.5, 0.5}), QSizeF(110, 88), input);
        QCOMPARE(layout.markerColor, input.colors.track);
        QCOMPARE(layout.bars.first().color.alpha(), 255);
    }

    // Zones

    void zoneOfPosition_data()
    {
        QTest::addColumn<double>("position");
        QTest::addColumn<int>("zone");
        QTest::newRow("just below 0.3") << 0.2999 << int(LevelZone::tooQuiet);
        QTest::newRow("exactly 0.3") << 0.3 << int(LevelZone::good);
        QTest::newRow("just below 0.72") << 0.7199 << int(LevelZone::good);
        QTest::newRow("exactly 0.72") << 0.72 << int(LevelZone::tooLoud);
        QTest::newRow("above 1 clamps") << 1.4 << int(LevelZone::tooLoud);
        QTest::newRow("below 0 clamps") << -0.5 << int(LevelZone::tooQuiet);
    }
    void zoneOfPosition()
    {
        QFETCH(double, position);
        QFETCH(int, zone);
        QCOMPARE(int(levelZoneOf(position)), zone);
    }
};

QTEST_MAIN(TestLiveWave)
#include "tst_live_wave.moc"
