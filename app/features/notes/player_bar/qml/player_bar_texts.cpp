/*
 * Formats the bar's times, labels and colours for QML and wraps the shared playback arithmetic in
 * types QML can use. Times arrive as doubles in milliseconds, are rounded to PlaybackMs, go
 * through the shared functions and come back as a double or as text. The results depend only on
 * the arguments: a language code chooses the wording and `dark` chooses the shade.
 */
#include "features/notes/player_bar/qml/player_bar_texts.h"

#include "features/notes/player_bar/player_bar_format.h"
#include "features/notes/player_bar/player_bar_presentation.h"
#include "features/notes/player_bar/waveform_scrub.h"

#include <cmath>

namespace corvella {

namespace {

// Rounds to the nearest millisecond, halves away from zero: 1499.5 gives 1500, where a bare cast
// would give 1499. The value must be finite.
PlaybackMs ms(double value)
{
    return PlaybackMs(qint64(std::llround(value)));
}

bool burmese(const QString &languageCode)
{
    return languageCode == QLatin1String("my");
}

std::optional<NotePlayerFetchError> errorNamed(const QString &name)
{
    // Turns a name back into its error by trying each listed value. An error missing from this
    // list would read as no error at all, so a new one has to be added here.
    for (NotePlayerFetchError error : {NotePlayerFetchError::missing, NotePlayerFetchError::offline,
                                       NotePlayerFetchError::blocked, NotePlayerFetchError::failed}) {
        if (notePlayerFetchErrorName(error) == name)
            return error;
    }
    return std::nullopt;
}

} // namespace

QString PlayerBarTexts::time(double value) { return formatPlaybackTime(ms(value)); }
QString PlayerBarTexts::speed(double value) { return formatPlaybackSpeed(value); }

QVariantList PlayerBarTexts::speeds()
{
    QVariantList list;
    for (double value : playbackSpeeds())
        list << value;
    return list;
}

double PlayerBarTexts::progress(double positionMs, double durationMs)
{
    return playbackProgress(ms(positionMs), ms(durationMs));
}

double PlayerBarTexts::chipTime(bool isPlaying, double positionMs, double durationMs)
{
    // The qualifier is needed: inside the class the plain name finds this method, which does not
    // take PlaybackMs.
    return double(corvella::chipTime(isPlaying, ms(positionMs), ms(durationMs)).count());
}

QString PlayerBarTexts::chipLabel(bool isPlaying, double positionMs, double durationMs, const QString &languageCode)
{
    const bool my = burmese(languageCode);
    const QString action = isPlaying ? (my ? QStringLiteral("ခဏရပ်မယ်") : QStringLiteral("Pause"))
                                     : (my ? QStringLiteral("ဖွင့်မယ်") : QStringLiteral("Play"));
    return action + QStringLiteral(", ") + time(chipTime(isPlaying, positionMs, durationMs));
}

QString PlayerBarTexts::scrubberValue(double positionMs, double durationMs, const QString &languageCode)
{
    return scrubberValueText(ms(positionMs), ms(durationMs), languageCode);
}

double PlayerBarTexts::seekFromDx(double x, double width, double durationMs)
{
    const std::optional<PlaybackMs> target = corvella::seekFromDx(x, width, ms(durationMs));
    // A double cannot be empty, so -1 tells QML there is no position to seek to.
    return target ? double(target->count()) : -1.0;
}

double PlayerBarTexts::clampTo(double positionMs, double durationMs)
{
    return double(corvella::clampTo(ms(positionMs), ms(durationMs)).count());
}

QString PlayerBarTexts::fetchError(const QString &errorName, const QString &languageCode)
{
    return fetchErrorText(errorNamed(errorName), languageCode);
}

QString PlayerBarTexts::downloadChipLabel(double noteDurationMs, const QString &languageCode)
{
    const QString length = noteDurationMs > 0 ? time(noteDurationMs) : QString();
    if (burmese(languageCode))
        return QStringLiteral("အသံသွင်းချက်ကို ဒေါင်းလုဒ်ဆွဲပြီး ဖွင့်မယ် (%1)").arg(length);
    return QStringLiteral("Download and play the recording (%1)").arg(length);
}

QString PlayerBarTexts::percent(double progress)
{
    // Clamping first keeps the label between 0% and 100%: 0.456 gives 46%, and the -1 of an
    // unknown progress gives 0%.
    return QString::number(std::llround(std::clamp(progress, 0.0, 1.0) * 100.0)) + u'%';
}

QColor PlayerBarTexts::accent() { return QColor(0xFF36B7B9u); }

QColor PlayerBarTexts::ringColor(bool dark)
{
    // darker(125) divides the HSV value by 1.25, so the accent's strongest channel falls from 185
    // to 148.
    return dark ? accent() : accent().darker(125);
}

QColor PlayerBarTexts::ringTrack(bool dark)
{
    QColor track = ringColor(dark);
    track.setAlphaF(dark ? 0.22f : 0.16f);
    return track;
}

QColor PlayerBarTexts::unplayed(bool dark)
{
    if (!dark)
        return QColor(0xFF8AA0B4u);
    // Translucent, so the result depends on what lies beneath it, whereas the light shade is
    // opaque.
    QColor white(Qt::white);
    white.setAlphaF(0.30f);
    return white;
}

QColor PlayerBarTexts::speedHighlight(bool dark)
{
    QColor fill = accent();
    fill.setAlphaF(dark ? 0.16f : 0.12f);
    return fill;
}

QColor PlayerBarTexts::errorIcon(bool dark)
{
    return dark ? QColor(0xFFEF4444u) : QColor(0xFFB42318u);
}

QColor PlayerBarTexts::savedIcon(bool dark)
{
    return dark ? QColor(0xFF10B981u) : QColor(0xFF047857u);
}

} // namespace corvella
