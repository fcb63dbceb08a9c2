#pragma once

#include <QByteArray>
#include <QStringList>

#include <QCoro/QCoroTask>

#include <memory>
#include <optional>

namespace corvella {

class FfmpegRunner;

// Joins the part files of a chunk session into one MP4 audio file with FFmpeg and gives its bytes: by stream copy
// through the concat demuxer when the parts are coded alike, else by re-encoding through the concat filter.
// Writes "join_list.txt" and "joined.m4a" into the folder of the first part, where they go away with the session;
// a "joined.m4a" left there by an earlier join is moved aside ("joined.earlier.m4a") before FFmpeg runs and
// removed while it runs. Stateless.
class ChunkJoiner
{
public:
    explicit ChunkJoiner(std::shared_ptr<const FfmpegRunner> ffmpeg = {});

    // Nothing for no parts; the file's bytes for one (no FFmpeg run); otherwise the parts joined by stream
    // copy, else re-encoded to AAC at 64 kbit/s, or nothing when both fail. Throws a FileAccessError only when
    // the list cannot be written (a ChunkFileError) or the single part cannot be read.
    QCoro::Task<std::optional<QByteArray>> join(QStringList paths) const;

    // The concat demuxer's list: one "file '<name>'" line per part, a single quote inside a name written as
    // '\'' and no line feed after the last. None when a name holds a line break, which the list cannot carry.
    static std::optional<QByteArray> joinList(const QStringList &names);

private:
    std::shared_ptr<const FfmpegRunner> m_ffmpeg;
};

} // namespace corvella
