#pragma once

#include "domain/note_maps/note_map_model.h"

#include <QHash>
#include <QPainterPath>
#include <QPointF>
#include <QSet>
#include <QSizeF>

#include <functional>

namespace corvella {

// The room between the root and a hub column and between a hub column and its leaves (columnGap), between two
// leaves of a hub (leafGap) and between the blocks of two hubs (hubGap).
struct MapGaps
{
    double columnGap = 56;
    double leafGap = 12;
    double hubGap = 26;
};

// A link between two boxes: "e:root:<hub id>" from the root to a hub, "e:<leaf node id>" from a hub to a leaf.
struct MapEdge
{
    QString id;
    QPointF from;
    QPointF to;
    bool fromRoot = false;

    bool operator==(const MapEdge &other) const = default;
};

// The mind map in world coordinates, none below 0: the top-left of every box by node id, the links (leaf links
// first, then the root's) and the extent of the drawing.
struct NoteMapLayout
{
    QHash<QString, QPointF> positions;
    QList<MapEdge> edges;
    QSizeF size;
};

// The node id of a leaf on a hub; the same item may hang on two hubs under two ids.
QString leafNodeId(const QString &hubId, const QString &leafId);

// Places the root in the middle, the hubs in a column on its right (and, with two sides, the later ones on its
// left) and each hub's leaves beyond it. sizeOf answers for "root", every hub and the leaves of unfolded hubs.
NoteMapLayout layoutNoteMap(const QSet<QString> &folded, const MapGaps &gaps, const NoteMapModel &model, int sides,
    const std::function<QSizeF(const QString &)> &sizeOf);

// The curve drawn for a link: it leaves and enters its boxes horizontally and bulges at least 18 units.
QPainterPath edgePath(const MapEdge &edge);

} // namespace corvella
