/*
 * Turns the edge maps given by QML into pen strokes and hands them to a painter node, on the
 * software renderer only; on other graphics APIs this item has no node. The setters store a value
 * and call changed, which asks for an update, and updatePaintNode then rebuilds the strokes from
 * the members. Root edges and the others form two sets because each has its own pen width.
 */
#include "features/notes/map/qml/map_edges_item.h"

#include "domain/note_maps/note_map_layout.h"
#include "features/notes/map/qml/map_edges_painter_node.h"

#include <QQuickWindow>
#include <QSGRendererInterface>

namespace corvella {

namespace {

MapEdgeStrokes strokesOf(const QVariantList &edges, bool root, const QColor &color, double width)
{
    MapEdgeStrokes strokes;
    strokes.pen = QPen(color, width, Qt::SolidLine, Qt::RoundCap, Qt::BevelJoin);
    strokes.pen.setMiterLimit(2);
    // A stroke reaches half its width beyond the curve, and one more unit leaves a margin: a width
    // of 3 gives 2.5.
    const double room = width / 2 + 1;
    for (const QVariant &entry : edges) {
        const QVariantMap edge = entry.toMap();
        // An edge without a root entry reads as false and goes with the leaves.
        if (edge.value(QStringLiteral("root")).toBool() != root)
            continue;
        MapEdge curve;
        curve.from = QPointF(edge.value(QStringLiteral("x1")).toDouble(), edge.value(QStringLiteral("y1")).toDouble());
        curve.to = QPointF(edge.value(QStringLiteral("x2")).toDouble(), edge.value(QStringLiteral("y2")).toDouble());
        curve.fromRoot = root;
        const QPainterPath path = edgePath(curve);
        strokes.curves.append(path);
        // The control points enclose the whole curve, so this box may be larger than needed but
        // never cuts it. Curves and bounds match by index.
        strokes.bounds.append(path.controlPointRect().adjusted(-room, -room, room, room));
    }
    return strokes;
}

} // namespace

MapEdgesItem::MapEdgesItem(QQuickItem *parent)
    : QQuickItem(parent)
{
    // Without this flag the scene graph does not call updatePaintNode.
    setFlag(ItemHasContents, true);
}

void MapEdgesItem::changed()
{
    emit edgesChanged();
    update();
}

void MapEdgesItem::setEdges(const QVariantList &edges)
{
    // Not compared with the old list, so even an equal one signals and redraws.
    m_edges = edges;
    changed();
}

void MapEdgesItem::setColor(const QColor &color)
{
    if (color == m_color)
        return;
    m_color = color;
    changed();
}

void MapEdgesItem::setRootWidth(double width)
{
    if (width == m_rootWidth)
        return;
    m_rootWidth = width;
    changed();
}

void MapEdgesItem::setLeafWidth(double width)
{
    if (width == m_leafWidth)
        return;
    m_leafWidth = width;
    changed();
}

QSGNode *MapEdgesItem::updatePaintNode(QSGNode *old, UpdatePaintNodeData *)
{
    QQuickWindow *shown = window();
    if (!shown || shown->rendererInterface()->graphicsApi() != QSGRendererInterface::Software) {
        // The old node belongs to this function, which must delete it before returning none.
        delete old;
        return nullptr;
    }
    // The cast holds because this function creates no other kind of node.
    auto *painted = static_cast<MapEdgesPainterNode *>(old);
    if (!painted)
        painted = new MapEdgesPainterNode(shown);
    painted->setStrokes({strokesOf(m_edges, true, m_color, m_rootWidth), strokesOf(m_edges, false, m_color, m_leafWidth)});
    return painted;
}

} // namespace corvella
