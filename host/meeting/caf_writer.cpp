#include "host/meeting/caf_writer.h"

#include <QFile>
#include <QtEndian>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <unistd.h>

namespace corvella {

namespace {

// Where the data chunk's size lies: after the file header (8), the description chunk (12 + 32) and the data
// chunk's type (4).
constexpr qint64 kDataSizeOffset = 8 + 12 + 32 + 4;
// The edit count that opens the data chunk belongs to its size.
constexpr qint64 kEditCountBytes = 4;

template <typename T>
void appendBigEndian(QByteArray &out, T value)
{
    const T big = qToBigEndian(value);
    out.append(reinterpret_cast<const char *>(&big), sizeof big);
}

} // namespace

QByteArray CafWriter::header()
{
    QByteArray bytes("caff", 4);
    appendBigEndian<quint16>(bytes, 1); // version
    appendBigEndian<quint16>(bytes, 0); // flags
    bytes.append("desc", 4);
    appendBigEndian<qint64>(bytes, 32);
    const double rate = 32000;
    quint64 rateBits = 0;
    std::memcpy(&rateBits, &rate, sizeof rateBits);
    appendBigEndian<quint64>(bytes, rateBits);
    bytes.append("lpcm", 4);
    appendBigEndian<quint32>(bytes, 1 | 2); // float, little-endian
    appendBigEndian<quint32>(bytes, 4);     // bytes per packet
    appendBigEndian<quint32>(bytes, 1);     // frames per packet
    appendBigEndian<quint32>(bytes, 1);     // channels
    appendBigEndian<quint32>(bytes, 32);    // bits per channel
    bytes.append("data", 4);
    appendBigEndian<qint64>(bytes, -1);
    appendBigEndian<quint32>(bytes, 0); // edit count
    return bytes;
}

CafWriter::CafWriter(const QString &path)
{
    m_fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (m_fd < 0)
        throw MeetingAudioFileError(std::strerror(errno));
    const QByteArray bytes = header();
    if (!writeAll(bytes.constData(), bytes.size())) {
        const int error = errno;
        ::close(m_fd);
        m_fd = -1;
        QFile::remove(path);
        throw MeetingAudioFileError(std::strerror(error));
    }
}

CafWriter::~CafWriter()
{
    close();
}

bool CafWriter::append(const float *samples, qsizetype frames)
{
    if (m_fd < 0 || frames <= 0)
        return m_fd >= 0;
    const qint64 size = qint64(frames) * qint64(sizeof(float));
    bool written = false;
    if constexpr (QSysInfo::ByteOrder == QSysInfo::LittleEndian) {
        written = writeAll(reinterpret_cast<const char *>(samples), size);
    } else {
        QByteArray little(size, Qt::Uninitialized);
        qToLittleEndian<float>(samples, frames, little.data());
        written = writeAll(little.constData(), size);
    }
    if (!written) {
        // Part of the block may have gone out: the file is cut back to its last whole block, so that the
        // blocks after it stay whole samples.
        const qint64 whole = kDataSizeOffset + 8 + kEditCountBytes + m_dataBytes;
        if (::ftruncate(m_fd, whole) == 0)
            ::lseek(m_fd, whole, SEEK_SET);
        return false;
    }
    m_dataBytes += size;
    return true;
}

void CafWriter::close()
{
    if (m_fd < 0)
        return;
    QByteArray size;
    appendBigEndian<qint64>(size, m_dataBytes + kEditCountBytes);
    // A failure leaves the size unknown, which still reads to the end.
    if (::lseek(m_fd, kDataSizeOffset, SEEK_SET) == kDataSizeOffset)
        writeAll(size.constData(), size.size());
    ::close(m_fd);
    m_fd = -1;
}

bool CafWriter::writeAll(const char *bytes, qint64 size)
{
    while (size > 0) {
        const ssize_t written = ::write(m_fd, bytes, size_t(size));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        bytes += written;
        size -= written;
    }
    return true;
}

} // namespace corvella
