/*
 * Draws the constellation's links as coloured bands. A changed property goes through changed(),
 * which tells QML and asks for a repaint; the scene graph then calls updatePaintNode, which has
 * bands() turn the link maps into corners and colours. Both ways of drawing, triangles and
 * painter, take that same list, so geometry and colour rules belong in bands() and colorOf.
 */
#include "features/notes/map/qml/constellation_links_item.h"

#include <QLineF>
#include <QQuickWindow>
#include <QSGRendererInterface>
#include <QSGGeometryNode>
#include <QSGVertexColorMaterial>

namespace corvella {

ConstellationLinksItem::ConstellationLinksItem(QQuickItem *parent)
    : QQuickItem(parent)
{
    // Without this flag Qt Quick does not call updatePaintNode.
    setFlag(ItemHasContents, true);
}

void ConstellationLinksItem::changed()
{
    emit linksChanged();
    update();
}

void ConstellationLinksItem::setLinks(const QVariantList &links)
{
    m_links = links;
    changed();
}

void ConstellationLinksItem::setFocusSet(const QStringList &ids)
{
    // Compared as sets, so a new order or repeated ids cause no rebuild.
    const QSet<QString> focus(ids.cbegin(), ids.cend());
    if (focus == m_focus)
        return;
    m_focus = focus;
    changed();
}

void ConstellationLinksItem::setSearching(bool searching)
{
    if (searching == m_searching)
        return;
    m_searching = searching;
    changed();
}

void ConstellationLinksItem::setLineColor(const QColor &color)
{
    if (color == m_lineColor)
        return;
    m_lineColor = color;
    changed();
}

void ConstellationLinksItem::setAccentColor(const QColor &color)
{
    if (color == m_accentColor)
        return;
    m_accentColor = color;
    changed();
}

QColor ConstellationLinksItem::colorOf(const QString &a, const QString &b) const
{
    // A link is in focus only when both ends are. With focus {n1, n2}, n1–n2 gets the accent
    // colour at 0.9 and n1–n3 the line colour at 0.18; without a focus every link gets the line
    // colour at 0.7. A search sets 0.2 for all but leaves the choice of colour alone.
    const bool anyFocus = !m_focus.isEmpty();
    const bool inFocus = !anyFocus || (m_focus.contains(a) && m_focus.contains(b));
    double opacity = 0.18;
    if (m_searching)
        opacity = 0.2;
    else if (inFocus && anyFocus)
        opacity = 0.9;
    else if (!anyFocus)
        opacity = 0.7;
    QColor color = inFocus && anyFocus ? m_accentColor : m_lineColor;
    color.setAlphaF(float(opacity));
    return color;
}

QList<ConstellationLinkBand> ConstellationLinksItem::bands() const
{
    QList<ConstellationLinkBand> bands;
    for (const QVariant &entry : m_links) {
        const QVariantMap link = entry.toMap();
        const QPointF from(link.value(QStringLiteral("x1")).toDouble(), link.value(QStringLiteral("y1")).toDouble());
        const QPointF to(link.value(QStringLiteral("x2")).toDouble(), link.value(QStringLiteral("y2")).toDouble());
        const QLineF line(from, to);
        // A link without length has no direction to take a normal from.
        if (line.length() <= 0)
            continue;
        // Half the width, as the band reaches this far to either side: strength 0.5 is 1.9 wide,
        // so 0.95 each way.
        const double half = (link.value(QStringLiteral("strength")).toDouble() * 1.8 + 1) / 2;
        const QLineF normal = line.normalVector().unitVector();
        bands.append({from, to, (normal.p2() - normal.p1()) * half,
            colorOf(link.value(QStringLiteral("a")).toString(), link.value(QStringLiteral("b")).toString())});
    }
    return bands;
}

QSGNode *ConstellationLinksItem::updatePaintNode(QSGNode *old, UpdatePaintNodeData *)
{
    // The software scene graph draws no vertex-coloured geometry, so there the same bands are painted.
    QQuickWindow *shown = window();
    if (shown && shown->rendererInterface()->graphicsApi() == QSGRendererInterface::Software) {
        // The old node is the one returned last time, null at first. Both casts rely on the
        // graphics API staying the same while the item lives.
        auto *painted = static_cast<ConstellationLinksPainterNode *>(old);
        if (!painted)
            painted = new ConstellationLinksPainterNode(shown);
        painted->setBands(bands());
        return painted;
    }
    return updateGeometryNode(static_cast<QSGGeometryNode *>(old));
}

QSGGeometryNode *ConstellationLinksItem::updateGeometryNode(QSGGeometryNode *node) const
{
    if (!node) {
        node = new QSGGeometryNode;
        node->setGeometry(new QSGGeometry(QSGGeometry::defaultAttributes_ColoredPoint2D(), 0));
        // The ownership flags make the node delete its geometry and material; otherwise both would
        // leak.
        node->setFlag(QSGNode::OwnsGeometry);
        node->setMaterial(new QSGVertexColorMaterial);
        node->setFlag(QSGNode::OwnsMaterial);
    }
    const QList<ConstellationLinkBand> drawn = bands();
    QSGGeometry *geometry = node->geometry();
    geometry->setDrawingMode(QSGGeometry::DrawTriangles);
    // Two triangles of three corners for each band. The buffer must match the loop below, which
    // writes exactly six vertices a band.
    geometry->allocate(int(drawn.size()) * 6);
    QSGGeometry::ColoredPoint2D *vertex = geometry->vertexDataAsColoredPoint2D();
    for (const ConstellationLinkBand &band : drawn) {
        // Premultiplied, as the vertex colour material expects.
        const float alpha = band.color.alphaF();
        // At alpha 0.7 a red of 200 is stored as about 140.
        const auto r = uchar(band.color.red() * alpha), g = uchar(band.color.green() * alpha),
                   b = uchar(band.color.blue() * alpha), a = uchar(band.color.alpha());
        // The triangles share the edge from the start's minus side to the end's plus side.
        const QPointF corners[6] = {band.from + band.side, band.from - band.side, band.to + band.side,
            band.to + band.side, band.from - band.side, band.to - band.side};
        for (const QPointF &corner : corners)
            (vertex++)->set(float(corner.x()), float(corner.y()), r, g, b, a);
    }
    // A reused node must be marked, or the renderer may go on drawing the old vertices.
    node->markDirty(QSGNode::DirtyGeometry | QSGNode::DirtyMaterial);
    return node;
}

} // namespace corvella
