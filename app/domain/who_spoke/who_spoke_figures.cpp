/*
 * Turns who-spoke data into drawable figures: colours, donut arcs, strip stretches, clock text and
 * whole minutes. The functions change no shared state; callers pass everything in.
 * voiceColourIndexes() gives the indexes for whoSpokePersonColour(), so voices listed in one
 * person row share a colour.
 */
#include "domain/who_spoke/who_spoke_figures.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace corvella {

QColor whoSpokePersonColour(int index)
{
    static const QRgb palette[] = {0xFF239196, 0xFF7C3AED, 0xFF2563EB, 0xFF059669, 0xFF4F46E5, 0xFF465F78};
    const int count = int(std::size(palette));
    // A remainder keeps the sign of the index, so the count is added before the second one: -1
    // gives 5, 7 gives 1.
    return QColor::fromRgba(palette[((index % count) + count) % count]);
}

QList<DonutArc> donutArcs(const QList<double> &shares)
{
    constexpr double turn = 2 * std::numbers::pi;
    constexpr double gap = 0.03;
    QList<DonutArc> arcs;
    double start = -std::numbers::pi / 2;
    for (const double share : shares) {
        // The gap comes off the sweep but not off the next start, so arcs do not drift: a share of
        // 0.25 sweeps about 1.541 of its 1.571 radians.
        arcs.append(DonutArc{start, std::max(0.0, turn * share - gap)});
        start += turn * share;
    }
    return arcs;
}

QList<StripStretch> stripStretches(double width, qint64 totalMs, const QList<WhoSpokeStretch> &timeline)
{
    QList<StripStretch> stretches;
    if (totalMs <= 0)
        return stretches;
    for (const WhoSpokeStretch &entry : timeline) {
        const double x = width * double(entry.startMs) / double(totalMs);
        const double length = width * double(entry.endMs - entry.startMs) / double(totalMs);
        stretches.append(StripStretch{x, std::max(1.0, length), entry.voice});
    }
    return stretches;
}

QString whoSpokeClock(qint64 ms)
{
    // Rounding before the split carries into the minutes, so the seconds part never reads 60.
    const qint64 seconds = std::llround(double(ms) / 1000.0);
    return QString::number(seconds / 60) + QLatin1Char(':') + QStringLiteral("%1").arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

qint64 roundedMinutes(qint64 ms)
{
    return std::llround(double(ms) / 60000.0);
}

QList<int> voiceColourIndexes(const WhoSpokeCard &card, const QList<PersonRow> &rows)
{
    QList<int> indexes;
    // A voice whose label is in no row keeps its own position as its colour index.
    for (qsizetype i = 0; i < card.voices.size(); ++i)
        indexes.append(int(i));
    for (const PersonRow &row : rows) {
        for (const QString &label : row.labels) {
            for (qsizetype i = 0; i < card.voices.size(); ++i) {
                if (card.voices.at(i).label == label)
                    indexes[i] = row.colorSlot;
            }
        }
    }
    return indexes;
}

int countedPeople(const WhoSpokeCard &card)
{
    return int(std::count_if(card.voices.begin(), card.voices.end(),
                             [](const WhoSpokeVoice &voice) { return !voice.mergedInto; }));
}

} // namespace corvella
