#pragma once

// Speech made at test time: espeak-ng's voice, looped by FFmpeg to the length asked for.

#include "ffmpeg/ffmpeg_files.h"
#include "ffmpeg/ffmpeg_runner.h"

#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QTemporaryDir>

namespace corvella::test {

struct SpeechShape
{
    // Silence after every pass of the text, as a speaker takes a breath.
    double breathSeconds = 0;
    // The noise floor every microphone has, mixed under the voice (pure digital silence makes the AAC encoder
    // overshoot its bit rate).
    double noiseAmplitude = 0.002;
    // What the voice says, once per pass.
    QString words = QStringLiteral("The quarterly meeting covered the budget, the new office and the hiring plan. "
                                   "Everyone agreed to send their notes by Friday.");
};

// Why speech cannot be made on this machine, or empty when it can.
inline QString missingSpeechTools()
{
    if (!FfmpegRunner().isAvailable()) {
        return QStringLiteral("ffmpeg and ffprobe are not installed (scripts/install-deps.sh installs them)");
    }
    if (QStandardPaths::findExecutable(QStringLiteral("espeak-ng")).isEmpty()) {
        return QStringLiteral("espeak-ng is not installed (scripts/install-deps.sh installs it)");
    }
    return QString();
}

// A WAV file of the given length in dir, or an empty path when espeak-ng or FFmpeg fails.
inline QString makeSpeech(const QTemporaryDir &dir, int seconds, SpeechShape shape = {})
{
    const QString voice = dir.filePath(QStringLiteral("voice.wav"));
    QProcess espeak;
    espeak.start(QStringLiteral("espeak-ng"),
                 {QStringLiteral("-w"), voice, shape.words});
    if (!espeak.waitForFinished(30000) || espeak.exitCode() != 0) {
        return QString();
    }
    QString pass = voice;
    if (shape.breathSeconds > 0) {
        pass = dir.filePath(QStringLiteral("voice_with_breath.wav"));
        FfmpegRequest pad;
        pad.arguments = {QStringLiteral("-i"), *ffmpeg_files::argument(voice), QStringLiteral("-af"),
                         QStringLiteral("apad=pad_dur=%1").arg(shape.breathSeconds)};
        pad.output = FfmpegOutput::WorkFile;
        pad.outputPath = pass;
        if (!FfmpegRunner().runHere(pad).completed()) {
            return QString();
        }
    }
    const QString speech = dir.filePath(QStringLiteral("speech_%1s.wav").arg(seconds));
    FfmpegRequest request;
    request.arguments = {QStringLiteral("-stream_loop"), QStringLiteral("-1"), QStringLiteral("-i"),
                         *ffmpeg_files::argument(pass), QStringLiteral("-f"), QStringLiteral("lavfi"),
                         QStringLiteral("-i"),
                         QStringLiteral("anoisesrc=amplitude=%1:sample_rate=22050").arg(shape.noiseAmplitude),
                         QStringLiteral("-filter_complex"), QStringLiteral("[0:a][1:a]amix=inputs=2:normalize=0"),
                         QStringLiteral("-t"), QString::number(seconds)};
    request.output = FfmpegOutput::WorkFile;
    request.outputPath = speech;
    return FfmpegRunner().runHere(request).completed() ? speech : QString();
}

} // namespace corvella::test
