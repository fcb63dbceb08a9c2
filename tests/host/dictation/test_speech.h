#pragma once

// A spoken sentence for tests, made with espeak-ng, and FFmpeg's reading of encoded audio as 16 kHz samples.

#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QtEndian>

#include <optional>
#include <vector>

namespace corvella::test {

// Why speech cannot be made here; empty when it can.
inline QString speechToolsMissing()
{
    for (const char *program : {"espeak-ng", "ffmpeg"}) {
        if (QStandardPaths::findExecutable(QString::fromLatin1(program)).isEmpty())
            return QStringLiteral("%1 is not installed (scripts/install-deps.sh installs it)").arg(QLatin1String(program));
    }
    return {};
}

// Writes the sentence, spoken, as a WAV file; false when espeak-ng failed.
inline bool speakInto(const QString &path, const QString &sentence)
{
    QProcess espeak;
    espeak.start(QStringLiteral("espeak-ng"), {QStringLiteral("-v"), QStringLiteral("en-us"), QStringLiteral("-s"),
                                               QStringLiteral("150"), QStringLiteral("-w"), path, sentence});
    return espeak.waitForFinished(30000) && espeak.exitStatus() == QProcess::NormalExit && espeak.exitCode() == 0;
}

// The encoded audio decoded by FFmpeg to 16 kHz mono 16-bit samples; none when FFmpeg failed.
inline std::optional<std::vector<qint16>> decodedBy16kFfmpeg(const QByteArray &encoded)
{
    QProcess ffmpeg;
    ffmpeg.start(QStringLiteral("ffmpeg"), {QStringLiteral("-nostdin"), QStringLiteral("-hide_banner"),
                                            QStringLiteral("-loglevel"), QStringLiteral("error"), QStringLiteral("-i"),
                                            QStringLiteral("pipe:0"), QStringLiteral("-f"), QStringLiteral("s16le"),
                                            QStringLiteral("-ac"), QStringLiteral("1"), QStringLiteral("-ar"),
                                            QStringLiteral("16000"), QStringLiteral("pipe:1")});
    if (!ffmpeg.waitForStarted(10000))
        return std::nullopt;
    ffmpeg.write(encoded);
    ffmpeg.closeWriteChannel();
    if (!ffmpeg.waitForFinished(30000) || ffmpeg.exitCode() != 0)
        return std::nullopt;
    const QByteArray raw = ffmpeg.readAllStandardOutput();
    std::vector<qint16> samples(std::size_t(raw.size() / 2));
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = qFromLittleEndian<qint16>(raw.constData() + 2 * i);
    return samples;
}

} // namespace corvella::test
