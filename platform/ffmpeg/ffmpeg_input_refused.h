#pragma once

#include <stdexcept>

namespace corvella {

// A media input FFmpeg may not read: a playlist, a script or another format that names further files or
// addresses (ffmpeg_inputs::allowedDemuxers). Nothing it names was opened.
class FfmpegInputRefused : public std::runtime_error
{
public:
    FfmpegInputRefused()
        : std::runtime_error("the file is of a format that names other media, which is not read")
    {
    }
};

} // namespace corvella
