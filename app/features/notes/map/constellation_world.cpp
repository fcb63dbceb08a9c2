/*
 * Turns a graph of linked notes and its layout into the rectangles, view fits and wording a map of
 * them is drawn with. constellationWorldOf comes first: it joins positions with measured sizes and
 * gathers links and groups into one ConstellationWorld, which constellationFit and
 * constellationOutOfFocus then read. The text functions work from the model or a single neighbour
 * instead and need no world. Label sizes depend on the zoom, and the zoom that frames a map
 * depends on the labels, so the fitting functions work the two out in turns. Nothing is kept
 * between calls except one compiled pattern.
 */
#include "features/notes/map/constellation_world.h"

#include "core/l10n/app_localizations.h"
#include "domain/note_maps/map_view.h"

#include <QMap>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace corvella {

namespace {

QString constellationLinkCount(int links)
{
    return links == 1 ? l10nText(QStringLiteral("1 link"), QStringLiteral("ချိတ်ဆက်မှု ၁ ခု"))
                      : l10nText(QStringLiteral("%1 links"), QStringLiteral("ချိတ်ဆက်မှု %1 ခု")).arg(links);
}

// Groups come out in ascending cluster order because QMap iterates by key, with the unlinked notes
// appended last as cluster -1. constellationFit relies on this order when it falls back to the
// first group.
QList<ConstellationGroup> constellationGroupsOf(const ConstellationModel &model, const QHash<QString, QRectF> &boxes)
{
    QMap<int, QList<ConstellationNode>> byCluster;
    for (const ConstellationNode &node : model.nodes) {
        // Notes without a link stay out of the clusters; they are gathered from model.unlinked
        // below.
        if (node.degree > 0)
            byCluster[node.cluster].append(node);
    }
    QList<ConstellationGroup> groups;
    for (auto it = byCluster.cbegin(); it != byCluster.cend(); ++it) {
        QList<QRectF> rects;
        for (const ConstellationNode &node : it.value())
            rects.append(boxes.value(node.id));
        const std::optional<QRectF> rect = boundsOf(rects);
        const std::optional<ConstellationNode> hub = groupHub(it.value());
        if (!rect || !hub)
            continue;
        const QString name = l10nText(QStringLiteral("Around “%1”"), QStringLiteral("“%1” ဝန်းကျင်")).arg(hub->title);
        groups.append({it.key(), int(it.value().size()), name, *rect});
    }
    QList<QRectF> loose;
    for (const QString &id : model.unlinked) {
        if (boxes.contains(id))
            loose.append(boxes.value(id));
    }
    if (const std::optional<QRectF> rect = boundsOf(loose)) {
        // The count covers all unlinked notes, while the rectangle spans only those that have a
        // box.
        groups.append({-1, int(model.unlinked.size()),
            l10nText(QStringLiteral("Not linked yet"), QStringLiteral("မချိတ်ဆက်ရသေးပါ")), *rect});
    }
    return groups;
}

} // namespace

ConstellationWorld constellationWorldOf(const ConstellationModel &model, const ConstellationLayout &layout,
    const QHash<QString, QSizeF> &measured)
{
    ConstellationWorld world;
    for (const ConstellationNode &node : model.nodes) {
        // A card not laid out yet stands at the origin; one not measured yet counts as the usual card.
        const QSizeF size = measured.value(node.id, QSizeF(kConstellationCardWidth, kConstellationCardHeight));
        const QRectF box(layout.positions.value(node.id), size);
        world.boxes.insert(node.id, box);
        // QHash iterates in no fixed order, so the list keeps the order of the nodes.
        world.orderedBoxes.append({node.id, box});
        world.titles.insert(node.id, node.title);
    }
    for (const ConstellationEdge &edge : model.edges) {
        // Each link is stored under both of its ends, so either note finds the other. A note
        // without links gets no entry at all, which constellationOutOfFocus has to allow for.
        world.neighbours[edge.a].append({edge.b, edge.similarity, edge.strength});
        world.neighbours[edge.b].append({edge.a, edge.similarity, edge.strength});
    }
    for (QList<ConstellationNeighbour> &list : world.neighbours) {
        // Equal similarities keep the order of the model's edges, so the list does not reshuffle
        // between builds of the same model.
        std::stable_sort(list.begin(), list.end(),
            [](const ConstellationNeighbour &x, const ConstellationNeighbour &y) { return x.similarity > y.similarity; });
    }
    // The groups are measured from the boxes, so these must be complete by now.
    world.groups = constellationGroupsOf(model, world.boxes);
    return world;
}

QStringList constellationHits(const ConstellationModel &model, const QString &findText)
{
    const QString query = findText.trimmed().toLower();
    QStringList hits;
    // Every title contains the empty string, so without this return a blank text would match all
    // notes.
    if (query.isEmpty())
        return hits;
    for (const ConstellationNode &node : model.nodes) {
        if (node.title.toLower().contains(query))
            hits.append(node.id);
    }
    return hits;
}

double constellationNameSize(double zoom)
{
    // Dividing by the zoom keeps the name 17 pixels tall on screen while zoomed out: at 0.5 it is
    // 34 world units. Above zoom 1 it stays at 17 units and grows with the cards; below about
    // 0.113 the cap of 150 lets it shrink.
    return std::clamp(17.0 / zoom, 17.0, 150.0);
}

double constellationCountSize(double zoom)
{
    return std::clamp(12.0 / zoom, 12.0, 100.0);
}

double constellationNameLines(double zoom)
{
    // At zoom 0.5 this is 34 * 1.6 + 24 * 1.5 = 90.4 units; from zoom 1 up it stays at 45.2.
    return constellationNameSize(zoom) * 1.6 + constellationCountSize(zoom) * 1.5;
}

double constellationNameRoom(double zoom, double lineRatio)
{
    return constellationNameLines(zoom) * std::max(1.0, lineRatio) + 24;
}

QRectF constellationLabelRect(const QRectF &group, double height)
{
    const double width = std::max(group.width(), 160.0);
    // A group 100 wide gets a label 160 wide that starts 30 further left, which keeps both centres
    // aligned; a group of 160 or more keeps its own left edge.
    const double left = group.left() - std::max(0.0, (160.0 - group.width()) / 2);
    return QRectF(left, group.top() - 14 - height, width, height);
}

QString constellationCloseness(double strength)
{
    if (strength >= 0.66)
        return l10nText(QStringLiteral("Very close"), QStringLiteral("အလွန်နီးစပ်"));
    if (strength >= 0.33)
        return l10nText(QStringLiteral("Close"), QStringLiteral("နီးစပ်"), "closeness in meaning");
    return l10nText(QStringLiteral("Related"), QStringLiteral("ဆက်စပ်"));
}

QString constellationNeighbourLine(const ConstellationNeighbour &neighbour)
{
    // The percentage comes from the similarity and the wording from the strength, two separate
    // values; a similarity of 0.876 reads as 88%.
    const int percent = int(std::lround(neighbour.similarity * 100));
    return l10nText(QStringLiteral("%1 in meaning · %2% alike"), QStringLiteral("အဓိပ္ပာယ် %1 · %2% တူ"))
        .arg(constellationCloseness(neighbour.strength))
        .arg(percent);
}

QString constellationSummary(const ConstellationModel &model)
{
    if (!model.drawable())
        return {};
    const int notes = int(model.nodes.size());
    // With 12 links and 3 of 10 notes unlinked, the line starts "12 links between 7 of 10 notes ·
    // 3 on their own".
    const int linked = notes - int(model.unlinked.size());
    QStringList pieces;
    pieces << constellationLinkCount(int(model.edges.size())) + QLatin1Char(' ')
            + l10nText(QStringLiteral("between %1 of %2 notes"), QStringLiteral("မှတ်စု %2 ခုအနက် %1 ခုကြား"))
                  .arg(linked)
                  .arg(notes);
    const int loose = int(model.unlinked.size());
    if (loose == 1)
        pieces << l10nText(QStringLiteral("1 on its own (dashed, at the bottom)"), QStringLiteral("၁ ခု သီးသန့် (အောက်ခြေ၊ အစက်မျဉ်း)"));
    else if (loose > 1)
        pieces << l10nText(QStringLiteral("%1 on their own (dashed, at the bottom)"), QStringLiteral("%1 ခု သီးသန့် (အောက်ခြေ၊ အစက်မျဉ်း)")).arg(loose);
    if (model.provisional)
        pieces << l10nText(QStringLiteral("links get more precise once you have 5 notes"), QStringLiteral("မှတ်စု ၅ ခု ရှိလာရင် ချိတ်ဆက်မှုတွေ ပိုတိကျလာမယ်"));
    if (notes < model.stats.noteCount)
        pieces << l10nText(QStringLiteral("the newest %1 of your %2 notes"), QStringLiteral("သင့်မှတ်စု %2 ခုအနက် နောက်ဆုံး %1 ခု"))
                      .arg(notes)
                      .arg(model.stats.noteCount);
    return pieces.join(QStringLiteral(" · "));
}

ConstellationFit constellationFit(const ConstellationWorld &world, QSizeF screen, const MapInsets &insets, bool narrow,
    double lineRatio)
{
    QList<QRectF> rects;
    for (const auto &entry : world.orderedBoxes)
        rects.append(entry.second);
    const std::optional<QRectF> all = boundsOf(rects, 24);
    if (!all)
        return {MapView(), QRectF()};
    // The group names stand above the cards; their room depends on the zoom the fit lands on.
    MapView view = fitRect(*all, screen, insets, 0.08, 1.0);
    // A smaller zoom needs more room for the names, and more room lowers the zoom again, so each
    // pass fits with the room of the previous result. Three passes settle for an approximation.
    for (int pass = 0; pass < 3; ++pass)
        view = fitRect(all->adjusted(0, -constellationNameRoom(view.scale(), lineRatio), 0, 0), screen, insets, 0.08, 1.0);
    // Taken before the narrow case replaces the view, so the bounds span all the cards even when
    // the first view shows one group.
    const QRectF bounds = all->adjusted(0, -constellationNameRoom(view.scale(), lineRatio), 0, 0);
    if (narrow && !world.groups.isEmpty()) {
        const auto zero = std::find_if(world.groups.cbegin(), world.groups.cend(),
            [](const ConstellationGroup &group) { return group.cluster == 0; });
        // The unlinked group stands last, so it is chosen only when there is no other.
        const ConstellationGroup &first = zero == world.groups.cend() ? world.groups.first() : *zero;
        // Room shrinks as the zoom grows, so the room at 0.5 (114.4 units at a ratio of 1) is
        // enough for any closer zoom and no passes are needed.
        view = fitRect(first.rect.adjusted(0, -constellationNameRoom(0.5, lineRatio), 0, 0), screen, insets, 0.5, 1.0);
    }
    return {view, bounds};
}

MapView constellationGroupView(const QRectF &group, QSizeF screen, const MapInsets &insets, double lineRatio)
{
    MapView view = fitRect(group.adjusted(-40, -40, 40, 40), screen, insets, 0.3, 1.0);
    for (int pass = 0; pass < 3; ++pass) {
        // The room for the name replaces the top margin of 40 rather than adding to it; it is
        // never below 69.2 units.
        const QRectF named = group.adjusted(-40, -constellationNameRoom(view.scale(), lineRatio), 40, 40);
        view = fitRect(named, screen, insets, 0.3, 1.0);
    }
    return view;
}

QString constellationAccessibleName(const ConstellationModel &model)
{
    if (!model.drawable())
        return l10nText(QStringLiteral("How your notes connect"), QStringLiteral("မှတ်စုများ ဆက်စပ်ပုံ"));
    return l10nText(QStringLiteral("Map of %1 notes, %2 links, %3 groups"),
        QStringLiteral("မှတ်စု %1 ခု၊ ချိတ်ဆက်မှု %2 ခု၊ အုပ်စု %3 ခု ပါသော မြေပုံ"))
        .arg(model.nodes.size())
        .arg(model.edges.size())
        .arg(model.clusterCount);
}

ConstellationGaps constellationGaps(bool narrow)
{
    return narrow ? ConstellationGaps{34, 12, 92} : ConstellationGaps{58, 18, 300};
}

bool isNoteIdShape(const QString &id)
{
    static const QRegularExpression uuid(QStringLiteral(
        "^[0-9a-fA-F]{8}-[0-9a-fA-F]{4}-[0-9a-fA-F]{4}-[0-9a-fA-F]{4}-[0-9a-fA-F]{12}$"));
    return uuid.match(id).hasMatch();
}

bool constellationOutOfFocus(const ConstellationWorld &world, const QString &focus, const QString &id)
{
    if (focus.isEmpty() || id == focus)
        return false;
    const auto linked = world.neighbours.constFind(focus);
    // A focused note without links has no entry, so every other card is out of focus.
    if (linked == world.neighbours.cend())
        return true;
    return std::none_of(linked->cbegin(), linked->cend(),
        [&id](const ConstellationNeighbour &neighbour) { return neighbour.id == id; });
}

} // namespace corvella
