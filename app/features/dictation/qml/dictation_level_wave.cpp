/*
 * Keeps a sliding window of the levels it is given and paints it as a row of rounded bars.
 * setLevel feeds the window and asks for a repaint; paint then gets each bar's size and strength
 * from shownLevel, barHeight and barOpacity.
 */
#include "features/dictation/qml/dictation_level_wave.h"

#include "features/dictation/qml/dictation_look.h"

#include <QPainter>

#include <algorithm>

namespace corvella {

DictationLevelWave::DictationLevelWave(QQuickItem *parent)
    : QQuickPaintedItem(parent)
{
    setImplicitWidth(kBars * kBarWidth + (kBars - 1) * kGap);
    setImplicitHeight(kHeight);
    setAntialiasing(true);
}

void DictationLevelWave::componentComplete()
{
    QQuickPaintedItem::componentComplete();
    m_complete = true;
}

void DictationLevelWave::setLevel(double level)
{
    // The host's levels come as they are: no smoothing here.
    m_level = level;
    if (m_complete) {
        m_levels.append(level);
        while (m_levels.size() > kBars)
            m_levels.removeFirst();
        update();
    }
    emit levelChanged();
}

double DictationLevelWave::shownLevel(int bar) const
{
    const int held = int(m_levels.size());
    // With 5 levels held, first is 7: bars 0 to 6 rest, bar 7 shows the oldest level and bar 11
    // the newest.
    const int first = kBars - held;
    return bar >= first ? m_levels.at(bar - first) : kResting;
}

double DictationLevelWave::barHeight(double level)
{
    // A level of 0.5 gives 9; 0.1 would give 1.8 and is raised to 3, and levels above 1 stop at
    // 18.
    return std::clamp(level * kHeight, kMinBar, kHeight);
}

double DictationLevelWave::barOpacity(int bar)
{
    // Rises from 0.35 at bar 0 to about 0.95 at bar 11.
    return 0.35 + bar * 0.65 / kBars;
}

void DictationLevelWave::paint(QPainter *painter)
{
    painter->setPen(Qt::NoPen);
    const double top = (height() - kHeight) / 2;
    for (int bar = 0; bar < kBars; ++bar) {
        QColor color = DictationLook::waveColor();
        color.setAlphaF(float(barOpacity(bar)));
        painter->setBrush(color);
        const double h = barHeight(shownLevel(bar));
        const QRectF rect(bar * (kBarWidth + kGap), top + (kHeight - h) / 2, kBarWidth, h);
        painter->drawRoundedRect(rect, 2, 2);
    }
}

} // namespace corvella
