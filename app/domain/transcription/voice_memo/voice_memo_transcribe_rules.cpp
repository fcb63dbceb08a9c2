/*
 * Makes the choices a voice memo's transcription run depends on, from values handed in and without
 * touching files or the network. The route choice looks at the cloud copy first and falls back to
 * the length of the recording, which is also the entry point when the caller brings its own file.
 * The remaining helpers shape what is sent and what the user sees. The only state kept between
 * calls is the pair of title prefixes that the title check works out once.
 */
#include "domain/transcription/voice_memo/voice_memo_transcribe_rules.h"

#include "core/errors/error_helpers.h"
#include "core/l10n/app_localizations.h"
#include "domain/audio/store/local_audio_entry.h"
#include "domain/audio/voice_memo/voice_memo_title.h"
#include "domain/transcription/voice_memo/voice_memo_transcribe_texts.h"

#include <algorithm>
#include <cmath>

namespace corvella::voice_memo_transcribe_rules {

namespace {

// The default title of a language up to and with its dash ("Voice memo —").
QString defaultTitlePrefix(const QString &localeName)
{
    // The moment passed in does not matter as long as it shows only after the dash, where the
    // title is cut.
    const QString title = voiceMemoTitle(QDateTime::currentDateTime(), lookupAppLocalizations(localeName));
    const qsizetype dash = title.indexOf(QChar(0x2014));
    return dash < 0 ? title : title.left(dash + 1);
}

} // namespace

// A present but empty path counts as no copy, so the run then goes by length.
bool useCloudCopyForTranscription(const std::optional<QString> &cloudPath, bool trimmed)
{
    return !trimmed && cloudPath && !cloudPath->isEmpty();
}

Route chooseRoute(const std::optional<QString> &cloudPath, bool trimmed, double effectiveSeconds)
{
    if (useCloudCopyForTranscription(cloudPath, trimmed))
        return Route::cloudJob;
    return chooseFileRoute(effectiveSeconds);
}

Route chooseFileRoute(double effectiveSeconds)
{
    // The limit itself still goes inline: 180.0 seconds is an inline request, 180.5 a fresh
    // upload.
    return effectiveSeconds > kInlineLimitSeconds ? Route::freshUploadJob : Route::inlineRequest;
}

QString idempotencyKey(const QString &noteId, std::optional<qint64> trimStartMs, std::optional<qint64> trimEndMs)
{
    // For note "n1", an untrimmed recording gives "vm:n1:0-0" and one trimmed only at the start,
    // at 1500 ms, gives "vm:n1:1500-0". The same note and bounds give the same key again, while
    // moving a bound changes it.
    return QStringLiteral("vm:%1:%2-%3").arg(noteId).arg(trimStartMs.value_or(0)).arg(trimEndMs.value_or(0));
}

QString mimeTypeForPath(const QString &path)
{
    return path.toLower().endsWith(QLatin1String(".mp3")) ? QStringLiteral("audio/mpeg") : QStringLiteral("audio/mp4");
}

QString sentLanguage(const QString &language)
{
    return language.isEmpty() ? QStringLiteral("NONE") : language;
}

bool isDefaultVoiceMemoTitle(const QString &title)
{
    if (title.isEmpty())
        return true;
    // Both prefixes are checked whatever the app language is now, because a memo may have been
    // titled before the language was switched. They are static, so the localizations are looked up
    // on the first non-empty title only.
    static const QString english = defaultTitlePrefix(QStringLiteral("en"));
    static const QString burmese = defaultTitlePrefix(QStringLiteral("my"));
    return title.startsWith(english) || title.startsWith(burmese);
}

bool canReusePlaybackCopy(const LocalAudioEntry &entry, const AppConfig &config, bool playbackCopyComplete)
{
    if (entry.isTrimmed() || entry.tabletopMode)
        return false;
    // The copy was made with the plain chain; any other switch would make a different file.
    const bool plainChain = !config.ffmpegAtempoEnabled && !config.ffmpegSilenceCollapseEnabled
        && !config.ffmpegAfftdnEnabled && !config.ffmpegResample16kEnabled && config.ffmpegLoudnormTargetLufs == -16.0;
    // The loudness target is compared exactly, so even -16.5 rules the copy out.
    return plainChain && playbackCopyComplete;
}

QString friendlyError(const std::exception_ptr &error, NetworkStatus verdict)
{
    // The verdict counts only for an error that may pass; any other error gets the general text,
    // even on a blocked network.
    if (!isTransientError(error))
        return voice_memo_transcribe_texts::notTranscribedNow();
    if (verdict == NetworkStatus::blocked)
        return voice_memo_transcribe_texts::networkBlocked();
    return voice_memo_transcribe_texts::serviceUnreachable();
}

int preparePercent(double fraction)
{
    // 0.125 becomes 12.5 and is published as 13; 0.996 rounds to 100 and is held at 99, and a
    // negative fraction gives 0.
    return std::clamp(int(std::lround(fraction * 100.0)), 0, 99);
}

} // namespace corvella::voice_memo_transcribe_rules
