// Peaks of raw PCM and the peaks file's format.
#include "domain/audio/waveform/waveform_peaks.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <QtEndian>

#include <algorithm>
#include <cmath>

using namespace corvella;

namespace {

using Samples = QList<qint16>;
// Bucket -> peak, for the buckets that are not 0.
using Buckets = QMap<int, double>;

// Stores each sample as two bytes, low byte first, so that a fixture has the same bytes on any
// host: 1200 (0x04B0) becomes B0 04.
QByteArray pcmOf(const Samples &samples)
{
    // The buffer can start uninitialized because the loop below writes both bytes of each sample.
    QByteArray bytes(samples.size() * 2, Qt::Uninitialized);
    for (qsizetype i = 0; i < samples.size(); ++i)
        qToLittleEndian(samples[i], bytes.data() + 2 * i);
    return bytes;
}

} // namespace

// Most peak tests build PCM in memory, write it with writePcm() and pass the path and a byte
// length to bucketPeaksFromFile(). The JSON tests need no file.
class TestWaveformPeaks : public QObject
{
    Q_OBJECT

private:
    // Lives as long as the test object and takes its files with it when it is destroyed.
    QTemporaryDir m_dir;

    // Each call overwrites the same file, so a path returned earlier then leads to the new bytes.
    // A failure aborts through qFatal, because QVERIFY returns without a value and so cannot be
    // used in a function that returns a path.
    QString writePcm(const QByteArray &bytes)
    {
        const QString path = m_dir.filePath(QStringLiteral("fixture.pcm"));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
            qFatal("cannot write the PCM fixture");
        return path;
    }

    // The peaks that are not 0, by bucket.
    static Buckets nonZero(const QList<double> &peaks)
    {
        // Leaving out the zeros lets a row name one to four buckets instead of the whole list. It
        // also hides the list's length, which callers have to check separately.
        Buckets found;
        for (qsizetype i = 0; i < peaks.size(); ++i) {
            if (peaks[i] != 0)
                found.insert(int(i), peaks[i]);
        }
        return found;
    }

private Q_SLOTS:
    // Peaks are relative to the loudest sample, and a sample's place in the file picks its bucket.
    // For {-800, 400} the loudest is 800, so the peaks are 1.0 and 400/800 = 0.5. Two samples over
    // 400 buckets make 0.005 samples a bucket, which puts sample 1 in bucket 1/0.005 = 200.
    void tinyPcmFallsIntoItsBuckets_data()
    {
        QTest::addColumn<QByteArray>("pcm");
        QTest::addColumn<Buckets>("peaks");
        QTest::newRow("one sample") << pcmOf({1200}) << Buckets{{0, 1.0}};
        QTest::newRow("one silent sample") << pcmOf({0}) << Buckets{};
        QTest::newRow("two samples: buckets 0 and 200") << pcmOf({-800, 400}) << Buckets{{0, 1.0}, {200, 0.5}};
        // The magnitude 32768 does not fit a qint16. Clipped to 32767 it would turn the second
        // peak into 16384/32767, slightly more than the 0.5 expected.
        QTest::newRow("-32768 is the loudest there is")
            << pcmOf({-32768, 16384}) << Buckets{{0, 1.0}, {200, 0.5}};
        // Five bytes hold two whole samples. The buckets stay at 0 and 200, as they are for four
        // bytes.
        QTest::newRow("a trailing odd byte is no sample") << pcmOf({100, 200}) + QByteArray(1, '\x7f')
                                                          << Buckets{{0, 0.5}, {200, 1.0}};
        QTest::newRow("four samples") << pcmOf({1, 2, 3, 4}) << Buckets{{0, 0.25}, {100, 0.5}, {200, 0.75}, {300, 1.0}};
    }
    void tinyPcmFallsIntoItsBuckets()
    {
        QFETCH(QByteArray, pcm);
        QFETCH(Buckets, peaks);
        const QList<double> result = bucketPeaksFromFile(writePcm(pcm), pcm.size());
        // Checked on its own because nonZero() would give the same map for a list of another
        // length.
        QCOMPARE(result.size(), WaveformPeaks::kBarCount);
        QCOMPARE(nonZero(result), peaks);
    }

    void samplesAcrossABlockBoundaryAreAllCounted()
    {
        // GIVEN one sample more than a block holds, the loud one being the first of the second block
        const qsizetype count = kPeakBlockBytes / 2 + 1;
        // Parentheses matter here: they ask for count copies of 1000, where braces would make a
        // list of two samples.
        Samples samples(count, 1000);
        samples[count - 1] = 32000;
        const QByteArray pcm = pcmOf(samples);

        // WHEN its peaks are computed
        const QList<double> peaks = bucketPeaksFromFile(writePcm(pcm), pcm.size());

        // THEN that sample is the last bar's, and every other bar holds the quiet level
        QCOMPARE(peaks.last(), 1.0);
        // This is the check that notices a lost last sample: 1000 would then be the loudest and
        // the first peak 1.0 instead of 0.03125.
        QCOMPARE(peaks.first(), 1000.0 / 32000);
        QCOMPARE(nonZero(peaks).size(), WaveformPeaks::kBarCount);
    }

    // Bucket b holds the samples i with floor(i / (N / 400)) == b, at any length.
    void everySampleLandsInItsBucket_data()
    {
        // The counts do not divide evenly by 400. With 399 samples the last one, 398, falls at
        // 398/0.9975 = 398.997, so bucket 399 stays empty. With 401, samples 0 and 1 share bucket
        // 0.
        QTest::addColumn<int>("count");
        QTest::newRow("fewer than the bars") << 399;
        QTest::newRow("just more than the bars") << 401;
        QTest::newRow("uneven") << 1007;
        QTest::newRow("long and uneven") << 123457;
    }
    void everySampleLandsInItsBucket()
    {
        QFETCH(int, count);
        // The formula below spreads values over -15000 to 15000 without randomness. Its largest
        // product, 123456 * 7919, is about 978 million and still fits an int.
        Samples samples(count);
        for (int i = 0; i < count; ++i)
            samples[i] = qint16((i * 7919) % 30001 - 15000);
        QList<int> maxima(WaveformPeaks::kBarCount, 0);
        for (int i = 0; i < count; ++i) {
            // The expected bucket is worked out here from the rule itself. The min keeps the index
            // inside the list should the division round up to 400.
            const int bucket = std::min(int(std::floor(i / (count / 400.0))), 399);
            maxima[bucket] = std::max(maxima[bucket], std::abs(int(samples[i])));
        }
        // Sample 0 is -15000, the largest magnitude the formula can give, so the divisor below is
        // never 0.
        const int loudest = *std::max_element(maxima.cbegin(), maxima.cend());

        const QByteArray pcm = pcmOf(samples);
        const QList<double> peaks = bucketPeaksFromFile(writePcm(pcm), pcm.size());

        for (int bucket = 0; bucket < WaveformPeaks::kBarCount; ++bucket)
            QCOMPARE(peaks[bucket], double(maxima[bucket]) / loudest);
    }

    void onlyTheGivenLengthIsRead()
    {
        // The file has six bytes and the call allows four. Reading the third sample would make
        // 30000 the loudest and move the second sample out of bucket 200.
        const QByteArray pcm = pcmOf({100, 200, 30000});
        const QList<double> peaks = bucketPeaksFromFile(writePcm(pcm), 4);
        QCOMPARE(nonZero(peaks), (Buckets{{0, 0.5}, {200, 1.0}}));
    }

    void aMissingPcmThrows()
    {
        // The length is not 0, so the call cannot be answered without opening the file. The check
        // also accepts exceptions derived from std::runtime_error.
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, bucketPeaksFromFile(m_dir.filePath(QStringLiteral("none.pcm")), 10));
    }

    void fileHoldsPeaksWithThreeDecimals()
    {
        const WaveformPeaks peaks{{0.4567, 1.0, 0.0, 0.12345}, 3};
        QCOMPARE(peaks.toJson(), QByteArray(R"({"v":3,"peaks":[0.457,1,0,0.123]})"));
        QCOMPARE(WaveformPeaks::fromJson(peaks.toJson()).peaks, (QList<double>{0.457, 1.0, 0.0, 0.123}));
        // Rounding happens only in the written text; the object keeps its full value.
        QCOMPARE(peaks.peaks.first(), 0.4567);
    }

    void fileIsReadLeniently_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<int>("version");
        QTest::addColumn<QList<double>>("peaks");
        QTest::newRow("current") << QByteArray(R"({"v":3,"peaks":[0.5,1]})") << 3 << QList<double>{0.5, 1.0};
        QTest::newRow("no version is 1") << QByteArray(R"({"peaks":[0.5]})") << 1 << QList<double>{0.5};
        QTest::newRow("null version is 1") << QByteArray(R"({"v":null,"peaks":[]})") << 1 << QList<double>{};
        QTest::newRow("fraction cut off") << QByteArray(R"({"v":3.9,"peaks":[]})") << 3 << QList<double>{};
        // A missing list reads as an empty one, unlike a list of the wrong type, which
        // unreadableFilesThrow() expects to be refused.
        QTest::newRow("no peaks") << QByteArray(R"({"v":2})") << 2 << QList<double>{};
        QTest::newRow("null peak is 0, others held to 0..1")
            << QByteArray(R"({"v":3,"peaks":[null,1.5,-0.2,0.25]})") << 3 << QList<double>{0, 1, 0, 0.25};
    }
    void fileIsReadLeniently()
    {
        QFETCH(QByteArray, json);
        QFETCH(int, version);
        QFETCH(QList<double>, peaks);
        const WaveformPeaks read = WaveformPeaks::fromJson(json);
        QCOMPARE(read.version, version);
        QCOMPARE(read.peaks, peaks);
    }

    void unreadableFilesThrow_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::newRow("bad JSON") << QByteArray("{\"v\":3,");
        // This is valid JSON, so it is the array at the top level that has to be refused, not the
        // syntax.
        QTest::newRow("not an object") << QByteArray("[0.5]");
        QTest::newRow("a peak that is text") << QByteArray(R"({"v":3,"peaks":["loud"]})");
        QTest::newRow("peaks that are no list") << QByteArray(R"({"v":3,"peaks":0.5})");
        // Text is refused even when it spells a number, while a null or missing version reads as
        // 1.
        QTest::newRow("a version that is text") << QByteArray(R"({"v":"3","peaks":[]})");
    }
    void unreadableFilesThrow()
    {
        QFETCH(QByteArray, json);
        QVERIFY_THROWS_EXCEPTION(WaveformFormatError, WaveformPeaks::fromJson(json));
    }
};

// Runs on a QCoreApplication, so no display is needed. The moc file has to be included below
// because the Q_OBJECT class is declared in a .cpp file.
QTEST_GUILESS_MAIN(TestWaveformPeaks)
#include "tst_waveform_peaks.moc"
