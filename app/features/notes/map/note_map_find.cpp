/*
 * Decides which nodes of the mind map are shown, found and folded, and steps through the hits. The
 * functions keep no state: models, fold sets and hits come in as arguments and go out as new
 * values. Leaf hits carry the id made by leafNodeId, and findMapLeaf compares against that same
 * function, which leads from a hit back to its leaf.
 */
#include "features/notes/map/note_map_find.h"

#include "domain/note_maps/note_map_layout.h"

namespace corvella {

NoteMapModel shownNoteMap(const NoteMapModel &model, const QSet<MapLeafKind> &hidden)
{
    if (hidden.isEmpty())
        return model;
    NoteMapModel shown = model;
    for (MapBranch &branch : shown.branches)
        branch.leaves.removeIf([&hidden](const MapLeaf &leaf) { return hidden.contains(leaf.kind); });
    return shown;
}

QStringList noteMapHits(const NoteMapModel &shown, const QSet<QString> &folded, const QString &findText)
{
    const QString query = findText.trimmed().toLower();
    QStringList hits;
    if (query.isEmpty())
        return hits;
    for (const MapBranch &branch : shown.branches) {
        if (branch.label.toLower().contains(query))
            hits << branch.id;
        if (folded.contains(branch.id))
            continue;
        for (const MapLeaf &leaf : branch.leaves) {
            // The spaces keep a query without one from matching across the end of one field and
            // the start of the next.
            const QString searched = leaf.text + QLatin1Char(' ') + leaf.owner.value_or(QString()) + QLatin1Char(' ')
                + leaf.answer.value_or(QString());
            if (searched.toLower().contains(query))
                hits << leafNodeId(branch.id, leaf.id);
        }
    }
    return hits;
}

QSet<QString> toggledFolds(const NoteMapModel &shown, const QSet<QString> &folded)
{
    QSet<QString> next;
    if (!folded.isEmpty())
        return next;
    for (const MapBranch &branch : shown.branches) {
        if (!branch.leaves.isEmpty())
            next.insert(branch.id);
    }
    return next;
}

// The positions fit only the model passed in: once hidden leaves are removed, those behind them
// move up.
std::optional<MapLeafAt> findMapLeaf(const NoteMapModel &model, const QString &nodeId)
{
    for (qsizetype b = 0; b < model.branches.size(); ++b) {
        const MapBranch &branch = model.branches.at(b);
        for (qsizetype l = 0; l < branch.leaves.size(); ++l) {
            if (leafNodeId(branch.id, branch.leaves.at(l).id) == nodeId)
                return MapLeafAt{b, l};
        }
    }
    return std::nullopt;
}

int steppedHit(int index, int step, int count)
{
    if (count <= 0)
        return index;
    // No hit is current only between typing and the next frame: Shift+Enter then means the last hit.
    if (index < 0)
        return step < 0 ? count - 1 : 0;
    // A C++ remainder can be negative, so count is added before the second one: index 0, step -1
    // and count 5 give -1, then 4.
    return ((index + step) % count + count) % count;
}

} // namespace corvella
