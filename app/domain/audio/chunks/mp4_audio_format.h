#pragma once

#include <QString>

#include <optional>

namespace corvella {

// The parameters of the first audio track of an MP4 file, as its headers declare them.
struct Mp4AudioFormat
{
    // The sample entry's code ("mp4a" for AAC).
    QByteArray codec;
    int channels = 0;
    int sampleRate = 0;
    // Units per second of the track's time stamps.
    quint32 timescale = 0;

    bool operator==(const Mp4AudioFormat &) const = default;
};

// Reads only the file's box headers and its "moov" box, so it costs a few small reads whatever the length of
// the audio. None when the file is not an MP4 file with an audio track.
std::optional<Mp4AudioFormat> readMp4AudioFormat(const QString &path);

} // namespace corvella
