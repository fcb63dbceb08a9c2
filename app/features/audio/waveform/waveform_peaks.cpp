/*
 * Reads and writes a waveform's peaks as JSON and computes them from a file of 16-bit PCM. The
 * computation streams the file in blocks, keeps the largest magnitude per bucket and finally
 * scales the buckets by the loudest one. Peaks lie in 0 to 1 both when written and when read back,
 * while malformed JSON and file errors surface as exceptions.
 */
#include "features/audio/waveform/waveform_peaks.h"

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
        // Three decimals are kept: 0.12345 is written as 0.123, and 1.7 is first held to 1.
        const double rounded = std::round(std::clamp(peaks[i], 0.0, 1.0) * 1000) / 1000;
        json += QByteArray::number(rounded, 'g', QLocale::FloatingPointShortest);
    }
    json += "]}";
    return json;
}

// Tolerates absent or null fields but not wrong types: a missing version becomes 1, a version of
// 2.9 becomes 2, and a null peak becomes 0. A string in any of these places throws.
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

QList<double> bucketPeaksFromFile(const QString &path, qint64 length)
{
    // The length is in bytes with two per sample, so an odd last byte is ignored. With no samples
    // the loop below never runs, and the zero bucket width is never divided by.
    const qint64 samples = length / 2;
    std::array<int, WaveformPeaks::kBarCount> maxima{};
    const double samplesPerBucket = double(samples) / WaveformPeaks::kBarCount;

    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot open the PCM: " + file.errorString().toStdString());
    QByteArray block(kPeakBlockBytes, Qt::Uninitialized);
    qint64 index = 0;
    while (index < samples) {
        const qint64 read = file.read(block.data(), block.size());
        if (read < 0)
            throw std::runtime_error("cannot read the PCM: " + file.errorString().toStdString());
        // A file shorter than the given length is no error; the buckets it does not reach stay 0.
        if (read < 2)
            break;
        const auto *bytes = reinterpret_cast<const unsigned char *>(block.constData());
        const qint64 inBlock = std::min(read / 2, samples - index);
        for (qint64 s = 0; s < inBlock; ++s, ++index) {
            // Joins the bytes low first, whatever the host's byte order. Widening to int lets abs
            // turn −32768 into 32768, which would not fit in 16 bits.
            const int value = qint16(quint16(bytes[2 * s]) | quint16(bytes[2 * s + 1]) << 8);
            const int magnitude = std::abs(value);
            // The upper limit keeps a rounding error in the division from indexing past the last
            // bucket.
            const qint64 bucket = std::min<qint64>(qint64(std::floor(double(index) / samplesPerBucket)),
                                                   WaveformPeaks::kBarCount - 1);
            maxima[bucket] = std::max(maxima[bucket], magnitude);
        }
    }

    // At least 1, so pure silence gives zeros and not a division by zero. With a loudest value of
    // 8000, a bucket of 2000 becomes 0.25.
    const int loudest = std::max(1, *std::max_element(maxima.begin(), maxima.end()));
    QList<double> peaks;
    peaks.reserve(WaveformPeaks::kBarCount);
    for (const int maximum : maxima)
        peaks << std::clamp(double(maximum) / loudest, 0.0, 1.0);
    return peaks;
}

} // namespace corvella
