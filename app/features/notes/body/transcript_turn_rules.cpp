/*
 * Rules that turn segments and person rows into what a transcript shows: time labels, the segment
 * playing, speaker colours and names. They are plain functions of their arguments, except
 * TurnColorMap, whose answers depend on the order in which speakers are first asked for.
 * suggestedNames supplies the name that speakerNameFace takes as `suggested`, looked up by the
 * segment's own label.
 */
#include "features/notes/body/transcript_turn_rules.h"

#include "core/l10n/app_localizations.h"

#include <algorithm>
#include <array>

namespace corvella {

namespace {

QString twoDigits(qint64 value)
{
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

// How far a segment stays lit after its end, so that a short breath between words does not flicker.
constexpr qint64 kActiveTailMs = 400;

// Both palettes hold the same six colours, with the second and third swapped.
constexpr std::array<QRgb, 6> kPersonPalette{0xFF239196, 0xFF7C3AED, 0xFF2563EB, 0xFF059669, 0xFF4F46E5, 0xFF465F78};
constexpr std::array<QRgb, 6> kAppearancePalette{0xFF239196, 0xFF2563EB, 0xFF7C3AED, 0xFF059669, 0xFF4F46E5, 0xFF465F78};

QColor paletteColor(const std::array<QRgb, 6> &palette, int index)
{
    const int size = int(palette.size());
    // Wraps both ways: 7 gives 1, and -1 gives 5. The second remainder is needed because C++ keeps
    // the sign of a negative one.
    return QColor::fromRgba(palette[std::size_t(((index % size) + size) % size)]);
}

int mixChannel(int from, int to, double t)
{
    return std::clamp(int(from + (to - from) * t), 0, 255);
}

} // namespace

QString turnTimeText(qint64 ms)
{
    // Parts of a second are dropped, not rounded: 59999 ms reads 0:59, 65000 ms reads 1:05 and
    // 3725000 ms reads 1:02:05.
    const qint64 seconds = ms / 1000;
    const qint64 hours = ms / 3600000;
    if (hours == 0)
        return QString::number(seconds / 60) + QLatin1Char(':') + twoDigits(seconds % 60);
    return QString::number(hours) + QLatin1Char(':') + twoDigits((seconds / 60) % 60) + QLatin1Char(':')
        + twoDigits(seconds % 60);
}

int activeSegmentIndex(const QList<NoteSegment> &segments, qint64 positionMs)
{
    // Finds the first segment that starts after the position, so the one before it is the last to
    // have started. An empty list, or a position before the first start, leaves none.
    const auto after = std::upper_bound(segments.cbegin(), segments.cend(), positionMs,
                                        [](qint64 position, const NoteSegment &s) { return position < s.startMs; });
    if (after == segments.cbegin())
        return -1;
    const auto current = std::prev(after);
    // A segment ending at 4000 stays lit at 4399 and goes dark at 4400, unless the next has
    // started. One without an end stays lit until the next starts.
    if (!current->endMs || positionMs < *current->endMs + kActiveTailMs)
        return int(std::distance(segments.cbegin(), current));
    return -1;
}

int activeTurnIndex(const QList<NoteSegment> &segments, bool hasSource, bool playing, qint64 positionMs)
{
    // Paused further in, the segment stays lit; only a stop at exactly 0 counts as not started.
    if (!hasSource || (!playing && positionMs == 0))
        return -1;
    return activeSegmentIndex(segments, positionMs);
}

QColor personPaletteColor(int slot)
{
    return paletteColor(kPersonPalette, slot);
}

QColor appearancePaletteColor(int index)
{
    return paletteColor(kAppearancePalette, index);
}

TurnColorMap::TurnColorMap(const QList<PersonRow> &rows)
{
    for (const PersonRow &row : rows) {
        for (const QString &label : row.labels)
            m_colors.insert(row.name.isEmpty() ? label : row.name, personPaletteColor(row.colorSlot));
    }
}

QColor TurnColorMap::colorFor(const QString &speaker)
{
    auto found = m_colors.constFind(speaker);
    if (found == m_colors.constEnd())
        found = m_colors.insert(speaker, appearancePaletteColor(int(m_colors.size())));
    return *found;
}

QColor speakerDotColor(const QColor &color, bool dark)
{
    // Mixes 42% towards white on dark and 35% towards dark ink on light. A red of 35 on dark
    // becomes 35 + 220 * 0.42 = 127, the fraction dropped.
    const QColor target = dark ? QColor(Qt::white) : QColor::fromRgba(0xFF13212F);
    const double t = dark ? 0.42 : 0.35;
    return QColor(mixChannel(color.red(), target.red(), t), mixChannel(color.green(), target.green(), t),
                  mixChannel(color.blue(), target.blue(), t), color.alpha());
}

QHash<QString, QString> suggestedNames(const QList<PersonRow> &rows)
{
    QHash<QString, QString> names;
    for (const PersonRow &row : rows) {
        // A confirmed name outranks a guess, so a named person is never offered for confirmation.
        if (!row.name.isEmpty() || !row.guess)
            continue;
        for (const QString &label : row.labels)
            names.insert(label, *row.guess);
    }
    return names;
}

SpeakerNameFace speakerNameFace(const AppLocalizations &l10n, const std::optional<QString> &label,
                                const QString &speaker, const QString &suggested, bool hasCard)
{
    const QString trimmedLabel = label.value_or(QString()).trimmed();
    QString generic;
    if (const std::optional<QString> number = voiceNumber(label))
        generic = l10n.text(QStringLiteral("Speaker ") + *number, QStringLiteral("ပြောသူ ") + *number);

    SpeakerNameFace face;
    // A speaker that differs from the label has been given a name. The numbered voice then follows
    // as secondary text, unless it would only repeat that name.
    if (speaker != trimmedLabel) {
        face.form = SpeakerNameFace::Form::Named;
        face.name = speaker;
        if (speaker != generic)
            face.secondary = generic;
        return face;
    }
    // Without a suggestion, a card or a label there is nothing to confirm, so the voice is shown
    // plainly, by number where the label has one.
    if (suggested.isEmpty() || !hasCard || trimmedLabel.isEmpty()) {
        face.name = generic.isEmpty() ? speaker : generic;
        return face;
    }
    face.form = SpeakerNameFace::Form::Suggested;
    face.name = suggested;
    face.secondary = generic;
    // A label without a number stands in for the voice, so that the question still has a subject,
    // as in "Is Speaker 2 Anna?".
    const QString voice = generic.isEmpty() ? trimmedLabel : generic;
    face.accessibleName = l10n.text(QStringLiteral("Is ") + voice + QLatin1Char(' ') + suggested + QLatin1Char('?'),
                                    voice + QStringLiteral(" က ") + suggested + QStringLiteral(" လား?"));
    return face;
}

QString playFromText(const AppLocalizations &l10n, qint64 startMs, bool playable)
{
    const QString time = turnTimeText(startMs);
    // Without audio the text promises no action and is just the time.
    if (!playable)
        return time;
    return l10n.text(QStringLiteral("Play from ") + time, time + QStringLiteral(" ကနေ ဖွင့်မယ်"));
}

} // namespace corvella
