#include "domain/audio/save/recording_integrity.h"

#include "domain/audio/metering/capture_integrity.h"

#include <QFile>
#include <QtEndian>

#include <stdexcept>

namespace corvella {

namespace {

constexpr qint64 kBoxHeader = 8;
// Files this small are read whole and judged by the capture check itself, which covers its shortest-usable
// rule exactly; above it only box headers decide.
constexpr qint64 kReadWholeBelow = 64 * 1024;

[[noreturn]] void failRead(const QFile &file)
{
    throw std::runtime_error(("cannot read recording: " + file.errorString()).toStdString());
}

struct BoxHeader
{
    quint32 size = 0;
    QByteArray type;
};

BoxHeader headerAt(QFile &file, qint64 offset)
{
    if (!file.seek(offset))
        failRead(file);
    const QByteArray bytes = file.read(kBoxHeader);
    if (bytes.size() != kBoxHeader)
        failRead(file);
    return {qFromBigEndian<quint32>(bytes.constData()), bytes.mid(4, 4)};
}

// The capture check's walk over the top-level boxes, reading each header from the file.
bool mp4FileWithoutAudioPayload(QFile &file, qint64 length)
{
    if (length < kBoxHeader || headerAt(file, 0).type != "ftyp")
        return false;
    qint64 offset = 0;
    while (true) {
        if (offset + kBoxHeader > length)
            return true;
        const BoxHeader box = headerAt(file, offset);
        if (box.type == "mdat") {
            if (box.size == 0)
                return offset + kBoxHeader >= length;
            return box.size != 1 && box.size <= kBoxHeader;
        }
        if (box.size == 0)
            return true;
        if (box.size < kBoxHeader)
            return false;
        offset += qint64(box.size);
    }
}

} // namespace

bool recordingFileLooksEmpty(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        failRead(file);
    const qint64 length = file.size();
    if (length < kReadWholeBelow) {
        const QByteArray bytes = file.readAll();
        if (file.error() != QFileDevice::NoError)
            failRead(file);
        return verdictForCapturedAudio(bytes, 0) == AudioCaptureVerdict::empty;
    }
    return mp4FileWithoutAudioPayload(file, length);
}

} // namespace corvella
