#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

// Media for the audio tests, made at test time with FFmpeg (nothing large is kept in the tree).
namespace audio_fixtures {

// Whether ffmpeg and ffprobe can be run.
bool ffmpegAvailable();

// Runs FFmpeg with these arguments (input options, inputs, filters, codec) writing `path`; true on success.
bool make(const QString &path, const QStringList &arguments);

// A mono tone of `seconds` whose level swings slowly, like speech coming and going, encoded by the extension
// of `path` (".m4a" is AAC at 32 kHz, 64 kbit/s, as the recorder writes).
bool makeRecording(const QString &path, double seconds);

// Digital silence of `seconds`.
bool makeSilence(const QString &path, double seconds);

// The spoken reading shipped with PocketSphinx's test data, or none when that package is not installed.
std::optional<QString> speechSample();

// The speech sample scaled so that its integrated loudness is close to `lufs`, written as WAV.
bool makeSpeechAt(const QString &path, double lufs);

// The whole file, or nothing when it cannot be read.
QByteArray readFile(const QString &path);
// Replaces the file with the bytes; true when all were written.
bool writeFile(const QString &path, const QByteArray &bytes);

// FFprobe's duration of the file, and its first audio stream's codec name.
std::optional<double> durationOf(const QString &path);
QString audioCodecOf(const QString &path);

} // namespace audio_fixtures
