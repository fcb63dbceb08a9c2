#pragma once

#include <QString>
#include <QStringList>

#include <chrono>

namespace corvella {

// How every media input handed to FFmpeg or FFprobe is pinned to the one file it names.
//
// FFmpeg picks a demuxer from a file's bytes, and some demuxers read other files or addresses the file names
// (playlists, concat and ffconcat scripts, SDP, image sequences, DASH manifests). A file that claims to be a
// song could then make FFmpeg read any file of this machine. So only the protocols of a local file and a pipe
// are allowed, and only the demuxers of plain containers and audio formats that the app records and imports.
// It is an allow-list rather than a deny-list: FFmpeg grows demuxers that follow references with its releases,
// and a deny-list would let the next one through.
namespace ffmpeg_inputs {

// The demuxers a probed input may use ("-format_whitelist"), in FFmpeg's short names.
const QStringList &allowedDemuxers();

// Whether FFprobe's "format_name" (such as "mov,mp4,m4a,3gp,3g2,mj2") names an allowed demuxer.
bool isAllowedFormat(const QString &formatName);

// Whether FFmpeg's log says it refused an input because its demuxer is not allowed.
bool logRefusedInput(const QString &log);

// The options placed before a probed input: the protocols and the demuxers it may use.
QStringList pinningOptions();

// The arguments with every input pinned: "-protocol_whitelist file,pipe" before every "-i", and the allowed
// demuxers before every "-i" whose format the caller does not force with "-f" (raw PCM on a pipe, the app's
// own concat list). A forced format is the code's choice, never the file's. Inputs that set their own lists
// are left as they are.
QStringList pinned(const QStringList &arguments);

// The most seconds a decode of an input probed at `probedSeconds` may write: the length and a margin, so that a
// file whose frames run past its header still decodes whole, and one whose header lies stops soon after.
double decodeSecondsFor(double probedSeconds);

// The wall-clock limit of such a decode: time to start and a few times the length, enough for a slow reader
// of the output and never unbounded.
std::chrono::milliseconds decodeTimeLimitFor(double probedSeconds);

} // namespace ffmpeg_inputs

} // namespace corvella
