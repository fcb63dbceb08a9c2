/*
 * Reads an MP4 file's audio parameters by walking its nested boxes, without decoding sound.
 * readMp4AudioFormat hops over the top-level boxes on disk until readMoov finds "moov", loads that
 * one box into memory, and tries its tracks in order until audioTrackFormat accepts one. Below
 * that point a Box is just a pair of offsets into the loaded bytes, so the buffer must stay the
 * same for the whole walk. Anything malformed or missing ends in nullopt.
 */
#include "domain/audio/chunks/mp4_audio_format.h"

#include <QFile>
#include <QtEndian>

namespace corvella {

namespace {

// A "moov" box of hours of audio holds a few MB of tables; a larger one is not a part of ours.
constexpr qint64 kMaxMoovBytes = 32 * 1024 * 1024;

// Offsets count from the start of the whole buffer, not from the parent box, and bodyEnd is one
// past the last byte.
struct Box
{
    QByteArray type;
    qsizetype bodyStart = 0;
    qsizetype bodyEnd = 0;
};

// Does no bounds check: the caller must have made sure that at + 4 lies within the bytes.
quint32 be32(const QByteArray &bytes, qsizetype at)
{
    return qFromBigEndian<quint32>(bytes.constData() + at);
}

quint16 be16(const QByteArray &bytes, qsizetype at)
{
    return qFromBigEndian<quint16>(bytes.constData() + at);
}

// The child boxes of bytes[begin, end).
QList<Box> children(const QByteArray &bytes, qsizetype begin, qsizetype end)
{
    QList<Box> boxes;
    qsizetype at = begin;
    while (at + 8 <= end) {
        // The size field counts the header too, so a box with 8 header bytes and size 40 at offset
        // 100 has its body at 108 to 140.
        quint64 size = be32(bytes, at);
        qsizetype header = 8;
        // Size 1 means the real size follows the type as 64 bits, which makes the header 16 bytes
        // long.
        if (size == 1) {
            if (at + 16 > end) {
                break;
            }
            size = qFromBigEndian<quint64>(bytes.constData() + at + 8);
            header = 16;
        } else if (size == 0) {
            // Size 0 means the box reaches to the end of its container.
            size = quint64(end - at);
        }
        // A size below the header would stall or rewind the loop, and one past the end would let
        // later reads leave the buffer. The boxes found so far are still returned.
        if (size < quint64(header) || size > quint64(end - at)) {
            break;
        }
        boxes.append({bytes.mid(at + 4, 4), at + header, at + qsizetype(size)});
        at += qsizetype(size);
    }
    return boxes;
}

std::optional<Box> child(const QByteArray &bytes, const Box &parent, const char *type)
{
    for (const Box &box : children(bytes, parent.bodyStart, parent.bodyEnd)) {
        if (box.type == type) {
            return box;
        }
    }
    return std::nullopt;
}

std::optional<QByteArray> readMoov(QFile &file)
{
    // Box bodies are skipped by seeking, so a large media box before "moov" is never read.
    qint64 at = 0;
    const qint64 length = file.size();
    while (at + 8 <= length) {
        if (!file.seek(at)) {
            return std::nullopt;
        }
        const QByteArray header = file.read(16);
        if (header.size() < 8) {
            return std::nullopt;
        }
        quint64 size = be32(header, 0);
        qint64 headerSize = 8;
        if (size == 1 && header.size() == 16) {
            size = qFromBigEndian<quint64>(header.constData() + 8);
            headerSize = 16;
        } else if (size == 0) {
            size = quint64(length - at);
        }
        if (size < quint64(headerSize) || size > quint64(length - at)) {
            return std::nullopt;
        }
        if (header.mid(4, 4) == "moov") {
            // The limit is checked before the read, so a damaged size field cannot cause a huge
            // allocation.
            if (qint64(size) > kMaxMoovBytes || !file.seek(at)) {
                return std::nullopt;
            }
            const QByteArray moov = file.read(qint64(size));
            // A short read counts as failure, since the box offsets would point past the bytes.
            return moov.size() == qint64(size) ? std::optional(moov) : std::nullopt;
        }
        at += qint64(size);
    }
    return std::nullopt;
}

std::optional<Mp4AudioFormat> audioTrackFormat(const QByteArray &moov, const Box &trak)
{
    const std::optional<Box> mdia = child(moov, trak, "mdia");
    if (!mdia) {
        return std::nullopt;
    }
    const std::optional<Box> hdlr = child(moov, *mdia, "hdlr");
    // hdlr: version and flags (4), pre_defined (4), handler type (4).
    if (!hdlr || hdlr->bodyEnd - hdlr->bodyStart < 12 || moov.mid(hdlr->bodyStart + 8, 4) != "soun") {
        return std::nullopt;
    }
    Mp4AudioFormat format;
    const std::optional<Box> mdhd = child(moov, *mdia, "mdhd");
    // 24 bytes hold the timescale in both versions: it ends at byte 16 in version 0 and at 24 in
    // version 1.
    if (!mdhd || mdhd->bodyEnd - mdhd->bodyStart < 24) {
        return std::nullopt;
    }
    // mdhd version 0: times of 4 bytes, version 1: of 8; the timescale follows the two times.
    const bool longTimes = moov.at(mdhd->bodyStart) == 1;
    const qsizetype timescaleAt = mdhd->bodyStart + (longTimes ? 20 : 12);
    if (timescaleAt + 4 > mdhd->bodyEnd) {
        return std::nullopt;
    }
    format.timescale = be32(moov, timescaleAt);
    std::optional<Box> box = child(moov, *mdia, "minf");
    // Each step runs only if the one before found its box, so a single check after the chain
    // covers all three.
    box = box ? child(moov, *box, "stbl") : std::nullopt;
    box = box ? child(moov, *box, "stsd") : std::nullopt;
    // stsd: version and flags (4), entry count (4), then the first sample entry as a box.
    if (!box || box->bodyEnd - box->bodyStart < 8) {
        return std::nullopt;
    }
    const QList<Box> entries = children(moov, box->bodyStart + 8, box->bodyEnd);
    // An audio sample entry: reserved (6), data reference (2), version, revision, vendor (8), channel count (2),
    // sample size (2), compression id and packet size (4), sample rate as 16.16 (4).
    if (entries.isEmpty() || entries.first().bodyEnd - entries.first().bodyStart < 28) {
        return std::nullopt;
    }
    const qsizetype entry = entries.first().bodyStart;
    format.codec = entries.first().type;
    format.channels = be16(moov, entry + 16);
    // The upper 16 bits are the whole hertz: 0xBB800000 gives 48000.
    format.sampleRate = int(be32(moov, entry + 24) >> 16);
    return format;
}

} // namespace

std::optional<Mp4AudioFormat> readMp4AudioFormat(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return std::nullopt;
    }
    const std::optional<QByteArray> moov = readMoov(file);
    if (!moov) {
        return std::nullopt;
    }
    // The loaded bytes start with the "moov" header itself, so the body starts after 8 or 16
    // bytes.
    const Box root{"moov", be32(*moov, 0) == 1 ? 16 : 8, moov->size()};
    for (const Box &box : children(*moov, root.bodyStart, root.bodyEnd)) {
        if (box.type == "trak") {
            // Video tracks and incomplete audio tracks give none, and the search goes on to the
            // next track.
            if (std::optional<Mp4AudioFormat> format = audioTrackFormat(*moov, box)) {
                return format;
            }
        }
    }
    return std::nullopt;
}

} // namespace corvella
