/*
 * Picks an espeak-ng voice for a language code and runs the program to turn text into WAV bytes.
 * The sound passes through a file in a scratch directory of its own, which is gone when the call
 * returns. Whatever goes wrong on the way gives none, without telling which step failed.
 */
#include "functions/translate_voice_speech.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QProcess>
#include <QTemporaryDir>

namespace corvella::backend {

namespace {

// Applies to the start and to the speaking separately, so with the two seconds after a kill one
// call can block for about 42 seconds.
constexpr int kSpeechTimeoutMs = 20000;

// Codes are matched exactly, case included: "th" and "THAI" both give "th", but "thai" gives the
// English fallback.
const QHash<QString, QString> &espeakVoices()
{
    // The app's short codes and the table codes of languages espeak-ng speaks; the rest fall back to English.
    static const QHash<QString, QString> voices{
        {"my", "my"}, {"th", "th"}, {"ja", "ja"}, {"ko", "ko"}, {"ms", "ms"}, {"zh", "cmn"}, {"en", "en-us"},
        {"NONE", "my"}, {"THAI", "th"}, {"JAPANESE", "ja"}, {"KOREAN", "ko"}, {"MALAY", "ms"}, {"CHINESE", "cmn"},
        {"ENGLISH", "en-us"}, {"VIETNAMESE", "vi"}, {"FRENCH", "fr-fr"}, {"GERMAN", "de"}, {"SPANISH", "es"},
        {"ITALIAN", "it"}, {"PORTUGUESE", "pt"}, {"RUSSIAN", "ru"}, {"HINDI", "hi"}, {"INDONESIAN", "id"},
        {"DUTCH", "nl"}, {"POLISH", "pl"}, {"TURKISH", "tr"}, {"ARABIC", "ar"}, {"BENGALI", "bn"},
        {"TAMIL", "ta"}, {"SWEDISH", "sv"}, {"GREEK", "el"}, {"CZECH", "cs"}, {"FINNISH", "fi"},
        {"HUNGARIAN", "hu"}, {"ROMANIAN", "ro"}, {"DANISH", "da"}, {"NORWEGIAN", "nb"}, {"NEPALI", "ne"},
        {"CHINESE_TRADITIONAL", "yue"}, {"FILIPINO", "id"}, {"KHMER", "en-us"}, {"LAO", "en-us"},
    };
    return voices;
}

} // namespace

QString espeakVoiceFor(const QString &code)
{
    return espeakVoices().value(code, QStringLiteral("en-us"));
}

std::optional<QByteArray> speakToWav(const QString &text, const QString &voice, bool male, const QString &workDir)
{
    QDir().mkpath(workDir);
    // A fresh directory for each call keeps parallel calls from writing the same voice.wav. It is
    // declared before the process, so it is removed only after the process object is gone.
    QTemporaryDir scratch(QDir(workDir).filePath(QStringLiteral("voice-XXXXXX")));
    if (!scratch.isValid())
        return std::nullopt;
    const QString out = scratch.filePath(QStringLiteral("voice.wav"));
    QProcess process;
    process.setProcessChannelMode(QProcess::SeparateChannels);
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    const QString variant = voice + (male ? QStringLiteral("+m3") : QStringLiteral("+f3"));
    process.start(QStringLiteral("espeak-ng"), {QStringLiteral("-v"), variant, QStringLiteral("-w"), out,
                                                QStringLiteral("--stdin")});
    if (!process.waitForStarted(kSpeechTimeoutMs))
        return std::nullopt;
    process.write(text.toUtf8());
    // Ends the input; without it the program would go on waiting for more text until the timeout.
    process.closeWriteChannel();
    if (!process.waitForFinished(kSpeechTimeoutMs)) {
        process.kill();
        process.waitForFinished(2000);
        return std::nullopt;
    }
    // The exit code means something only after a normal exit, so a crash is ruled out first.
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return std::nullopt;
    QFile file(out);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray bytes = file.readAll();
    // A plain WAV header takes 44 bytes, so a file no longer than that holds no sound and counts
    // as a failure.
    if (bytes.size() <= 44)
        return std::nullopt;
    return bytes;
}

} // namespace corvella::backend
