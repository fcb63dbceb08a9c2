#pragma once

#include "domain/note_maps/note_map_model.h"

#include <QSet>
#include <QStringList>

#include <optional>

namespace corvella {

// The model as drawn: without the leaves of hidden kinds. Hubs stay, even when all their leaves go; the counts
// stay those of the whole model.
NoteMapModel shownNoteMap(const NoteMapModel &model, const QSet<MapLeafKind> &hidden);

// The find hits of the shown model, in map order: a hub whose label holds the query, then those of its leaves
// (unless it is folded) whose text, owner or answer holds it. The query is trimmed and matched without case.
QStringList noteMapHits(const NoteMapModel &shown, const QSet<QString> &folded, const QString &findText);

// The hubs folded after "fold or open every topic": every hub with leaves while none is folded, else none.
QSet<QString> toggledFolds(const NoteMapModel &shown, const QSet<QString> &folded);

// The hub and leaf of a leaf node id ("<hub id>/<leaf id>"), by position in the model.
struct MapLeafAt
{
    qsizetype branch = -1;
    qsizetype leaf = -1;
};
std::optional<MapLeafAt> findMapLeaf(const NoteMapModel &model, const QString &nodeId);

// The hit index after a step of +1 or -1 through count hits (no change without hits). With no current hit,
// a step forward goes to the first hit and a step back to the last.
int steppedHit(int index, int step, int count);

} // namespace corvella
