#pragma once

#include <QByteArray>
#include <QList>
#include <QMetaType>
#include <QString>

#include <stdexcept>

namespace corvella {

// The bars of a recording's waveform: one value from 0 to 1 per bar, left to right, the loudest bar 1.
struct WaveformPeaks
{
    Q_GADGET
    Q_PROPERTY(QList<double> peaks MEMBER peaks CONSTANT)
    Q_PROPERTY(int version MEMBER version CONSTANT)

public:
    // The format of peaks made here; a cached file of an older one is made again.
    static constexpr int kCurrentVersion = 3;
    static constexpr int kBarCount = 400;

    QList<double> peaks;
    int version = kCurrentVersion;

    // {"v":3,"peaks":[…]} without whitespace, each peak with at most 3 decimals: the file stays small, and the
    // bars cannot show more.
    QByteArray toJson() const;
    // A missing or null "v" reads as 1 (files from before versions), a fraction is cut off; missing or null
    // "peaks" read as none, a null peak as 0, and every peak is held to 0..1. Throws WaveformFormatError for
    // anything else.
    static WaveformPeaks fromJson(const QByteArray &json);

    bool operator==(const WaveformPeaks &) const = default;
};

class WaveformFormatError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// How much PCM is read at a time.
constexpr qint64 kPeakBlockBytes = 1024 * 1024;

// The 400 peaks of raw mono signed 16-bit little-endian PCM in the file, of which `length` bytes are read. The
// file is read in 1 MiB blocks and reduced to 400 maxima as it goes, so a long recording never sits in memory.
// Sample i of N falls in bucket floor(i / (N / 400)); buckets that receive no sample stay 0. Throws
// std::runtime_error when the file cannot be read.
QList<double> bucketPeaksFromFile(const QString &path, qint64 length);

} // namespace corvella

Q_DECLARE_METATYPE(corvella::WaveformPeaks)
