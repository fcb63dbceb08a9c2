#include "features/notes/map/qml/constellation_links_painter_node.h"

#include <QPainter>
#include <QPolygonF>

namespace corvella {

void ConstellationLinksPainterNode::setBands(const QList<ConstellationLinkBand> &bands)
{
    m_bands = bands;
    QRectF all;
    m_bandBounds.clear();
    m_bandBounds.reserve(bands.size());
    for (const ConstellationLinkBand &band : bands) {
        const QPolygonF corners({band.from + band.side, band.from - band.side, band.to - band.side,
            band.to + band.side});
        m_bandBounds.append(corners.boundingRect());
        all |= m_bandBounds.constLast();
    }
    // A pixel of room for the antialiased edges, so the software renderer repaints all of them.
    if (!all.isEmpty())
        all.adjust(-1, -1, 1, 1);
    setBounds(all);
}

// Zoomed in, most bands lie outside what is painted; the painter would still walk each one's edges.
void ConstellationLinksPainterNode::paint(QPainter &painter, const QRectF &shown)
{
    painter.setPen(Qt::NoPen);
    for (qsizetype i = 0; i < m_bands.size(); ++i) {
        if (!m_bandBounds.at(i).intersects(shown))
            continue;
        const ConstellationLinkBand &band = m_bands.at(i);
        painter.setBrush(band.color);
        painter.drawPolygon(QPolygonF({band.from + band.side, band.from - band.side, band.to - band.side,
            band.to + band.side}));
    }
}

} // namespace corvella
