#pragma once

#include "domain/note_maps/note_map_layout.h"
#include "features/notes/map/qml/note_map_nodes.h"

#include <QSet>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>

#include <optional>

namespace corvella {

class NotePromotions;

// The widths of the cards, and the gaps between them, in the wide and the narrow form of the map.
struct NoteMapCardWidths
{
    double root;
    double hub;
    double leaf;
};
NoteMapCardWidths noteMapCardWidths(bool narrow);
MapGaps noteMapGaps(bool narrow);

// The curves of one kind of edge (from the root or to a leaf) as one path, so that the view strokes them all
// at once and crisply at any zoom.
QString noteMapEdgesSvg(const QList<MapEdge> &edges, bool fromRoot);

// What the cards show and where, in drawing order: the root, then each hub followed by its leaves unless folded.
struct NoteMapCardInputs
{
    const NoteMapModel *model = nullptr; // the whole model: the root's counts
    const NoteMapModel *shown = nullptr;
    const NoteMapLayout *layout = nullptr;
    QSet<QString> folded;
    QSet<QString> hits;
    QString selected;
    bool searching = false;
    bool narrow = false;
};
QList<NoteMapNode> noteMapCards(const NoteMapCardInputs &inputs);

// The legend's chips: one per kind that occurs, in order of first occurrence; hidden kinds keep theirs.
QVariantList noteMapLegend(const NoteMapModel &model, const QSet<MapLeafKind> &hidden);

// The selected item's panel; empty when the selection is not in the model.
struct NoteMapPanelInputs
{
    const NoteMapModel *model = nullptr;
    QString selected;
    bool hasAudio = false;
    const NotePromotions *promotions = nullptr; // none until the to-dos are loaded
};
QVariantMap noteMapPanel(const NoteMapPanelInputs &inputs);

std::optional<MapLeafKind> mapLeafKindNamed(const QString &name);

} // namespace corvella
