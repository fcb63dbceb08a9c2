/*
 * Reduces decoded PCM to a fixed number of bar heights from 0 to 1, and converts such peaks to and
 * from the JSON of the cache. bucketPeaksFromFile works out the bucket borders first, then reads
 * the file block by block, keeps the largest absolute sample of each bucket and scales them all by
 * the loudest. toJson shortens the values, and fromJson throws on malformed input instead of
 * repairing it.
 */
#include "domain/audio/waveform/waveform_peaks.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>

namespace corvella {

QByteArray WaveformPeaks::toJson() const
{
    QByteArray json = "{\"v\":" + QByteArray::number(version) + ",\"peaks\":[";
    for (qsizetype i = 0; i < peaks.size(); ++i) {
        if (i > 0)
            json += ',';
        // Three decimals keep the file small: 0.12345 becomes 123 thousandths and is printed as
        // 0.123.
        const double rounded = std::round(std::clamp(peaks[i], 0.0, 1.0) * 1000) / 1000;
        json += QByteArray::number(rounded, 'g', QLocale::FloatingPointShortest);
    }
    json += "]}";
    return json;
}

WaveformPeaks WaveformPeaks::fromJson(const QByteArray &json)
{
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(json, &error);
    if (error.error != QJsonParseError::NoError)
        throw WaveformFormatError("bad JSON: " + error.errorString().toStdString());
    if (!document.isObject())
        throw WaveformFormatError("not an object");
    const QJsonObject object = document.object();

    WaveformPeaks result;
    // A missing version reads as 1 and a fraction is cut, 2.9 to 2. WaveformCache::readCached
    // removes the file when the result is below kCurrentVersion.
    const QJsonValue version = object.value(QStringLiteral("v"));
    if (version.isUndefined() || version.isNull())
        result.version = 1;
    else if (version.isDouble())
        result.version = int(std::trunc(version.toDouble()));
    else
        throw WaveformFormatError("version is not a number");

    const QJsonValue peaks = object.value(QStringLiteral("peaks"));
    if (peaks.isUndefined() || peaks.isNull())
        return result;
    if (!peaks.isArray())
        throw WaveformFormatError("peaks are not a list");
    for (const QJsonValue &peak : peaks.toArray()) {
        if (peak.isNull())
            result.peaks << 0.0;
        else if (peak.isDouble())
            result.peaks << std::clamp(peak.toDouble(), 0.0, 1.0);
        else
            throw WaveformFormatError("a peak is not a number");
    }
    return result;
}

namespace {

constexpr int kBars = WaveformPeaks::kBarCount;

// The bucket of sample i: floor(i / (N / 400)), at most 399.
qint64 bucketOf(qint64 index, double samplesPerBucket)
{
    // Rounding in the division could push a sample near the end to kBars, one past the last
    // bucket.
    return std::min<qint64>(qint64(std::floor(double(index) / samplesPerBucket)), kBars - 1);
}

// The first sample of every bucket, and N after the last: bucket b holds the samples from starts[b] up to
// starts[b + 1]. Found once per bucket with the same rule as bucketOf, so that no sample needs a division.
std::array<qint64, kBars + 1> bucketStarts(qint64 samples)
{
    std::array<qint64, kBars + 1> starts{};
    starts[kBars] = samples;
    if (samples == 0)
        return starts;
    const double samplesPerBucket = double(samples) / kBars;
    for (int bucket = 0; bucket < kBars; ++bucket) {
        // The product is only an estimate; the two loops move it to the exact border under
        // bucketOf. 1000 samples in 400 buckets make 2.5 each, so bucket 1 starts at 3 and bucket
        // 2 at 5. With fewer samples than buckets, neighbours share a start and the first of them
        // is empty.
        qint64 start = std::min<qint64>(qint64(std::ceil(bucket * samplesPerBucket)), samples);
        while (start > 0 && bucketOf(start - 1, samplesPerBucket) >= bucket)
            --start;
        while (start < samples && bucketOf(start, samplesPerBucket) < bucket)
            ++start;
        starts[bucket] = start;
    }
    return starts;
}

} // namespace

QList<double> bucketPeaksFromFile(const QString &path, qint64 length)
{
    // Two bytes make a sample, and an odd last byte is dropped: 7 bytes give 3 samples.
    const qint64 samples = length / 2;
    const std::array<qint64, kBars + 1> starts = bucketStarts(samples);
    std::array<int, kBars> maxima{};

    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot open the PCM: " + file.errorString().toStdString());
    QByteArray block(kPeakBlockBytes, Qt::Uninitialized);
    qint64 index = 0;
    int bucket = 0;
    while (index < samples) {
        const qint64 read = file.read(block.data(), block.size());
        if (read < 0)
            throw std::runtime_error("cannot read the PCM: " + file.errorString().toStdString());
        // The file ended before the given length; buckets not reached keep a maximum of 0.
        if (read < 2)
            break;
        const auto *bytes = reinterpret_cast<const unsigned char *>(block.constData());
        const qint64 inBlock = std::min(read / 2, samples - index);
        for (qint64 s = 0; s < inBlock; ++s, ++index) {
            // A loop, because empty buckets must be skipped. It cannot run past the end, as index
            // stays below samples, which is the last entry of starts.
            while (index >= starts[bucket + 1])
                ++bucket;
            // The low byte comes first. Bytes 00 80 give -32768, whose absolute value fits in int
            // but not in qint16.
            const int value = qint16(quint16(bytes[2 * s]) | quint16(bytes[2 * s + 1]) << 8);
            maxima[bucket] = std::max(maxima[bucket], std::abs(value));
        }
    }

    // At least 1, so silence gives bars of 0 rather than 0 / 0. Maxima of 5000 and 20000 become
    // 0.25 and 1.
    const int loudest = std::max(1, *std::max_element(maxima.begin(), maxima.end()));
    QList<double> peaks;
    peaks.reserve(kBars);
    for (const int maximum : maxima)
        peaks << std::clamp(double(maximum) / loudest, 0.0, 1.0);
    return peaks;
}

} // namespace corvella
