#include "dictation_samples.h"
#include "host/dictation/dictation_level.h"
#include "host/dictation/dictation_recorder.h"

#include <QTest>

using namespace corvella;
using namespace corvella::test;

// The microphone's level and its count of loud blocks, as the overlay and the "nothing heard yet" hint read
// them.
class TestDictationLevel : public QObject
{
    Q_OBJECT

private slots:
    void levelOfOneBlock_data()
    {
        QTest::addColumn<double>("dbfs");
        QTest::addColumn<float>("level");
        QTest::newRow("silence") << -140.0 << 0.0f;
        QTest::newRow("full scale") << 0.0 << 1.0f;
        QTest::newRow("-20 dBFS is already full") << -20.0 << 1.0f;
        QTest::newRow("-37.5 dBFS is half") << -37.5 << 0.5f;
        QTest::newRow("-55 dBFS is nothing") << -55.0 << 0.0f;
    }

    void levelOfOneBlock()
    {
        QFETCH(double, dbfs);
        QFETCH(float, level);
        QCOMPARE(dictation_level::levelForDbfs(dbfs), level);
    }

    void blockLevelsOfSamples_data()
    {
        QTest::addColumn<std::vector<qint16>>("samples");
        QTest::addColumn<double>("dbfs");
        QTest::newRow("all zeros") << std::vector<qint16>(2048, 0) << -140.0;
        QTest::newRow("no samples") << std::vector<qint16>() << -140.0;
        QTest::newRow("full-scale square") << square(2048, -32768) << 0.0;
        QTest::newRow("-20 dBFS square") << square(2048, 3277) << -20.0;
    }

    void blockLevelsOfSamples()
    {
        QFETCH(std::vector<qint16>, samples);
        QFETCH(double, dbfs);
        const double measured = dictation_level::firstChannelDbfs(samples.data(), qsizetype(samples.size()), 1);
        QVERIFY2(std::abs(measured - dbfs) < 0.01, qPrintable(QString::number(measured)));
    }

    void theMeterRisesAtOnceAndFallsSlowly_data()
    {
        QTest::addColumn<float>("current");
        QTest::addColumn<float>("next");
        QTest::addColumn<float>("after");
        QTest::newRow("rising from 0.2 to 0.9") << 0.2f << 0.9f << 0.9f;
        QTest::newRow("falling from 0.9 to 0") << 0.9f << 0.0f << 0.738f;
        QTest::newRow("staying") << 0.5f << 0.5f << 0.5f;
    }

    void theMeterRisesAtOnceAndFallsSlowly()
    {
        QFETCH(float, current);
        QFETCH(float, next);
        QFETCH(float, after);
        QVERIFY(std::abs(dictation_level::smoothedLevel(current, next) - after) < 1e-6f);
    }

    void voicedStartsJustAboveMinus42()
    {
        QVERIFY(!dictation_level::isVoiced(-42.0));
        QVERIFY(dictation_level::isVoiced(-41.999));
        QVERIFY(!dictation_level::isVoiced(-140.0));
    }

    // Through the recorder: blocks as the input delivers them, cut into 43 ms blocks whatever their size.
    void theRecorderCountsLoudBlocksOfTheFirstChannel()
    {
        DictationRecorder recorder({});
        const PcmFormat stereo{16000, 2};
        // GIVEN loud audio on the first channel only (the second is silent), in uneven stretches
        std::vector<qint16> loud(std::size_t(DictationRecorder::kBlockFramesAtOutputRate * 2 * 3), 0);
        for (std::size_t i = 0; i < loud.size(); i += 2)
            loud[i] = (i / 2) % 2 == 0 ? 8000 : -8000;
        recorder.handle(blockOf(std::vector<qint16>(loud.begin(), loud.begin() + 1000), stereo));
        recorder.handle(blockOf(std::vector<qint16>(loud.begin() + 1000, loud.end()), stereo));
        // THEN three whole blocks were heard, loud, and the take holds the first channel's samples
        QCOMPARE(recorder.voicedFrames(), 3);
        QCOMPARE(recorder.level(), 1.0f);
        const std::vector<qint16> samples = recorder.samples();
        QCOMPARE(qsizetype(samples.size()), DictationRecorder::kBlockFramesAtOutputRate * 3);
        QCOMPARE(samples[0], qint16(8000));
        QCOMPARE(samples[1], qint16(-8000));
        // WHEN a block of quiet room noise follows
        recorder.handle(blockOf(std::vector<qint16>(std::size_t(DictationRecorder::kBlockFramesAtOutputRate * 2), 20), stereo));
        // THEN it is not counted and the meter falls by the slow step
        QCOMPARE(recorder.voicedFrames(), 3);
        QVERIFY(std::abs(recorder.level() - 0.82f) < 1e-6f);
    }
};

QTEST_GUILESS_MAIN(TestDictationLevel)
#include "tst_dictation_level.moc"
