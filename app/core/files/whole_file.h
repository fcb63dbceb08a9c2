#pragma once

#include <QByteArray>
#include <QString>

#include <stdexcept>

namespace corvella {

// A file could not be opened, read or written.
class FileAccessError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// Reads a whole file. Throws FileAccessError.
QByteArray readWholeFile(const QString &path);

// Reads a whole file as readWholeFile does, into room's memory as far as the file fits it (room grows when the
// file is larger; what is left over is given back). Memory whose pages were touched beforehand, on a thread that
// had time to spare, spares the read most of its cost for files of tens of MB. Throws FileAccessError.
QByteArray readWholeFileInto(const QString &path, QByteArray room);

} // namespace corvella
