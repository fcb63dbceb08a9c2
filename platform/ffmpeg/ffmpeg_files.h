#pragma once

#include <QString>

#include <optional>

namespace corvella {

// How files are named to FFmpeg and where its work files go.
namespace ffmpeg_files {

// "file:<absolute path>": the protocol prefix makes FFmpeg read the rest as a file name, so a name starting with
// a dash or holding a colon or a "pipe:" is never an option or another protocol. None for an empty name, one
// holding a NUL, which no process argument can carry, and one that is not whole Unicode (a name read from disk
// holding bytes that are not UTF-8 arrives with U+FFFD in their place and no longer names that file).
std::optional<QString> argument(const QString &path);

// The work file of a target: ".tmp" before the extension, in the target's folder ("a/b.m4a" -> "a/b.tmp.m4a",
// "a/b" -> "a/b.tmp"), so the rename that publishes it stays within one file system.
QString workPath(const QString &target);

// Publishes a finished work file: renames it over the target when it holds bytes; otherwise removes it.
// Answers whether the target now holds the work file's bytes.
bool publish(const QString &workFile, const QString &target);

} // namespace ffmpeg_files

} // namespace corvella
