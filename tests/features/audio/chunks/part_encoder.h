#pragma once

#include "ffmpeg/ffmpeg_runner.h"

#include <QByteArray>
#include <QString>

#include <QCoro/QCoroTask>

#include <memory>
#include <optional>

// A stand-in for the recorder's capture in tests: audio decoded from a file to PCM, and an encoder that writes
// one part at a time the way the recorder does, AAC in MP4 at 32 kHz mono, 64 kbit/s, straight to
// "<folder>/rec_<ms>.m4a". If the process feeding it dies, the encoder sees its input end and completes the file.
namespace part_encoder {

inline constexpr int kSampleRate = 32000;
inline constexpr int kBytesPerSecond = kSampleRate * 2;

// The whole file (or lavfi source, with lavfi true) as 16-bit mono PCM at 32 kHz.
std::optional<QByteArray> decodeToPcm(const QString &source, bool lavfi);

class Encoder
{
public:
    explicit Encoder(std::shared_ptr<const corvella::FfmpegRunner> ffmpeg);
    ~Encoder();

    // Starts a part written to the given file.
    void start(const QString &path);
    void feed(const QByteArray &pcm);
    // Ends the part and gives its bytes once the encoder has completed the file; removes the file.
    QCoro::Task<std::optional<QByteArray>> finish();

private:
    std::shared_ptr<const corvella::FfmpegRunner> m_ffmpeg;
    std::unique_ptr<corvella::FfmpegJob> m_job;
    QString m_path;
};

} // namespace part_encoder
