#include "core/files/whole_file.h"

#include <QFile>

namespace corvella {

namespace {

[[noreturn]] void fail(const QString &what, const QString &detail)
{
    throw FileAccessError((what + QStringLiteral(": ") + detail).toStdString());
}

void openForReading(QFile &file)
{
    if (!file.open(QIODevice::ReadOnly)) {
        fail(QStringLiteral("cannot open"), file.errorString());
    }
}

QByteArray readAllOf(QFile &file)
{
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        fail(QStringLiteral("cannot read"), file.errorString());
    }
    return bytes;
}

} // namespace

QByteArray readWholeFile(const QString &path)
{
    QFile file(path);
    openForReading(file);
    return readAllOf(file);
}

QByteArray readWholeFileInto(const QString &path, QByteArray room)
{
    QFile file(path);
    openForReading(file);
    const qint64 size = file.size();
    if (size <= 0) {
        // A file that does not tell its size is read as readWholeFile reads it.
        return readAllOf(file);
    }
    // One read of the size the file has once open, as QIODevice::readAll does for a file.
    room.resize(size);
    const qint64 got = file.read(room.data(), size);
    if (got < 0 || file.error() != QFileDevice::NoError) {
        fail(QStringLiteral("cannot read"), file.errorString());
    }
    room.resize(got);
    room.squeeze();
    return room;
}

} // namespace corvella
