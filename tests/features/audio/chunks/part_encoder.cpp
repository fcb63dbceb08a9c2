/*
 * Runs ffmpeg to turn a source into raw PCM, and to turn PCM fed piece by piece into AAC files.
 * The encoder holds one job at a time: start creates it, feed writes to it, and finish takes it
 * away and returns the file's bytes, after which start may be called for the next part.
 */
#include "part_encoder.h"

#include "ffmpeg/ffmpeg_files.h"

#include <QFile>

#include <QCoro/QCoroSignal>

namespace part_encoder {

using namespace corvella;

std::optional<QByteArray> decodeToPcm(const QString &source, bool lavfi)
{
    FfmpegRequest request;
    request.id = QStringLiteral("test-pcm");
    if (lavfi) {
        request.arguments << QStringLiteral("-f") << QStringLiteral("lavfi") << QStringLiteral("-i") << source;
    } else {
        request.arguments << QStringLiteral("-i") << *ffmpeg_files::argument(source);
    }
    request.arguments << QStringLiteral("-ac") << QStringLiteral("1") << QStringLiteral("-ar")
                      << QString::number(kSampleRate) << QStringLiteral("-f") << QStringLiteral("s16le");
    request.output = FfmpegOutput::StandardOutput;
    QByteArray pcm;
    const FfmpegResult result = FfmpegRunner().runHere(request, [&pcm](const QByteArray &bytes) { pcm += bytes; });
    if (!result.completed()) {
        return std::nullopt;
    }
    return pcm;
}

Encoder::Encoder(std::shared_ptr<const FfmpegRunner> ffmpeg)
    : m_ffmpeg(std::move(ffmpeg))
{
}

Encoder::~Encoder() = default;

void Encoder::start(const QString &path)
{
    m_path = path;
    FfmpegRequest request;
    request.id = QStringLiteral("test-part");
    request.arguments = {QStringLiteral("-f"), QStringLiteral("s16le"), QStringLiteral("-ar"),
                         QString::number(kSampleRate), QStringLiteral("-ac"), QStringLiteral("1"),
                         QStringLiteral("-i"), QStringLiteral("pipe:0"), QStringLiteral("-c:a"),
                         QStringLiteral("aac"), QStringLiteral("-b:a"), QStringLiteral("64k")};
    request.output = FfmpegOutput::Direct;
    request.outputPath = path;
    // Goes with the pipe:0 input above: the audio comes from feed, not from a file.
    request.feedsStandardInput = true;
    m_job = m_ffmpeg->createJob(request);
    m_job->start();
}

void Encoder::feed(const QByteArray &pcm)
{
    m_job->writeInput(pcm);
}

QCoro::Task<std::optional<QByteArray>> Encoder::finish()
{
    std::unique_ptr<FfmpegJob> job = std::move(m_job);
    // The end of input tells ffmpeg that the part is complete; without it the job would keep
    // waiting for audio.
    job->closeInput();
    // A job that has already ended will not emit finished again, so it must not be awaited.
    if (!job->isFinished()) {
        co_await qCoro(job.get(), &FfmpegJob::finished);
    }
    if (!job->result().completed()) {
        co_return std::nullopt;
    }
    // The path is read only after the wait, so the next start has to come after this task has
    // completed.
    QFile file(m_path);
    if (!file.open(QIODevice::ReadOnly)) {
        co_return std::nullopt;
    }
    QByteArray bytes = file.readAll();
    file.close();
    file.remove();
    co_return bytes;
}

} // namespace part_encoder
