#pragma once

#include "domain/note_maps/constellation_layout.h"
#include "features/notes/map/constellation_world.h"

#include <QVariantList>
#include <QVariantMap>

namespace corvella {

// The constellation as the screen's QML reads it.

// "1 link", "<n> links"; without links "No close note" on a card and "No close note yet" in the panel.
QString constellationDegreeText(int degree, bool panel);
// Each card: {id, title, degree, degreeText}, in node order.
QVariantList constellationCardRows(const ConstellationModel &model);
// Each group: {name, count, cluster, x, y, width, tooltip}.
QVariantList constellationGroupRows(const ConstellationWorld &world);
// Each link: {x1, y1, x2, y2, strength, a, b}, in layout order.
QVariantList constellationLinkRows(const ConstellationLayout &layout);
// The card boxes for the overview in node order, and those of the given notes alone.
QVariantList constellationOverviewBoxes(const ConstellationWorld &world);
QVariantList constellationMarkedBoxes(const ConstellationWorld &world, const QStringList &ids);
// The selected note's panel, empty when it is not on the map: {id, title, group, degreeText, neighbours}, each
// neighbour {id, title, line}.
QVariantMap constellationPanel(const ConstellationModel &model, const ConstellationWorld &world, const QString &selected);

} // namespace corvella
