#pragma once

#include "domain/audio/store/local_audio_index.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <stdexcept>

namespace corvella {

// A file of the local audio store could not be written or its folder could not be made.
class LocalAudioStoreError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// The disk side of the local audio store. Every function here blocks and runs on the store's worker thread;
// none of them touches the store's state.

struct LoadedAudioIndex
{
    LocalAudioIndex index;
    // Some entries were dropped or pointed at the folder's copy: the index must be written.
    bool changed = false;
    // Lines for the log, made on the worker and written by the store.
    QStringList logLines;
};

// Makes the folder (with missing parents), reads its index.json when there is one, and repairs paths: an
// entry whose file is gone is pointed at the file of the same name in the folder when that exists (the
// documents folder moved), and dropped otherwise. An index that cannot be read gives no entries and a log
// line. Throws LocalAudioStoreError when the folder cannot be made.
LoadedAudioIndex loadAudioIndex(const QString &folder, const QString &indexPath);

// Writes the bytes to a temporary file in the target's folder, flushes it to the disk and renames it over the
// target, so that a crash in between leaves the earlier file whole. With crashBeforeRename the write stops
// where a crash would and fails. Throws LocalAudioStoreError.
void writeFileReplacing(const QString &path, const QByteArray &bytes, bool crashBeforeRename = false);

// Deletes the file; a file that is not there fails too. Throws LocalAudioStoreError.
void deleteFile(const QString &path);

// The size of a file, 0 when there is none.
qint64 fileSizeOrZero(const QString &path);

// Deletes the folder with everything in it (links are removed, never followed) and makes it again. Throws
// LocalAudioStoreError.
void emptyFolder(const QString &folder);

} // namespace corvella
