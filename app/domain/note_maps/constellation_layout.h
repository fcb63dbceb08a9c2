#pragma once

#include "domain/note_maps/constellation_model.h"

#include <QHash>
#include <QPointF>
#include <QSizeF>

#include <functional>
#include <optional>

namespace corvella {

// The ideal link length's addition to the mean card size (nodeGap), the least clearance between cards and the
// spacing of the unlinked grid (cardGap), and the room between packed clusters (clusterGap).
struct ConstellationGaps
{
    double nodeGap = 58;
    double cardGap = 18;
    double clusterGap = 300;
};

struct ConstellationLayoutEdge
{
    QString key;
    QPointF from;
    QPointF to;
    double strength = 0;
};

struct ConstellationLayout
{
    QHash<QString, QPointF> positions; // the top-left of each card
    QList<ConstellationLayoutEdge> edges; // in model edge order
    QSizeF size; // each side at least 1
};

// A card during relaxation: its centre and size.
struct ConstellationNodePlace
{
    QString id;
    double x = 0;
    double y = 0;
    double w = 0;
    double h = 0;
};

// A laid-out cluster with its origin at (0, 0): its size and each card's top-left inside it.
struct ConstellationFrame
{
    double w = 1;
    double h = 1;
    QHash<QString, QPointF> place;
};

// An unmeasured card counts as 196 × 76.
inline constexpr double kConstellationCardWidth = 196;
inline constexpr double kConstellationCardHeight = 76;

// Lays each cluster out by a deterministic force-directed relaxation, packs the clusters in rows, largest
// first, and sets the unlinked notes in a grid below; the same model and sizes always give the same layout.
ConstellationLayout layoutConstellation(const ConstellationGaps &gaps, const ConstellationModel &model,
    const std::function<std::optional<QSizeF>(const QString &)> &sizeOf);

QList<ConstellationNodePlace> relaxCluster(const QStringList &ids, const QList<std::pair<int, int>> &links,
    const QList<QSizeF> &sizes, const ConstellationGaps &gaps);
// One pass that pushes every overlapping pair apart along one axis.
void separateCards(QList<ConstellationNodePlace> &nodes, double pad);
ConstellationFrame frameOf(const QList<ConstellationNodePlace> &nodes);
// How many relaxation steps a cluster of n cards gets.
int relaxIterations(qsizetype n);

} // namespace corvella
