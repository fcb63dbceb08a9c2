#pragma once

#include "core/files/whole_file.h"

#include <QByteArray>
#include <QString>

#include <functional>

namespace corvella {

// A file or folder of a chunk session could not be written.
class ChunkFileError : public FileAccessError
{
public:
    using FileAccessError::FileAccessError;
};

// Writes the bytes to a temporary file in the target's folder, flushes them to disk and renames the file over
// the target: a crash leaves the earlier file or the new one, never a mix. beforeReplace runs once the new bytes
// are on disk and before the rename. Throws ChunkFileError.
void writeFileWhole(const QString &target, const QByteArray &bytes, const std::function<void()> &beforeReplace = {});

// Writes the bytes over the target in place, without flushing them to disk: for a file that a program started
// right after reads, and that is written anew before every such run, so that nothing reads it after a crash.
// Throws ChunkFileError.
void writeScratchFile(const QString &target, const QByteArray &bytes);

// Makes a new folder that only the user may enter; false when the name is taken. Throws ChunkFileError when
// the folder cannot be made for another reason.
bool makeNewPrivateFolder(const QString &path);

} // namespace corvella
