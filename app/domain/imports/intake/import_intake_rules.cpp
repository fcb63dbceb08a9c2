/*
 * Decides by name and size whether a file may enter the audio import, and words the answers as
 * English and Burmese pairs. The size rules build on each other: the configured limit is held to a
 * ceiling, sizeProblem compares that ceiling with the estimated upload rather than with the file
 * itself, and videoAudioLimitMb may raise it for audio taken out of a video. videoFailureReport
 * joins these limits and the export tips into what the user and the analytics get. Settings come
 * in with each call and no result is kept, so the functions can be called in any order.
 */
#include "domain/imports/intake/import_intake_rules.h"

#include "core/l10n/app_localizations.h"
#include "core/services/app_config.h"
#include "domain/audio/enhance/import_shrink_rules.h"

#include <QHash>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace corvella {

namespace import_intake {

// Only the last dot counts: "talk.final.MP3" gives "mp3". A name ending in a dot gives an empty
// text, not none. Pass a bare file name, since a dot in a folder name would be found too.
std::optional<QString> extensionOf(const QString &name)
{
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    if (dot < 0)
        return std::nullopt;
    return name.mid(dot + 1).toLower();
}

// Goes by the ending alone; the content is not looked at. A name without a dot is refused.
bool isAcceptedName(const QString &name, bool videoImportEnabled)
{
    // mp4 and webm stand in this list, so they are taken even when video import is off; the switch
    // governs only mov and m4v.
    static const QStringList audio = {QStringLiteral("mp3"), QStringLiteral("m4a"),  QStringLiteral("mp4"),
                                      QStringLiteral("wav"), QStringLiteral("aac"),  QStringLiteral("flac"),
                                      QStringLiteral("ogg"), QStringLiteral("webm")};
    static const QStringList video = {QStringLiteral("mov"), QStringLiteral("m4v")};
    const std::optional<QString> extension = extensionOf(name);
    if (!extension)
        return false;
    return audio.contains(*extension) || (videoImportEnabled && video.contains(*extension));
}

// The video endings mp4, mov and m4v map to an audio type as well. A name without an ending gets
// the same fallback as an unknown one.
QString mimeTypeFor(const QString &name)
{
    static const QHash<QString, QString> types = {
        {QStringLiteral("mp3"), QStringLiteral("audio/mpeg")}, {QStringLiteral("m4a"), QStringLiteral("audio/mp4")},
        {QStringLiteral("mp4"), QStringLiteral("audio/mp4")},  {QStringLiteral("wav"), QStringLiteral("audio/wav")},
        {QStringLiteral("aac"), QStringLiteral("audio/aac")},  {QStringLiteral("flac"), QStringLiteral("audio/flac")},
        {QStringLiteral("ogg"), QStringLiteral("audio/ogg")},  {QStringLiteral("webm"), QStringLiteral("audio/webm")},
        {QStringLiteral("mov"), QStringLiteral("audio/mp4")},  {QStringLiteral("m4v"), QStringLiteral("audio/mp4")},
    };
    const std::optional<QString> extension = extensionOf(name);
    return extension ? types.value(*extension, QStringLiteral("audio/mpeg")) : QStringLiteral("audio/mpeg");
}

// The configured limit as it stands. Checks on what may be sent use uploadCeilingMb, which can be
// lower.
int uploadLimitMb(const AppConfig &config)
{
    return config.audioImportMaxMb;
}

// The 80 MB cap only ever lowers the limit: without the worker, a limit of 200 becomes 80 and a
// limit of 50 stays 50.
int uploadCeilingMb(const AppConfig &config)
{
    const int limit = uploadLimitMb(config);
    return config.importSplitViaWorker ? limit : std::min(limit, kCeilingWithoutWorkerMb);
}

// Taking the larger of the two keeps shrinking from lowering the limit: a ceiling of 80 becomes
// 2048, while a ceiling of 3000 stays 3000.
int videoAudioLimitMb(const AppConfig &config)
{
    const int ceiling = uploadCeilingMb(config);
    return config.importShrinkEnabled ? std::max(ceiling, kShrinkableVideoAudioMb) : ceiling;
}

// Puts the settings first, as the other rules here do; the shrink rules take the bytes first.
bool willShrink(const AppConfig &config, qint64 bytes, double seconds)
{
    return import_shrink::willShrink(bytes, config, seconds);
}

qint64 estimatedUploadBytes(const AppConfig &config, qint64 bytes, double seconds)
{
    return import_shrink::estimatedUploadBytes(bytes, config, seconds);
}

std::optional<QString> sizeProblem(const AppConfig &config, qint64 bytes, double seconds)
{
    const int ceiling = uploadCeilingMb(config);
    // An upload of exactly the ceiling passes. Widening to qint64 before multiplying matters, as
    // 2048 MB in bytes no longer fits a 32-bit int.
    if (qint64(ceiling) * kMiB >= estimatedUploadBytes(config, bytes, seconds))
        return std::nullopt;
    // A file that is still too large after shrinking is limited by its length, so the advice is
    // given in minutes instead of megabytes.
    if (willShrink(config, bytes, seconds)) {
        // The ceiling in bits, divided by the shrunk bit rate plus 5 percent, gives seconds, then
        // minutes. With a ceiling of 80 MB and 64 kbps that is 671,088,640 / 67,200 = about 9,986
        // s, or 166 min. Rounding down keeps the advised length within the ceiling.
        const qint64 minutes = qint64(std::floor(double(ceiling) * 8 * kMiB
                                                 / (double(config.importShrinkKbps) * 1000 * 1.05) / 60));
        const QString n = QString::number(minutes);
        return l10nText(QStringLiteral("This file is too long to upload in one go. Trim it to under ") + n
                            + QStringLiteral(" min and try again."),
                        QStringLiteral("ဒီဖိုင်က တစ်ခါတည်း တင်ဖို့ ရှည်လွန်းပါတယ်။ ") + n
                            + QStringLiteral(" မိနစ်အောက် ဖြတ်ပြီး ထပ်ကြိုးစားပါ။"));
    }
    // The size shown is that of the file itself, which the user can compare, not the estimate; it
    // is rounded to the nearest MB.
    const QString size = QString::number(std::llround(double(bytes) / kMiB));
    const QString limit = QString::number(ceiling);
    return l10nText(QStringLiteral("This file is too large to import (") + size + QStringLiteral(" MB). The limit is ")
                        + limit + QStringLiteral(" MB."),
                    QStringLiteral("ဒီဖိုင်က ထည့်သွင်းဖို့ ကြီးလွန်းပါတယ် (") + size
                        + QStringLiteral(" MB)။ ကန့်သတ်ချက်က ") + limit + QStringLiteral(" MB ပါ။"));
}

// Whole gigabytes are shown without a decimal and other sizes from 1024 MB on with one, rounded:
// 4096 reads "4 GB", 1536 "1.5 GB" and 1100 "1.1 GB".
QString sourceLimitText(int maxSourceMb)
{
    if (maxSourceMb < 1024)
        return QString::number(maxSourceMb) + QStringLiteral(" MB");
    if (maxSourceMb % 1024 == 0)
        return QString::number(maxSourceMb / 1024) + QStringLiteral(" GB");
    return QString::number(maxSourceMb / 1024.0, 'f', 1) + QStringLiteral(" GB");
}

QString exportHintFor(const QString &videoName)
{
    // The whole name must match, in either case: "video123456.mp4" and "Zoom_0.mp4" do, while
    // "video12345.mp4" has too few digits and "my zoom_0.mp4" has text in front.
    static const QRegularExpression meetingRecording(QStringLiteral("^(video\\d{6,}|zoom_\\d+)\\.mp4$"),
                                                     QRegularExpression::CaseInsensitiveOption);
    if (meetingRecording.match(videoName).hasMatch())
        return l10nText(QStringLiteral("Recorded in Zoom? Zoom also saves an audio-only .m4a file next to the video."),
                        QStringLiteral("Zoom နဲ့ ရိုက်ထားတာလား။ Zoom က ဗီဒီယိုဘေးမှာ အသံသီးသန့် .m4a ဖိုင်တစ်ခုလည်း သိမ်းပေးပါတယ်။"));
    return l10nText(QStringLiteral("On iPhone: in Shortcuts, use “Encode Media” with “Audio Only” turned on."),
                    QStringLiteral("iPhone မှာ: Shortcuts ထဲက “Encode Media” ကို “Audio Only” ဖွင့်ပြီး သုံးပါ။"));
}

QString unreadableMediaText()
{
    return l10nText(
        QStringLiteral("We couldn’t read the audio in this video. Export it as an audio file first, then import that file."),
        QStringLiteral("ဒီဗီဒီယိုထဲက အသံကို ဖတ်လို့မရပါ။ အရင်ဆုံး အသံဖိုင်အဖြစ် ထုတ်ပြီးမှ အဲဒီဖိုင်ကို ထည့်ပါ။"));
}

// The hint is given only where exporting the audio by other means could help, so a silent video or
// a full disk gets none. audioBytes is used for audioTooLarge alone.
VideoFailureReport videoFailureReport(VideoExtractFailure failure, const AppConfig &config, const QString &videoName,
                                      std::optional<qint64> audioBytes)
{
    const QString unreadable = unreadableMediaText();
    const QString hint = exportHintFor(videoName);
    switch (failure) {
    // These three failures read the same to the user; only the analytics reason tells them apart.
    case VideoExtractFailure::containerUnreadable:
        return {unreadable, hint, QStringLiteral("container_unreadable")};
    case VideoExtractFailure::codecNotSupported:
        return {unreadable, hint, QStringLiteral("codec_not_aac")};
    case VideoExtractFailure::verifyFailed:
        return {unreadable, hint, QStringLiteral("verify_failed")};
    case VideoExtractFailure::noAudioTrack:
        return {l10nText(QStringLiteral("This video has no sound, so there’s nothing to transcribe."),
                         QStringLiteral("ဒီဗီဒီယိုမှာ အသံမပါလို့ စာသားပြောင်းစရာ မရှိပါ။")),
                std::nullopt, QStringLiteral("no_audio_track")};
    case VideoExtractFailure::audioTooLarge: {
        // Rounded up, so audio just over the limit does not read as equal to it: one byte above 80
        // MB shows 81. Without audioBytes the size reads 0, so callers should pass it for this
        // failure.
        const QString size = QString::number(audioBytes ? qint64(std::ceil(double(*audioBytes) / kMiB)) : 0);
        const QString limit = QString::number(videoAudioLimitMb(config));
        return {l10nText(QStringLiteral("The audio in this video is ") + size + QStringLiteral(" MB — over the ") + limit
                             + QStringLiteral(" MB limit. Export a shorter part as audio, then import it."),
                         QStringLiteral("ဒီဗီဒီယိုထဲက အသံက ") + size + QStringLiteral(" MB ရှိပြီး ") + limit
                             + QStringLiteral(" MB ကန့်သတ်ချက်ကို ကျော်နေပါတယ်။ ပိုတိုတဲ့ အပိုင်းကို အသံအဖြစ် ထုတ်ပြီး ထည့်ပါ။")),
                std::nullopt, QStringLiteral("audio_too_large")};
    }
    case VideoExtractFailure::sourceTooLarge: {
        // This limit is on the video file as chosen, and is separate from the limit on the audio
        // taken out of it.
        const QString limit = sourceLimitText(config.videoImportMaxSourceMb);
        return {l10nText(QStringLiteral("This video is too big to open here (over ") + limit
                             + QStringLiteral("). Export just the audio, then import that file."),
                         QStringLiteral("ဒီဗီဒီယိုက ဒီမှာ ဖွင့်ဖို့ ကြီးလွန်းပါတယ် (") + limit
                             + QStringLiteral(" ထက်ကျော်)။ အသံကိုပဲ ထုတ်ပြီး အဲဒီဖိုင်ကို ထည့်ပါ။")),
                hint, QStringLiteral("source_too_large")};
    }
    case VideoExtractFailure::noSpace:
        return {l10nText(QStringLiteral("Not enough free space to get the audio out. Free up some space and try again."),
                         QStringLiteral("အသံထုတ်ဖို့ ဖုန်းထဲမှာ နေရာမလောက်ပါ။ နေရာလွတ်အနည်းငယ် ရှင်းပြီး ထပ်ကြိုးစားပါ။")),
                std::nullopt, QStringLiteral("no_space")};
    // Both are told and counted as an interruption, so analytics cannot tell a cancelled
    // extraction from one cut short.
    case VideoExtractFailure::interrupted:
    case VideoExtractFailure::cancelled:
        return {l10nText(QStringLiteral("Getting the audio stopped because Corvella was closed. Keep Corvella open and try again."),
                         QStringLiteral("Corvella ပိတ်သွားလို့ အသံထုတ်ယူတာ ရပ်သွားပါတယ်။ Corvella ကို ဖွင့်ထားပြီး ထပ်ကြိုးစားပါ။")),
                std::nullopt, QStringLiteral("interrupted")};
    }
    // Each case above returns, so this is reached only by a value with no case of its own, which
    // is then reported as an unreadable container.
    return {unreadable, hint, QStringLiteral("container_unreadable")};
}

QString megabytesText(qint64 bytes)
{
    const double mb = double(bytes) / kMiB;
    // Rounded as shown: 9.96 reads 10.0 (one decimal), 12.3 reads 12.
    return mb < 10 ? QString::number(mb, 'f', 1) : QString::number(mb, 'f', 0);
}

// The unit is chosen before rounding: 1,048,576 bytes read "1.0 MB", while one byte less reads
// "1024 KB". A file under half a KB reads "0 KB".
QString sizeText(qint64 bytes)
{
    if (bytes >= kMiB)
        return QString::number(double(bytes) / kMiB, 'f', 1) + QStringLiteral(" MB");
    return QString::number(double(bytes) / 1024, 'f', 0) + QStringLiteral(" KB");
}

QString lengthText(double seconds)
{
    // A length that is not finite is caught before llround, which has no defined result for it,
    // and reads "0s", as a negative one does. Rounding before the split avoids "59m 60s": 3599.6 s
    // becomes 3600 and reads "1h 0m 0s".
    const qint64 total = std::isfinite(seconds) ? std::max<qint64>(0, std::llround(seconds)) : 0;
    const qint64 minutes = total / 60;
    const qint64 rest = total % 60;
    if (minutes == 0)
        return QString::number(rest) + QStringLiteral("s");
    if (minutes < 60)
        return QStringLiteral("%1m %2s").arg(minutes).arg(rest);
    return QStringLiteral("%1h %2m %3s").arg(minutes / 60).arg(minutes % 60).arg(rest);
}

QString pickFailedText()
{
    return l10nText(QStringLiteral("Failed to select file"), QStringLiteral("ဖိုင် ရွေးလို့ မရပါ"));
}

QString sharedFileFailedText()
{
    return l10nText(QStringLiteral("Could not open the shared file"),
                    QStringLiteral("မျှဝေထားတဲ့ဖိုင်ကို ဖွင့်လို့ မရပါ"));
}

QString unsupportedTypeText()
{
    return l10nText(QStringLiteral("Unsupported file type. Try MP3, M4A, WAV, AAC, FLAC, or OGG."),
                    QStringLiteral("မပံ့ပိုးတဲ့ ဖိုင်အမျိုးအစားပါ။ MP3, M4A, WAV, AAC, FLAC ဒါမှမဟုတ် OGG နဲ့ ကြိုးစားကြည့်ပါ။"));
}

QString checkingDurationText()
{
    return l10nText(QStringLiteral("Checking audio duration..."),
                    QStringLiteral("အသံဖိုင်ရဲ့ ကြာချိန်ကို စစ်ဆေးနေပါတယ်…"));
}

QString noDurationText()
{
    return l10nText(QStringLiteral("Could not detect audio duration — the file may be corrupted"),
                    QStringLiteral("အသံဖိုင်ရဲ့ ကြာချိန်ကို မသိရှိနိုင်ပါ — ဖိုင် ပျက်စီးနေတာ ဖြစ်နိုင်ပါတယ်"));
}

} // namespace import_intake

} // namespace corvella
