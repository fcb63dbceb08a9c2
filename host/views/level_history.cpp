/*
 * Keeps a rolling list of level readings and derives the bars' heights and opacities from it.
 * Adding a level or changing the bar count trims the oldest entries, so the list is never longer
 * than the bars, which heights() relies on for its indexes.
 */
#include "host/views/level_history.h"

#include <algorithm>

namespace corvella {

LevelHistory::LevelHistory(QObject *parent)
    : QObject(parent)
{
}

void LevelHistory::setLevel(double level)
{
    level = std::clamp(level, 0.0, 1.0);
    if (m_started && level == m_level)
        return;
    const bool first = !m_started;
    m_started = true;
    m_level = level;
    if (!first) {
        m_history.append(level);
        trim();
    }
    emit levelsChanged();
}

void LevelHistory::setBars(int bars)
{
    bars = std::max(bars, 1);
    if (bars == m_bars)
        return;
    m_bars = bars;
    trim();
    emit levelsChanged();
}

void LevelHistory::restart()
{
    // The next level that differs from m_level now counts as a reading, even if none was set
    // before.
    m_started = true;
    m_history.clear();
    emit levelsChanged();
}

void LevelHistory::trim()
{
    while (m_history.size() > m_bars)
        m_history.removeFirst();
}

QList<qreal> LevelHistory::heights() const
{
    QList<qreal> heights(m_bars, kLowestHeight);
    // With 10 bars and 3 levels, bars 7 to 9 take levels 0 to 2.
    const qsizetype empty = m_bars - m_history.size();
    for (qsizetype bar = empty; bar < m_bars; ++bar)
        heights[bar] = std::max(kLowestHeight, m_history[bar - empty] * kFullHeight);
    return heights;
}

QList<qreal> LevelHistory::opacities() const
{
    QList<qreal> opacities;
    opacities.reserve(m_bars);
    for (int bar = 0; bar < m_bars; ++bar)
        opacities.append(0.35 + 0.65 * bar / m_bars);
    return opacities;
}

} // namespace corvella
