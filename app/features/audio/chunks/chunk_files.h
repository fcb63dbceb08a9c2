#pragma once

#include <QByteArray>
#include <QString>

#include <functional>
#include <stdexcept>

namespace corvella {

// A file or folder of a chunk session could not be written.
class ChunkFileError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// Writes the bytes to a temporary file in the target's folder, flushes them to disk and renames the file over
// the target: a crash leaves the earlier file or the new one, never a mix. beforeReplace runs once the new bytes
// are on disk and before the rename. Throws ChunkFileError.
void writeFileWhole(const QString &target, const QByteArray &bytes, const std::function<void()> &beforeReplace = {});

// Makes a new folder that only the user may enter; false when the name is taken. Throws ChunkFileError when
// the folder cannot be made for another reason.
bool makeNewPrivateFolder(const QString &path);

// Reads a whole file. Throws ChunkFileError.
QByteArray readWholeFile(const QString &path);

} // namespace corvella
