/*
 * Draws a bar of coloured stretches over a base colour. Each setter ignores an unchanged value;
 * otherwise it stores the value, emits stripChanged and schedules a repaint. paint turns the maps
 * into a timeline, has stripStretches fit it to the item's width and fills one full-height
 * rectangle per result.
 */
#include "features/who_spoke/qml/strip_painter.h"

#include "domain/who_spoke/who_spoke_figures.h"

#include <QPainter>

namespace corvella {

StripPainter::StripPainter(QQuickItem *parent)
    : QQuickPaintedItem(parent)
{
}

void StripPainter::setTotalMs(double totalMs)
{
    if (m_totalMs == totalMs)
        return;
    m_totalMs = totalMs;
    emit stripChanged();
    update();
}

void StripPainter::setStretches(const QVariantList &stretches)
{
    if (m_stretches == stretches)
        return;
    m_stretches = stretches;
    emit stripChanged();
    update();
}

void StripPainter::setBaseColour(const QColor &colour)
{
    if (m_base == colour)
        return;
    m_base = colour;
    emit stripChanged();
    update();
}

void StripPainter::paint(QPainter *painter)
{
    painter->fillRect(QRectF(0, 0, width(), height()), m_base);
    QList<WhoSpokeStretch> timeline;
    QList<QColor> colours;
    for (const QVariant &value : m_stretches) {
        const QVariantMap entry = value.toMap();
        // The voice number is the entry's own index, read before its colour is appended: the third
        // entry gets 2 and finds its colour at colours.at(2).
        timeline.append(WhoSpokeStretch{qint64(entry.value(QStringLiteral("start")).toDouble()),
                                        qint64(entry.value(QStringLiteral("end")).toDouble()), int(colours.size())});
        colours.append(entry.value(QStringLiteral("colour")).value<QColor>());
    }
    for (const StripStretch &stretch : stripStretches(width(), qint64(m_totalMs), timeline))
        painter->fillRect(QRectF(stretch.x, 0, stretch.width, height()), colours.at(stretch.voice));
}

} // namespace corvella
