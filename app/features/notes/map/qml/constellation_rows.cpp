/*
 * Flattens the constellation's model, world and layout into variant maps and lists, with counts
 * and labels worded through l10nText as they are built. The functions read nothing but their
 * arguments and keep no state, so a result is a snapshot: it has to be built again after the data
 * or the language changes. Cards and the panel share constellationDegreeText, which keeps their
 * link counts worded alike.
 */
#include "features/notes/map/qml/constellation_rows.h"

#include "core/l10n/app_localizations.h"

#include <algorithm>

namespace corvella {

QString constellationDegreeText(int degree, bool panel)
{
    if (degree == 0) {
        return panel ? l10nText(QStringLiteral("No close note yet"), QStringLiteral("နီးစပ်တဲ့ မှတ်စု မရှိသေးပါ"))
                     : l10nText(QStringLiteral("No close note"), QStringLiteral("နီးစပ်တဲ့ မှတ်စု မရှိ"));
    }
    // One link has a text of its own; other counts fill the placeholder, so 3 gives "3 links".
    return degree == 1 ? l10nText(QStringLiteral("1 link"), QStringLiteral("ချိတ်ဆက်မှု ၁ ခု"))
                       : l10nText(QStringLiteral("%1 links"), QStringLiteral("ချိတ်ဆက်မှု %1 ခု")).arg(degree);
}

QVariantList constellationCardRows(const ConstellationModel &model)
{
    QVariantList list;
    for (const ConstellationNode &node : model.nodes) {
        list.append(QVariantMap{{QStringLiteral("id"), node.id}, {QStringLiteral("title"), node.title},
            {QStringLiteral("degree"), node.degree}, {QStringLiteral("degreeText"), constellationDegreeText(node.degree, false)}});
    }
    return list;
}

// The count is passed as finished text, not as a number, and of the group's rectangle only the
// position and width are passed, not the height.
QVariantList constellationGroupRows(const ConstellationWorld &world)
{
    QVariantList list;
    for (const ConstellationGroup &group : world.groups) {
        const QString count = group.count == 1 ? l10nText(QStringLiteral("1 note"), QStringLiteral("မှတ်စု 1 ခု"))
                                               : l10nText(QStringLiteral("%1 notes"), QStringLiteral("မှတ်စု %1 ခု")).arg(group.count);
        list.append(QVariantMap{{QStringLiteral("name"), group.name}, {QStringLiteral("count"), count},
            {QStringLiteral("cluster"), group.cluster}, {QStringLiteral("x"), group.rect.x()},
            {QStringLiteral("y"), group.rect.y()}, {QStringLiteral("width"), group.rect.width()},
            {QStringLiteral("tooltip"), l10nText(QStringLiteral("Go to %1"), QStringLiteral("%1 ကို သွားမယ်")).arg(group.name)}});
    }
    return list;
}

QVariantList constellationLinkRows(const ConstellationLayout &layout)
{
    QVariantList list;
    for (const ConstellationLayoutEdge &edge : layout.edges) {
        // The key joins the two note ids with a bar: "p|q" gives a = p and b = q. A key without a
        // bar splits into a single part, which then stands for both ends.
        const QStringList ends = edge.key.split(QLatin1Char('|'));
        list.append(QVariantMap{{QStringLiteral("x1"), edge.from.x()}, {QStringLiteral("y1"), edge.from.y()},
            {QStringLiteral("x2"), edge.to.x()}, {QStringLiteral("y2"), edge.to.y()},
            {QStringLiteral("strength"), edge.strength}, {QStringLiteral("a"), ends.value(0)},
            {QStringLiteral("b"), ends.value(ends.size() - 1)}});
    }
    return list;
}

QVariantList constellationOverviewBoxes(const ConstellationWorld &world)
{
    QVariantList boxes;
    for (const auto &[id, rect] : world.orderedBoxes)
        boxes.append(rect);
    return boxes;
}

QVariantList constellationMarkedBoxes(const ConstellationWorld &world, const QStringList &ids)
{
    QVariantList boxes;
    for (const auto &[id, rect] : world.orderedBoxes) {
        // The ids only filter. The result keeps the order of the boxes whatever the order of ids,
        // an id without a box adds nothing, and one given twice still yields its box once.
        if (ids.contains(id))
            boxes.append(rect);
    }
    return boxes;
}

QVariantMap constellationPanel(const ConstellationModel &model, const ConstellationWorld &world, const QString &selected)
{
    const auto node = std::find_if(model.nodes.cbegin(), model.nodes.cend(),
        [&selected](const ConstellationNode &each) { return each.id == selected; });
    // An empty selection means no panel, so it is turned down here even if a node were to match
    // it.
    if (selected.isEmpty() || node == model.nodes.cend())
        return {};
    // This text stands only for a note without links. A linked note takes the name of the group
    // with its cluster number; if several groups carried that number the last would win, and if
    // none does the text stays empty.
    QString group = l10nText(QStringLiteral("Not linked yet"), QStringLiteral("မချိတ်ဆက်ရသေးပါ"));
    if (node->degree > 0) {
        group.clear();
        for (const ConstellationGroup &each : world.groups) {
            if (each.cluster == node->cluster)
                group = each.name;
        }
    }
    QVariantList rows;
    // A note without an entry gives an empty list and so no rows; a neighbour whose id has no
    // title is still listed, with an empty title.
    for (const ConstellationNeighbour &neighbour : world.neighbours.value(node->id)) {
        rows.append(QVariantMap{{QStringLiteral("id"), neighbour.id},
            {QStringLiteral("title"), world.titles.value(neighbour.id)},
            {QStringLiteral("line"), constellationNeighbourLine(neighbour)}});
    }
    return {{QStringLiteral("id"), node->id}, {QStringLiteral("title"), node->title},
        {QStringLiteral("group"), group}, {QStringLiteral("degreeText"), constellationDegreeText(node->degree, true)},
        {QStringLiteral("neighbours"), rows}};
}

} // namespace corvella
