#pragma once

// The rules behind a transcript shown as turns: time labels, which segment is playing, the colour of each
// speaker and how a speaker's name reads.

#include "domain/who_spoke/who_spoke.h"

#include <QColor>
#include <QHash>
#include <QList>
#include <QString>

#include <optional>

namespace corvella {

class AppLocalizations;

// "m:ss" under an hour, "h:mm:ss" from an hour on.
QString turnTimeText(qint64 ms);

// The segment playing at `positionMs`: the last one that started by then, unless it ended 400 ms or more
// before. -1 when none. Segments are sorted by start; the search is binary so that a long transcript costs
// nothing per position update.
int activeSegmentIndex(const QList<NoteSegment> &segments, qint64 positionMs);

// The same, as the page follows the player: nothing without a source, nor while stopped at the start.
int activeTurnIndex(const QList<NoteSegment> &segments, bool hasSource, bool playing, qint64 positionMs);

// Named people keep the colour of their first voice; speakers seen only in the transcript take the next
// colour in order of appearance. Both palettes repeat after six.
QColor personPaletteColor(int slot);
QColor appearancePaletteColor(int index);

// The colour of each speaker of one transcript, filled from the people first, then as speakers appear.
class TurnColorMap
{
public:
    TurnColorMap() = default;
    explicit TurnColorMap(const QList<PersonRow> &rows);
    QColor colorFor(const QString &speaker);

private:
    QHash<QString, QColor> m_colors;
};

// The dot beside a speaker: the colour softened towards the page's background ink.
QColor speakerDotColor(const QColor &color, bool dark);

// The names behind a guessed voice: voice label to the backend's suggested name, for unnamed people only.
QHash<QString, QString> suggestedNames(const QList<PersonRow> &rows);

// How a speaker's name reads above their turn.
struct SpeakerNameFace
{
    enum class Form { Named, Plain, Suggested };
    Form form = Form::Plain;
    QString name; // in the speaker's colour
    QString secondary; // after " · " in muted ink; empty when none
    QString accessibleName; // the question a suggested name asks; empty otherwise
};

SpeakerNameFace speakerNameFace(const AppLocalizations &l10n, const std::optional<QString> &label,
                                const QString &speaker, const QString &suggested, bool hasCard);

// The accessible name of a segment's time.
QString playFromText(const AppLocalizations &l10n, qint64 startMs, bool playable);

} // namespace corvella
