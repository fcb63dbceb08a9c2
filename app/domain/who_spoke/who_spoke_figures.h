#pragma once

// The figures of the who-spoke views: the colours of the people, the donut's arcs and the timeline strip's
// stretches, the clock under the strip and the talk-time lines. Geometry is in the units the view gives.

#include "domain/who_spoke/who_spoke.h"

#include <QColor>
#include <QList>
#include <QString>

namespace corvella {

// The colour of the person whose first voice sits at this position of the card; six colours in turn.
QColor whoSpokePersonColour(int index);

// One segment of the donut, in radians from the positive x axis, clockwise (as a painter's y grows down).
struct DonutArc
{
    double start = 0;
    double sweep = 0;
};

// One arc a share, from the top, clockwise; each a small gap shorter than its share, never below nothing.
QList<DonutArc> donutArcs(const QList<double> &shares);

// One stretch of the strip: from x, at least 1 wide, in the colour of the voice at that card position.
struct StripStretch
{
    double x = 0;
    double width = 0;
    int voice = 0;
};

// None while the total is 0 or the timeline is empty: there is then no strip.
QList<StripStretch> stripStretches(double width, qint64 totalMs, const QList<WhoSpokeStretch> &timeline);

// Minutes and seconds of a duration, the seconds rounded half away from zero: 59.5 s is "1:00".
QString whoSpokeClock(qint64 ms);

// Whole minutes of a duration, rounded half away from zero.
qint64 roundedMinutes(qint64 ms);

// The card position of every voice mapped to the colour index of the person row it belongs to.
QList<int> voiceColourIndexes(const WhoSpokeCard &card, const QList<PersonRow> &rows);

// The people the tile counts: voices that do not count as another.
int countedPeople(const WhoSpokeCard &card);

} // namespace corvella
