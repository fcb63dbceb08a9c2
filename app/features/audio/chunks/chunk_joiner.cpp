#include "features/audio/chunks/chunk_joiner.h"

#include "features/audio/chunks/chunk_files.h"
#include "features/audio/chunks/mp4_audio_format.h"
#include "ffmpeg/ffmpeg_files.h"
#include "ffmpeg/ffmpeg_runner.h"
#include "logging/log.h"

#include <QDir>
#include <QFileInfo>

#include <QCoro/QCoroFuture>

namespace corvella {

namespace {

const QString kTag = QStringLiteral("ChunkJoiner");

// Stream copy keeps the parts' own coding, which is only sound when every part was coded alike; the concat
// demuxer itself copies mismatched parts without complaint and the result plays at the wrong speed.
bool partsCodedAlike(const QStringList &paths)
{
    std::optional<Mp4AudioFormat> first;
    for (const QString &path : paths) {
        const std::optional<Mp4AudioFormat> format = readMp4AudioFormat(path);
        if (!format || (first && *format != *first)) {
            return false;
        }
        first = format;
    }
    return true;
}

} // namespace

ChunkJoiner::ChunkJoiner(std::shared_ptr<const FfmpegRunner> ffmpeg)
    : m_ffmpeg(ffmpeg ? std::move(ffmpeg) : std::make_shared<FfmpegRunner>())
{
}

std::optional<QByteArray> ChunkJoiner::joinList(const QStringList &names)
{
    QByteArrayList lines;
    for (const QString &name : names) {
        if (name.contains(u'\n') || name.contains(u'\r')) {
            return std::nullopt;
        }
        QString quoted = name;
        quoted.replace(QStringLiteral("'"), QStringLiteral("'\\''"));
        lines.append("file '" + quoted.toUtf8() + "'");
    }
    return lines.join('\n');
}

QCoro::Task<std::optional<QByteArray>> ChunkJoiner::join(QStringList paths) const
{
    if (paths.isEmpty()) {
        co_return std::nullopt;
    }
    if (paths.size() == 1) {
        auto reading = runOffLoop([path = paths.first()] { return readWholeFile(path); });
        co_return co_await reading;
    }

    // Every part is named to FFmpeg as "file:<absolute path>", so no name is read as another protocol.
    QStringList names;
    for (const QString &path : paths) {
        const std::optional<QString> name = ffmpeg_files::argument(path);
        if (!name) {
            logLine(kTag, QStringLiteral("a part's name cannot be given to FFmpeg"));
            co_return std::nullopt;
        }
        names.append(*name);
    }
    const std::optional<QByteArray> list = joinList(names);
    if (!list) {
        logLine(kTag, QStringLiteral("a part's name holds a line break; not joined"));
        co_return std::nullopt;
    }
    const QDir folder = QFileInfo(paths.first()).absoluteDir();
    const QString listPath = folder.filePath(QStringLiteral("join_list.txt"));
    const QString output = folder.filePath(QStringLiteral("joined.m4a"));
    auto preparing = runOffLoop([listPath, list = *list, paths] {
        writeFileWhole(listPath, list);
        return partsCodedAlike(paths);
    });
    const bool copyFits = co_await preparing;

    // The copy reads the parts through the list. The re-encode takes each part as an input of its own and joins
    // them with the concat filter, which brings every part to the first one's rate and layout: the concat demuxer
    // would hand the decoder every part with the first part's parameters.
    QStringList listInput{QStringLiteral("-f"), QStringLiteral("concat"), QStringLiteral("-safe"), QStringLiteral("0"),
                          QStringLiteral("-i"), *ffmpeg_files::argument(listPath)};
    QStringList separateInputs;
    QString filter;
    for (qsizetype i = 0; i < names.size(); ++i) {
        separateInputs << QStringLiteral("-i") << names.at(i);
        filter += QStringLiteral("[%1:a]").arg(i);
    }
    filter += QStringLiteral("concat=n=%1:v=0:a=1").arg(names.size());
    separateInputs << QStringLiteral("-filter_complex") << filter;

    struct Try
    {
        QStringList own;
        QStringList inputs;
    };
    const QList<Try> tries = {
        {{QStringLiteral("-c"), QStringLiteral("copy")}, listInput},
        {{QStringLiteral("-c:a"), QStringLiteral("aac"), QStringLiteral("-b:a"), QStringLiteral("64k")},
         separateInputs},
    };
    for (const Try &attempt : tries) {
        const QString label = attempt.own.join(u' ');
        if (attempt.inputs == listInput && !copyFits) {
            logLine(kTag, label + QStringLiteral(" failed: the parts are not coded alike"));
            continue;
        }
        FfmpegRequest request;
        request.id = QStringLiteral("chunk-join");
        request.arguments = attempt.inputs + attempt.own;
        request.output = FfmpegOutput::WorkFile;
        request.outputPath = output;
        const FfmpegResult result = co_await m_ffmpeg->run(request);
        if (result.completed()) {
            try {
                auto reading = runOffLoop([output] { return readWholeFile(output); });
                co_return co_await reading;
            } catch (const std::exception &error) {
                logLine(kTag, label + QStringLiteral(" failed: ") + QString::fromUtf8(error.what()));
                continue;
            }
        }
        logLine(kTag, label + QStringLiteral(" failed: ") + (result.log.isEmpty() ? result.describe() : result.log));
    }
    co_return std::nullopt;
}

} // namespace corvella
