/*
 * Turns a mind map that is already modelled, filtered and laid out into what the view draws: card
 * rows, SVG edge paths, legend chips and the selected item's panel. The functions keep no state of
 * their own, so the caller passes in folds, hits and selection and has to call again after a
 * change. Node ids tie the steps together: one id finds a card's position, its hit and, for a hub,
 * its fold. The unfiltered model feeds the root's counts and the panel, while the filtered one
 * decides which cards exist.
 */
#include "features/notes/map/qml/note_map_cards.h"

#include "core/l10n/app_localizations.h"
#include "domain/tasks/state/note_promotions.h"
#include "features/notes/map/note_map_find.h"
#include "features/notes/map/note_map_kinds.h"


namespace corvella {

NoteMapCardWidths noteMapCardWidths(bool narrow)
{
    // The values fill root, hub and leaf in that order, so a wide map has hubs of 250 and leaves
    // of 300. NoteMapScreenState::sizeOf falls back on these same widths for cards not yet
    // measured, so layout and drawing have to share them.
    return narrow ? NoteMapCardWidths{220, 196, 230} : NoteMapCardWidths{280, 250, 300};
}

MapGaps noteMapGaps(bool narrow)
{
    return narrow ? MapGaps{32, 10, 20} : MapGaps{56, 12, 26};
}

QString noteMapEdgesSvg(const QList<MapEdge> &edges, bool fromRoot)
{
    // The curves of edgePath, written out as one SVG path: a move and one cubic per edge.
    QString path;
    for (const MapEdge &edge : edges) {
        if (edge.fromRoot != fromRoot)
            continue;
        const QPainterPath curve = edgePath(edge);
        for (int i = 0; i < curve.elementCount(); ++i) {
            const QPainterPath::Element element = curve.elementAt(i);
            // A painter path stores a cubic as one curve element followed by two data elements.
            // The data elements get no letter, so C is followed by three points, as in "M 0 0 C 10
            // 0 10 20 20 20".
            const QString command = element.isMoveTo() ? QStringLiteral("M") : (element.isCurveTo() ? QStringLiteral("C") : QString());
            path += command + QStringLiteral(" %1 %2 ").arg(element.x).arg(element.y);
        }
    }
    return path;
}

namespace {

NoteMapNode hubCard(const MapBranch &branch, const NoteMapCardInputs &inputs, double width)
{
    NoteMapNode node;
    node.id = branch.id;
    node.kind = QStringLiteral("hub");
    node.width = width;
    node.label = branch.label;
    node.detail = branch.startMs ? noteMapClock(*branch.startMs) : QString();
    node.kindName = branch.kind ? mapLeafKindName(*branch.kind) : QString();
    // -1 stands for a hub without leaves, which keeps it apart from a real count; a hub with three
    // shown leaves gets 3.
    node.count = branch.leaves.isEmpty() ? -1 : int(branch.leaves.size());
    node.open = !inputs.folded.contains(branch.id);
    node.hit = inputs.hits.contains(branch.id);
    // The search flag is needed here: without a search there are no hits, and testing the hit
    // alone would dim the whole map.
    node.dimmed = inputs.searching && !node.hit;
    return node;
}

NoteMapNode leafCard(const MapBranch &branch, const MapLeaf &leaf, const NoteMapCardInputs &inputs, double width)
{
    NoteMapNode node;
    // Hits and selection hold this combined id, not the leaf's own, so it has to be built before
    // they are compared below.
    node.id = leafNodeId(branch.id, leaf.id);
    node.kind = QStringLiteral("leaf");
    node.width = width;
    node.label = leaf.text;
    // An owner wins over an answer; a leaf with neither gets an empty detail.
    node.detail = leaf.owner.value_or(leaf.answer.value_or(QString()));
    node.kindName = mapLeafKindName(leaf.kind);
    node.kindWord = noteMapKindWord(leaf.kind).toUpper();
    node.hit = inputs.hits.contains(node.id);
    node.selected = inputs.selected == node.id;
    node.dimmed = inputs.searching && !node.hit;
    return node;
}

} // namespace

QList<NoteMapNode> noteMapCards(const NoteMapCardInputs &inputs)
{
    QList<NoteMapNode> cards;
    const NoteMapCardWidths widths = noteMapCardWidths(inputs.narrow);
    const auto placed = [&inputs](NoteMapNode node) {
        // An id that the layout does not know gets a default point, so its card would land at the
        // origin.
        node.position = inputs.layout->positions.value(node.id);
        return node;
    };
    NoteMapNode root;
    root.id = QStringLiteral("root");
    root.kind = QStringLiteral("root");
    root.width = widths.root;
    root.label = inputs.model->rootTitle;
    // These counts come from the unfiltered model, so hiding a kind leaves them unchanged.
    root.detail = noteMapTopicCount(inputs.model->topicCount) + QStringLiteral(" · ")
        + noteMapItemCount(inputs.model->leafCount);
    cards << placed(root);
    for (const MapBranch &branch : inputs.shown->branches) {
        cards << placed(hubCard(branch, inputs, widths.hub));
        // The hub's own card is already added, so folding drops just its leaves.
        if (inputs.folded.contains(branch.id))
            continue;
        for (const MapLeaf &leaf : branch.leaves)
            cards << placed(leafCard(branch, leaf, inputs, widths.leaf));
    }
    return cards;
}

QVariantList noteMapLegend(const NoteMapModel &model, const QSet<MapLeafKind> &hidden)
{
    QVariantList chips;
    QSet<MapLeafKind> seen;
    for (const MapBranch &branch : model.branches) {
        for (const MapLeaf &leaf : branch.leaves) {
            if (seen.contains(leaf.kind))
                continue;
            seen.insert(leaf.kind);
            const QString word = noteMapKindWord(leaf.kind);
            chips.append(QVariantMap{
                {QStringLiteral("kindName"), mapLeafKindName(leaf.kind)},
                {QStringLiteral("word"), word},
                {QStringLiteral("tooltip"), l10nText(QStringLiteral("Show or hide every %1"),
                                                     QStringLiteral("%1 အားလုံးကို ပြမယ် သို့မဟုတ် ဝှက်မယ်"))
                                                .arg(word.toLower())},
                {QStringLiteral("hidden"), hidden.contains(leaf.kind)},
            });
        }
    }
    return chips;
}

QVariantMap noteMapPanel(const NoteMapPanelInputs &inputs)
{
    // The search runs over the unfiltered model, so an item keeps its panel when its kind is
    // hidden or its hub folded.
    const std::optional<MapLeafAt> at = findMapLeaf(*inputs.model, inputs.selected);
    if (!at)
        return {};
    const MapBranch &hub = inputs.model->branches.at(at->branch);
    const MapLeaf &leaf = hub.leaves.at(at->leaf);
    const std::optional<QString> time = hub.startMs ? std::optional<QString>(noteMapClock(*hub.startMs)) : std::nullopt;
    const QString context = time ? l10nText(QStringLiteral("%1 · said at %2"), QStringLiteral("%1 · %2 မှာ ပြောခဲ့တယ်"))
                                       .arg(hub.label, *time)
                                 : hub.label;
    const bool isAction = leaf.kind == MapLeafKind::action;
    // Without loaded promotions this stays false, so an action item is offered as not yet added.
    const bool already = isAction && inputs.promotions
        && inputs.promotions->lookup(leaf.itemId, leaf.text, std::nullopt).has_value();
    return QVariantMap{
        {QStringLiteral("kindName"), mapLeafKindName(leaf.kind)},
        {QStringLiteral("kindWord"), noteMapKindWord(leaf.kind).toUpper()},
        {QStringLiteral("text"), leaf.text},
        {QStringLiteral("detail"), leaf.owner.value_or(leaf.answer.value_or(QString()))},
        {QStringLiteral("context"), context},
        {QStringLiteral("canPlay"), time.has_value() && inputs.hasAudio},
        {QStringLiteral("playLabel"), time ? l10nText(QStringLiteral("Play from %1"), QStringLiteral("%1 ကနေ ဖွင့်မယ်")).arg(*time)
                                           : QString()},
        {QStringLiteral("canAdd"), isAction},
        {QStringLiteral("alreadyTodo"), already},
    };
}

// The reverse of mapLeafKindName, found by trying the kinds in turn. An unknown name gives no
// value, which toggleKind takes as nothing to do.
std::optional<MapLeafKind> mapLeafKindNamed(const QString &name)
{
    for (MapLeafKind kind : mapLeafKinds()) {
        if (mapLeafKindName(kind) == name)
            return kind;
    }
    return std::nullopt;
}

} // namespace corvella
