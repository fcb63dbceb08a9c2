#include "domain/audio/chunks/chunk_joiner.h"

#include "core/files/off_loop.h"
#include "core/files/whole_file.h"
#include "domain/audio/chunks/chunk_files.h"
#include "domain/audio/chunks/mp4_audio_format.h"
#include "ffmpeg/ffmpeg_files.h"
#include "ffmpeg/ffmpeg_runner.h"
#include "logging/log.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <QCoro/QCoroFuture>

#include <algorithm>
#include <cstdio>
#include <new>
#include <utility>

namespace corvella {

namespace {

const QString kChunkJoinerTag = QStringLiteral("ChunkJoiner");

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

// What is known before FFmpeg runs.
struct Prepared
{
    bool copyFits = false;
    // The parts' size together, which the result nearly is.
    qint64 partBytes = 0;
    // An earlier result was moved aside, to be removed while FFmpeg runs.
    bool earlierAside = false;
};

// Memory for the result, its pages touched: handing out fresh pages is most of what reading a result of tens of
// MB costs, and a worker does it while FFmpeg runs. Empty when the memory cannot be had; the read then takes its
// own.
QByteArray touchedRoom(qint64 bytes)
{
    constexpr qsizetype kPage = 4096;
    try {
        QByteArray room(qsizetype(bytes), Qt::Uninitialized);
        char *data = room.data();
        for (qsizetype at = 0; at < room.size(); at += kPage) {
            data[at] = 0;
        }
        return room;
    } catch (const std::bad_alloc &) {
        return {};
    }
}

// Where a join writes: the concat demuxer's list, the result and the place an earlier result is moved aside to.
struct JoinFiles
{
    QString listPath;
    QString output;
    QString aside;

    static JoinFiles besideOf(const QString &firstPart)
    {
        const QDir folder = QFileInfo(firstPart).absoluteDir();
        return {folder.filePath(QStringLiteral("join_list.txt")), folder.filePath(QStringLiteral("joined.m4a")),
                folder.filePath(QStringLiteral("joined.earlier.m4a"))};
    }
};

// Every part is named to FFmpeg as "file:<absolute path>", so no name is read as another protocol. None when a
// part's name cannot be given.
std::optional<QStringList> ffmpegNames(const QStringList &paths)
{
    QStringList names;
    for (const QString &path : paths) {
        const std::optional<QString> name = ffmpeg_files::argument(path);
        if (!name) {
            return std::nullopt;
        }
        names.append(*name);
    }
    return names;
}

// Runs off the event loop, before FFmpeg.
Prepared prepareJoin(const JoinFiles &files, const QByteArray &list, const QStringList &paths)
{
    // The list is only FFmpeg's input for the run that follows, and every join writes it anew: flushing it to
    // disk first, as for a file that must survive a crash, would wait for whatever else the disk is writing.
    writeScratchFile(files.listPath, list);
    // An earlier result is moved aside here and removed while FFmpeg runs. Left for the new one to be renamed
    // over, it would be freed inside that rename, which runs on the event loop once FFmpeg is done, and ext4
    // starts writing the new file out there too: tens of milliseconds for an hour of audio. One that is not a
    // file or cannot be moved is left for the rename, as it always was.
    Prepared prepared;
    if (QFileInfo(files.output).isFile()) {
        prepared.earlierAside =
            std::rename(QFile::encodeName(files.output).constData(), QFile::encodeName(files.aside).constData()) == 0;
    }
    prepared.copyFits = partsCodedAlike(paths);
    for (const QString &path : paths) {
        prepared.partBytes += std::max<qint64>(QFileInfo(path).size(), 0);
    }
    return prepared;
}

// One way of joining: its own coding options and how the parts are given to FFmpeg.
struct JoinAttempt
{
    QStringList own;
    QStringList inputs;
    // A stream copy, sound only when the parts are coded alike.
    bool streamCopy = false;
};

// The copy reads the parts through the list. The re-encode takes each part as an input of its own and joins
// them with the concat filter, which brings every part to the first one's rate and layout: the concat demuxer
// would hand the decoder every part with the first part's parameters.
QList<JoinAttempt> joinAttempts(const QStringList &names, const QString &listPath)
{
    const QStringList listInput{QStringLiteral("-f"), QStringLiteral("concat"), QStringLiteral("-safe"),
                                QStringLiteral("0"), QStringLiteral("-i"), *ffmpeg_files::argument(listPath)};
    QStringList separateInputs;
    QString filter;
    for (qsizetype i = 0; i < names.size(); ++i) {
        separateInputs << QStringLiteral("-i") << names.at(i);
        filter += QStringLiteral("[%1:a]").arg(i);
    }
    filter += QStringLiteral("concat=n=%1:v=0:a=1").arg(names.size());
    separateInputs << QStringLiteral("-filter_complex") << filter;
    return {
        {{QStringLiteral("-c"), QStringLiteral("copy")}, listInput, true},
        {{QStringLiteral("-c:a"), QStringLiteral("aac"), QStringLiteral("-b:a"), QStringLiteral("64k")},
         separateInputs, false},
    };
}

// Tries each way in turn and gives the first result that could be read, into the room readied meanwhile.
QCoro::Task<std::optional<QByteArray>> firstJoined(std::shared_ptr<const FfmpegRunner> ffmpeg, QList<JoinAttempt> attempts,
                                                   bool copyFits, QString output, QFuture<QByteArray> readying)
{
    std::optional<QByteArray> room;
    for (const JoinAttempt &attempt : attempts) {
        const QString label = attempt.own.join(u' ');
        if (attempt.streamCopy && !copyFits) {
            logLine(kChunkJoinerTag, label + QStringLiteral(" failed: the parts are not coded alike"));
            continue;
        }
        FfmpegRequest request;
        request.id = QStringLiteral("chunk-join");
        request.arguments = attempt.inputs + attempt.own;
        request.output = FfmpegOutput::WorkFile;
        request.outputPath = output;
        const FfmpegResult result = co_await ffmpeg->run(request);
        if (result.completed()) {
            if (!room) {
                // Taken out of the future rather than copied from it: a buffer shared with the future would be
                // copied whole into fresh memory as soon as the read wrote to it.
                co_await readying;
                room = readying.takeResult();
            }
            try {
                auto reading = runOffLoop([output, bytes = std::exchange(*room, QByteArray())]() mutable {
                    return readWholeFileInto(output, std::move(bytes));
                });
                co_return co_await reading;
            } catch (const std::exception &error) {
                logLine(kChunkJoinerTag, label + QStringLiteral(" failed: ") + QString::fromUtf8(error.what()));
                continue;
            }
        }
        logLine(kChunkJoinerTag, label + QStringLiteral(" failed: ") + (result.log.isEmpty() ? result.describe() : result.log));
    }
    co_return std::nullopt;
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

    const std::optional<QStringList> names = ffmpegNames(paths);
    if (!names) {
        logLine(kChunkJoinerTag, QStringLiteral("a part's name cannot be given to FFmpeg"));
        co_return std::nullopt;
    }
    const std::optional<QByteArray> list = joinList(*names);
    if (!list) {
        logLine(kChunkJoinerTag, QStringLiteral("a part's name holds a line break; not joined"));
        co_return std::nullopt;
    }
    const JoinFiles files = JoinFiles::besideOf(paths.first());
    auto preparing = runOffLoop([files, list = *list, paths] { return prepareJoin(files, list, paths); });
    const Prepared prepared = co_await preparing;
    QFuture<QByteArray> readying = runOffLoop([aside = files.aside, removeAside = prepared.earlierAside,
                                               bytes = prepared.partBytes] {
        if (removeAside) {
            QFile::remove(aside);
        }
        return touchedRoom(bytes);
    });
    auto joining = firstJoined(m_ffmpeg, joinAttempts(*names, files.listPath), prepared.copyFits, files.output,
                               std::move(readying));
    co_return co_await std::move(joining);
}

} // namespace corvella
