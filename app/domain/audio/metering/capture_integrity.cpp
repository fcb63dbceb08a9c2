#include "domain/audio/metering/capture_integrity.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QtConcurrent/QtConcurrentRun>
#include <QtEndian>

#include <QCoroFuture>
#include <QCoroTimer>

#include <stdexcept>

namespace corvella {

namespace {

constexpr qsizetype kBoxHeader = 8;
constexpr qsizetype kSmallestUsable = 512;
constexpr double kTruncationCheckFromSeconds = 30;
// A tenth of what 64 kbit/s gives each second.
constexpr double kLeastBytesPerSecond = 8000 * 0.1;

quint32 sizeAt(QByteArrayView bytes, qsizetype offset)
{
    return qFromBigEndian<quint32>(bytes.data() + offset);
}

QByteArrayView typeAt(QByteArrayView bytes, qsizetype offset)
{
    return offset + kBoxHeader <= bytes.size() ? bytes.sliced(offset + 4, 4) : QByteArrayView();
}

QByteArray readWhole(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error(("cannot read recording: " + file.errorString()).toStdString());
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw std::runtime_error(("cannot read recording: " + file.errorString()).toStdString());
    return bytes;
}

} // namespace

bool isMp4WithoutAudioPayload(QByteArrayView bytes)
{
    const qsizetype n = bytes.size();
    if (n < kBoxHeader || typeAt(bytes, 0) != "ftyp")
        return false;
    qsizetype offset = 0;
    while (true) {
        if (offset + kBoxHeader > n)
            return true;
        const quint32 size = sizeAt(bytes, offset);
        const QByteArrayView type = typeAt(bytes, offset);
        if (type == "mdat") {
            if (size == 0)
                return offset + kBoxHeader >= n;
            if (size == 1 || size > kBoxHeader)
                return false;
            // 2 to 8: a media data box with nothing in it.
            return true;
        }
        if (size == 0)
            return true;
        if (size < kBoxHeader)
            return false;
        offset += qsizetype(size);
    }
}

AudioCaptureVerdict verdictForCapturedAudio(QByteArrayView bytes, double durationSeconds)
{
    if (bytes.size() < kSmallestUsable)
        return AudioCaptureVerdict::empty;
    if (isMp4WithoutAudioPayload(bytes))
        return AudioCaptureVerdict::empty;
    if (durationSeconds >= kTruncationCheckFromSeconds && double(bytes.size()) < durationSeconds * kLeastBytesPerSecond)
        return AudioCaptureVerdict::truncated;
    return AudioCaptureVerdict::ok;
}

QCoro::Task<QByteArray> readFinishedRecording(QString path, std::chrono::milliseconds deadline,
                                              std::chrono::milliseconds poll)
{
    const QDeadlineTimer until(deadline);
    qint64 previous = -1;
    while (true) {
        const QFileInfo info(path);
        const qint64 length = info.exists() ? info.size() : 0;
        if (length > 0 && length == previous) {
            // Kept in a local before it is awaited: temporaries inside a co_await expression are destroyed
            // too early by this compiler.
            const QFuture<QByteArray> reading = QtConcurrent::run(readWhole, path);
            QByteArray bytes = co_await reading;
            // An empty read means the file was cut back while it was read (a writer starting it again): wait
            // for what it writes next rather than hand back nothing.
            if (!bytes.isEmpty() && !isMp4WithoutAudioPayload(bytes))
                co_return bytes;
        }
        if (until.hasExpired())
            break;
        co_await QCoro::sleepFor(poll);
        previous = length;
    }
    if (!QFileInfo::exists(path))
        co_return QByteArray();
    const QFuture<QByteArray> reading = QtConcurrent::run(readWhole, path);
    co_return co_await reading;
}

} // namespace corvella
