#include "dictation_samples.h"
#include "host/dictation/dictation_recorder.h"
#include "host/dictation/dictation_resampler.h"

#include <QTest>

using namespace corvella;
using namespace corvella::test;

// An input that cannot give 16 kHz is converted block by block, with the converter's state kept from one block
// to the next: the take is then the same as one conversion of the whole input.
class TestDictationResampler : public QObject
{
    Q_OBJECT

private slots:
    void blocksGiveWhatOneConversionGives_data()
    {
        QTest::addColumn<int>("rate");
        QTest::addColumn<int>("channels");
        QTest::newRow("48 kHz mono") << 48000 << 1;
        QTest::newRow("44.1 kHz mono") << 44100 << 1;
        QTest::newRow("48 kHz stereo") << 48000 << 2;
    }

    void blocksGiveWhatOneConversionGives()
    {
        QFETCH(int, rate);
        QFETCH(int, channels);
        // GIVEN two seconds of a 440 Hz tone at the device's rate, delivered in uneven stretches
        const qsizetype frames = 2 * rate;
        const std::vector<qint16> input = sine(frames, rate, 440, channels);
        DictationRecorder recorder({});
        const PcmFormat format{rate, channels};
        const qsizetype stretch = 997 * channels;
        for (qsizetype at = 0; at < qsizetype(input.size()); at += stretch) {
            const auto end = input.begin() + std::min<qsizetype>(qsizetype(input.size()), at + stretch);
            recorder.handle(blockOf(std::vector<qint16>(input.begin() + at, end), format));
        }
        const std::vector<qint16> taken = recorder.samples();
        // WHEN the first channel is converted in one go
        std::vector<qint16> mono(static_cast<std::size_t>(frames));
        for (qsizetype i = 0; i < frames; ++i)
            mono[std::size_t(i)] = input[std::size_t(i * channels)];
        std::vector<qint16> whole;
        DictationResampler(rate).convert(mono.data(), frames, whole);
        // THEN the take has 16/rate as many samples, give or take the converter's delay and the block still
        // filling, and every sample it has is the one-go conversion's
        const double expected = double(frames) * 16000.0 / rate;
        QVERIFY2(std::abs(double(taken.size()) - expected) < 16000.0 * 2048 / rate + 64,
                 qPrintable(QString::number(taken.size())));
        const std::size_t common = std::min(taken.size(), whole.size());
        QVERIFY(common > 30000);
        for (std::size_t i = 0; i < common; ++i)
            QCOMPARE(taken[i], whole[i]);
    }

    void aRateTheConverterCannotTakeIsRefused()
    {
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, DictationResampler(0));
    }
};

QTEST_GUILESS_MAIN(TestDictationResampler)
#include "tst_dictation_resampler.moc"
