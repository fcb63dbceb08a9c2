/*
 * Builds the mind map of a note from its outline and its stored extraction. When the extraction
 * can be grouped, topic hubs take the decisions, action items and questions, and the other kinds
 * follow as list hubs; otherwise the outline headings stand without leaves and every kind that has
 * items gets a list hub. Both ways read items by their index in the raw JSON through storedLeaf(),
 * so an item has the same leaf id on either map. The counts are taken last, from the finished
 * hubs.
 */
#include "domain/note_maps/note_map_model.h"

#include "domain/notes/models/topic_groups.h"

#include <QJsonArray>
#include <QJsonObject>

namespace corvella {

namespace {

// Maps a kind to the key of its section in the raw extraction. A new kind needs a case here and in
// mapLeafKindName(), or it would read no section of its own.
QString sectionOf(MapLeafKind kind)
{
    switch (kind) {
    case MapLeafKind::decision: return extractionSections::decisions;
    case MapLeafKind::action: return extractionSections::actionItems;
    case MapLeafKind::question: return extractionSections::questions;
    case MapLeafKind::keyPoint: return extractionSections::keyPoints;
    case MapLeafKind::takeaway: return extractionSections::takeaways;
    case MapLeafKind::qa: return extractionSections::qa;
    case MapLeafKind::quote: return extractionSections::quotes;
    }
    return {};
}

// A text field trimmed; none when it is missing, not text or blank.
std::optional<QString> mapFieldText(const QJsonValue &value)
{
    const QString text = value.isString() ? value.toString().trimmed() : QString();
    return text.isEmpty() ? std::nullopt : std::optional<QString>(text);
}

// The stored item at index, read from the stored section rather than the parsed lists, which leave blank items
// out and so would shift the indexes.
std::optional<MapLeaf> storedLeaf(const QJsonArray &section, MapLeafKind kind, qint64 index)
{
    // An index outside the section gives no leaf, so the indexes of a topic group can be passed in
    // unchecked.
    if (index < 0 || index >= section.size())
        return std::nullopt;
    const QJsonValue item = section.at(index);
    MapLeaf leaf;
    // The index is the stored position, not a running count: decisions "A", " " and "C" become
    // "decision:0" and "decision:2".
    leaf.id = mapLeafKindName(kind) + QLatin1Char(':') + QString::number(index);
    leaf.kind = kind;
    if (kind == MapLeafKind::action || kind == MapLeafKind::qa) {
        // An item that is not an object turns into an empty one here, so its text is missing and
        // it is left out like a blank item.
        const QJsonObject object = item.toObject();
        const std::optional<QString> text
            = mapFieldText(object.value(kind == MapLeafKind::action ? QStringLiteral("text") : QStringLiteral("question")));
        if (!text)
            return std::nullopt;
        leaf.text = *text;
        if (kind == MapLeafKind::action) {
            leaf.owner = mapFieldText(object.value(QStringLiteral("owner")));
            leaf.itemId = mapFieldText(object.value(QStringLiteral("id")));
        } else {
            // A question without an answer stays on the map; only a blank question drops the item.
            leaf.answer = mapFieldText(object.value(QStringLiteral("answer")));
        }
        return leaf;
    }
    const std::optional<QString> text = mapFieldText(item);
    if (!text)
        return std::nullopt;
    leaf.text = *text;
    return leaf;
}

QJsonArray storedSection(const std::optional<OverviewExtraction> &extraction, MapLeafKind kind)
{
    // A missing section, or one that is not an array, reads as empty, the same as having no
    // extraction.
    return extraction ? extraction->raw().value(sectionOf(kind)).toArray() : QJsonArray();
}

// A non-blank heading with its position in the full outline, blank headings counted, so that the
// hub id built from it doesn't shift when another heading is blank.
struct OutlineEntry
{
    qsizetype index = 0;
    QString heading;
    std::optional<qint64> startMs;
};

QList<OutlineEntry> outlineEntries(const Note &note)
{
    QList<OutlineEntry> entries;
    const QStringList &outline = note.outline();
    const QList<std::optional<qint64>> &starts = note.outlineStartMs();
    for (qsizetype i = 0; i < outline.size(); ++i) {
        const QString heading = outline.at(i).trimmed();
        // The start times run parallel to the outline but may be shorter. Headings "Intro", "" and
        // "Plan" with two start times give entries 0 and 2, the second without a start.
        if (!heading.isEmpty())
            entries.append({i, heading, i < starts.size() ? starts.at(i) : std::nullopt});
    }
    return entries;
}

MapBranch outlineBranch(const OutlineEntry &entry)
{
    MapBranch branch;
    branch.id = QStringLiteral("outline:") + QString::number(entry.index);
    branch.label = entry.heading;
    branch.isTopic = true;
    branch.startMs = entry.startMs;
    return branch;
}

// Adds a hub for each kind in the order given and passes over a kind without readable items, so a
// list hub is never empty.
void appendListBranches(QList<MapBranch> &branches, const std::optional<OverviewExtraction> &extraction,
    const QList<MapLeafKind> &kinds, const std::function<QString(MapLeafKind)> &kindLabel)
{
    for (MapLeafKind kind : kinds) {
        QList<MapLeaf> leaves = NoteMapModel::list(extraction, kind);
        if (leaves.isEmpty())
            continue;
        MapBranch branch;
        branch.id = QStringLiteral("list:") + mapLeafKindName(kind);
        branch.label = kindLabel(kind);
        branch.kind = kind;
        branch.leaves = std::move(leaves);
        branches.append(std::move(branch));
    }
}

// The leaves a topic claims: its decisions, then its action items, then its questions, each in its order.
QList<MapLeaf> groupLeaves(const std::optional<OverviewExtraction> &extraction, const TopicGroupView &group)
{
    QList<MapLeaf> leaves;
    const std::pair<MapLeafKind, const QList<qint64> *> sections[] = {
        {MapLeafKind::decision, &group.decisions},
        {MapLeafKind::action, &group.actionItems},
        {MapLeafKind::question, &group.questions},
    };
    for (const auto &[kind, indexes] : sections) {
        for (qint64 index : *indexes) {
            // An index that points at a blank or missing item is skipped, and the rest of the
            // topic's leaves still appear.
            if (std::optional<MapLeaf> leaf = NoteMapModel::leafAt(extraction, kind, index))
                leaves.append(std::move(*leaf));
        }
    }
    return leaves;
}

// Orders the hubs as topics, then the outline headings that no topic bears, then the leftover
// items. The ids use separate prefixes, so "topic:1" and "outline:1" can stand side by side for
// different hubs.
QList<MapBranch> groupedBranches(const GroupedView &groups, const QList<OutlineEntry> &outline,
    const std::optional<OverviewExtraction> &extraction, const QString &otherLabel)
{
    QList<MapBranch> branches;
    QStringList topics;
    for (qsizetype i = 0; i < groups.groups.size(); ++i) {
        const TopicGroupView &group = groups.groups.at(i);
        topics.append(group.topic);
        MapBranch branch;
        branch.id = QStringLiteral("topic:") + QString::number(i);
        branch.label = group.topic;
        branch.isTopic = true;
        for (const OutlineEntry &entry : outline) {
            // The topic must equal the trimmed heading exactly, case included. When a heading
            // occurs twice, the first one supplies the start time.
            if (entry.heading == group.topic) {
                branch.startMs = entry.startMs;
                break;
            }
        }
        branch.leaves = groupLeaves(extraction, group);
        branches.append(std::move(branch));
    }
    for (const OutlineEntry &entry : outline) {
        if (!topics.contains(entry.heading))
            branches.append(outlineBranch(entry));
    }
    if (groups.rest) {
        QList<MapLeaf> leaves = groupLeaves(extraction, *groups.rest);
        // Unlike a topic, which keeps its hub even without leaves, the leftover hub appears only
        // when it has something to show.
        if (!leaves.isEmpty()) {
            MapBranch other;
            other.id = QStringLiteral("topic:other");
            other.label = otherLabel;
            other.isTopic = true;
            other.isOther = true;
            other.leaves = std::move(leaves);
            branches.append(std::move(other));
        }
    }
    return branches;
}

} // namespace

// These names become part of leaf and list hub ids, so changing one changes the ids of that kind.
QString mapLeafKindName(MapLeafKind kind)
{
    switch (kind) {
    case MapLeafKind::decision: return QStringLiteral("decision");
    case MapLeafKind::action: return QStringLiteral("action");
    case MapLeafKind::question: return QStringLiteral("question");
    case MapLeafKind::keyPoint: return QStringLiteral("keyPoint");
    case MapLeafKind::takeaway: return QStringLiteral("takeaway");
    case MapLeafKind::qa: return QStringLiteral("qa");
    case MapLeafKind::quote: return QStringLiteral("quote");
    }
    return {};
}

// Also sets the order of the list hubs on a map without grouping; a kind left out here would get
// no hub there.
const QList<MapLeafKind> &mapLeafKinds()
{
    static const QList<MapLeafKind> kinds{MapLeafKind::decision, MapLeafKind::action, MapLeafKind::question,
        MapLeafKind::keyPoint, MapLeafKind::takeaway, MapLeafKind::qa, MapLeafKind::quote};
    return kinds;
}

QList<MapLeaf> NoteMapModel::list(const std::optional<OverviewExtraction> &extraction, MapLeafKind kind)
{
    QList<MapLeaf> leaves;
    const QJsonArray section = storedSection(extraction, kind);
    for (qsizetype i = 0; i < section.size(); ++i) {
        if (std::optional<MapLeaf> leaf = storedLeaf(section, kind, i))
            leaves.append(std::move(*leaf));
    }
    return leaves;
}

// Shares storedLeaf() with list(), so both give the same leaf, id included, for the same index.
std::optional<MapLeaf> NoteMapModel::leafAt(const std::optional<OverviewExtraction> &extraction, MapLeafKind kind,
    qint64 index)
{
    return storedLeaf(storedSection(extraction, kind), kind, index);
}

NoteMapModel buildNoteMap(const Note &note, const std::function<QString(MapLeafKind)> &kindLabel,
    const QString &otherLabel, const QString &fallbackTitle)
{
    const std::optional<OverviewExtraction> &extraction = note.extractions();
    const QList<OutlineEntry> outline = outlineEntries(note);
    const std::optional<GroupedView> groups
        = groupExtraction(extraction ? std::optional<QJsonObject>(extraction->raw()) : std::nullopt);

    NoteMapModel model;
    model.grouped = groups.has_value();
    if (groups) {
        model.branches = groupedBranches(*groups, outline, extraction, otherLabel);
        // Only the four kinds that topic groups don't hold; adding the other three would show
        // their items a second time.
        appendListBranches(model.branches, extraction,
            {MapLeafKind::keyPoint, MapLeafKind::takeaway, MapLeafKind::qa, MapLeafKind::quote}, kindLabel);
    } else {
        for (const OutlineEntry &entry : outline)
            model.branches.append(outlineBranch(entry));
        appendListBranches(model.branches, extraction, mapLeafKinds(), kindLabel);
    }
    const QString title = note.title().trimmed();
    model.rootTitle = title.isEmpty() ? fallbackTitle : title;
    // Counts the real topics and loose headings, not the leftover hub or the lists: two topics,
    // one loose heading, a leftover hub and one list make a topicCount of 3. A leaf counts once
    // for every hub it hangs on.
    for (const MapBranch &branch : model.branches) {
        if (branch.isTopic && !branch.isOther)
            ++model.topicCount;
        model.leafCount += int(branch.leaves.size());
    }
    return model;
}

} // namespace corvella
