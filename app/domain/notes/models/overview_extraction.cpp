/*
 * Turns a stored extractions object into trimmed item lists and computes edited copies of that
 * object. Reading goes from fromJson through readItems and readStrings, which drop unusable
 * elements, while the object itself is kept beside the lists. The member edits hand that kept
 * object to the static overloads of the same name, so both ways of calling share one set of
 * checks. Adding and removing then go through withGroups, because topic groups refer to items by
 * array position and would point at the wrong ones after a shift.
 */
#include "domain/notes/models/overview_extraction.h"

#include "core/models/json_read.h"

#include <QJsonArray>
#include <algorithm>
#include <functional>

namespace corvella {

namespace extractionSections {

bool isStringSection(const QString &section)
{
    return section == decisions || section == questions || section == keyPoints || section == takeaways
        || section == quotes;
}

bool isObjectSection(const QString &section)
{
    return section == actionItems || section == qa;
}

// The list is built on the first call and shared afterwards. Decisions and questions hold texts
// but action items hold objects, so code that walks it must handle both shapes.
const QStringList &groupedSections()
{
    static const QStringList sections { decisions, actionItems, questions };
    return sections;
}

bool isGroupedSection(const QString &section)
{
    return groupedSections().contains(section);
}

} // namespace extractionSections

namespace {

using namespace extractionSections;

std::optional<OverviewActionItem> readActionItem(const QJsonValue &value)
{
    if (!value.isObject())
        return std::nullopt;
    const QJsonObject object = value.toObject();
    // The three reads come before the test for text, so a wrong-typed owner or id throws even in
    // an item that would be dropped for lacking text.
    std::optional<QString> text = jsonread::trimmedText(object, QStringLiteral("text"), "action item");
    std::optional<QString> owner = jsonread::trimmedText(object, QStringLiteral("owner"), "action item");
    std::optional<QString> id = jsonread::trimmedText(object, QStringLiteral("id"), "action item");
    if (!text)
        return std::nullopt;
    return OverviewActionItem { std::move(id), std::move(*text), std::move(owner) };
}

// The question is the required part: a question without an answer is kept, an answer without a
// question is dropped.
std::optional<OverviewQA> readQA(const QJsonValue &value)
{
    if (!value.isObject())
        return std::nullopt;
    const QJsonObject object = value.toObject();
    std::optional<QString> question = jsonread::trimmedText(object, QStringLiteral("question"), "qa item");
    std::optional<QString> answer = jsonread::trimmedText(object, QStringLiteral("answer"), "qa item");
    std::optional<QString> id = jsonread::trimmedText(object, QStringLiteral("id"), "qa item");
    if (!question)
        return std::nullopt;
    return OverviewQA { std::move(id), std::move(*question), std::move(answer) };
}

// Rejected elements are skipped, so an item's place in the list can differ from its place in the
// stored array. A missing section reads as an empty list.
template <typename Item>
QList<Item> readItems(const QJsonValue &value, std::optional<Item> (*reader)(const QJsonValue &))
{
    QList<Item> items;
    if (!value.isArray())
        return items;
    for (const QJsonValue &element : value.toArray()) {
        if (std::optional<Item> item = reader(element))
            items.append(std::move(*item));
    }
    return items;
}

// The text elements of an array, trimmed, without the empty ones; elements of other types count as empty.
QStringList readStrings(const QJsonValue &value)
{
    QStringList strings;
    if (!value.isArray())
        return strings;
    for (const QJsonValue &element : value.toArray()) {
        const QString text = element.isString() ? element.toString().trimmed() : QString();
        if (!text.isEmpty())
            strings.append(text);
    }
    return strings;
}

// The first element that is an object whose "id" equals id; -1 when there is none.
qsizetype indexOfId(const QJsonArray &array, const QString &id)
{
    for (qsizetype i = 0; i < array.size(); ++i) {
        const QJsonValue element = array.at(i);
        // The comparison includes the JSON type, so a stored number 7 does not match the id "7".
        if (element.isObject() && element.toObject().value(QStringLiteral("id")) == QJsonValue(id))
            return i;
    }
    return -1;
}

// The grouping upkeep shared by insertions and removals: adjusts the section's count and rebuilds the
// section's positions in every group; everything else in the grouping is carried along.
QJsonObject withGroups(const QJsonObject &extractions, const QString &section,
    const std::function<qint64(qint64)> &adjustCount,
    const std::function<QList<qint64>(const QList<qint64> &)> &adjustPositions)
{
    if (!isGroupedSection(section))
        return extractions;
    const QJsonValue topicGroupsValue = extractions.value(QStringLiteral("topicGroups"));
    if (!topicGroupsValue.isObject())
        return extractions;
    QJsonObject topicGroups = topicGroupsValue.toObject();
    const QJsonValue groupsValue = topicGroups.value(QStringLiteral("groups"));
    if (!groupsValue.isArray())
        return extractions;

    // The count is adjusted only when an integer is already stored; a missing one is not worked
    // out from the array. groupExtraction compares it with the number of items, so both have to
    // change together.
    const QJsonValue countsValue = topicGroups.value(QStringLiteral("counts"));
    QJsonObject counts = countsValue.isObject() ? countsValue.toObject() : QJsonObject();
    const QJsonValue count = counts.value(section);
    if (jsonread::isInteger(count))
        counts.insert(section, adjustCount(count.toInteger()));

    // The list is rebuilt because values read from it are copies. Elements that are not objects
    // are not carried over, while a group left without positions stays with its topic.
    QJsonArray groups;
    for (const QJsonValue &groupValue : groupsValue.toArray()) {
        if (!groupValue.isObject())
            continue;
        QJsonObject group = groupValue.toObject();
        QList<qint64> positions;
        const QJsonValue positionsValue = group.value(section);
        if (positionsValue.isArray()) {
            for (const QJsonValue &position : positionsValue.toArray()) {
                if (jsonread::isInteger(position))
                    positions.append(position.toInteger());
            }
        }
        QJsonArray adjusted;
        for (qint64 position : adjustPositions(positions))
            adjusted.append(position);
        group.insert(section, adjusted);
        groups.append(group);
    }

    topicGroups.insert(QStringLiteral("counts"), counts);
    topicGroups.insert(QStringLiteral("groups"), groups);
    QJsonObject result = extractions;
    result.insert(QStringLiteral("topicGroups"), topicGroups);
    return result;
}

} // namespace

// Edit positions refer to the stored array, not to these lists. Decisions stored as ["", "A"] give
// the list ["A"], yet "A" is still at position 1 for patchStringItem and removeItem.
std::optional<OverviewExtraction> OverviewExtraction::fromJson(const QJsonValue &value)
{
    if (!value.isObject())
        return std::nullopt;
    const QJsonObject object = value.toObject();
    OverviewExtraction extraction;
    extraction.actionItemList
        = readItems<OverviewActionItem>(object.value(extractionSections::actionItems), readActionItem);
    extraction.decisionList = readStrings(object.value(extractionSections::decisions));
    extraction.questionList = readStrings(object.value(extractionSections::questions));
    extraction.keyPointList = readStrings(object.value(extractionSections::keyPoints));
    extraction.takeawayList = readStrings(object.value(extractionSections::takeaways));
    extraction.qaList = readItems<OverviewQA>(object.value(extractionSections::qa), readQA);
    extraction.quoteList = readStrings(object.value(extractionSections::quotes));
    extraction.rawObject = object;
    // Only the lists count here: an object holding nothing but topicGroups or blank items gives
    // nothing, although its raw form is not empty.
    if (!extraction.hasAny())
        return std::nullopt;
    return extraction;
}

bool OverviewExtraction::hasAny() const
{
    return !actionItemList.isEmpty() || !decisionList.isEmpty() || !questionList.isEmpty() || !keyPointList.isEmpty()
        || !takeawayList.isEmpty() || !qaList.isEmpty() || !quoteList.isEmpty();
}

std::optional<QJsonObject> OverviewExtraction::patchStringItem(
    const QString &section, qint64 position, const QString &expected, const QString &newText) const
{
    return patchStringItem(rawObject, section, position, expected, newText);
}

std::optional<QJsonObject> OverviewExtraction::patchObjectItem(
    const QString &id, const QString &section, const QString &newText) const
{
    return patchObjectItem(rawObject, id, section, newText);
}

std::optional<QJsonObject> OverviewExtraction::addStringItem(
    std::optional<qint64> position, const QString &section, const QString &text) const
{
    return addStringItem(rawObject, position, section, text);
}

std::optional<QJsonObject> OverviewExtraction::removeItem(const std::optional<QString> &expected,
    const std::optional<QString> &id, std::optional<qint64> position, const QString &section) const
{
    return removeItem(rawObject, expected, id, position, section);
}

// QJsonObject and QJsonArray copy on write, so every edit below works on its own copy of the stored object
// and the caller's object is never changed.

std::optional<QJsonObject> OverviewExtraction::patchStringItem(
    const QJsonObject &raw, const QString &section, qint64 position, const QString &expected, const QString &newText)
{
    // Trimming comes before the check, so whitespace alone is refused. A blank item in a grouped
    // section would make groupExtraction reject the whole grouping.
    const QString trimmed = newText.trimmed();
    if (!isStringSection(section) || trimmed.isEmpty())
        return std::nullopt;
    const QJsonValue sectionValue = raw.value(section);
    if (!sectionValue.isArray())
        return std::nullopt;
    QJsonArray array = sectionValue.toArray();
    // The expected text guards against an edit made on stale data overwriting another item.
    if (position < 0 || position >= array.size() || array.at(position) != QJsonValue(expected))
        return std::nullopt;
    // The array keeps its length and order, so stored counts and group positions still hold
    // without an update.
    array.replace(position, trimmed);
    QJsonObject result = raw;
    result.insert(section, array);
    return result;
}

std::optional<QJsonObject> OverviewExtraction::patchObjectItem(
    const QJsonObject &raw, const QString &id, const QString &section, const QString &newText)
{
    if (!isObjectSection(section))
        return std::nullopt;
    const QJsonValue sectionValue = raw.value(section);
    if (!sectionValue.isArray())
        return std::nullopt;
    QJsonArray array = sectionValue.toArray();
    const qsizetype index = indexOfId(array, id);
    if (index < 0)
        return std::nullopt;
    QJsonObject item = array.at(index).toObject();
    const QString trimmed = newText.trimmed();
    // Blank text leaves the item as it was but still returns a complete object, unlike
    // patchStringItem, which returns nothing. Only this one key is replaced; the item's other keys
    // stay.
    if (!trimmed.isEmpty())
        item.insert(section == extractionSections::qa ? QStringLiteral("question") : QStringLiteral("text"), trimmed);
    array.replace(index, item);
    QJsonObject result = raw;
    result.insert(section, array);
    return result;
}

std::optional<QJsonObject> OverviewExtraction::addStringItem(
    const QJsonObject &raw, std::optional<qint64> position, const QString &section, const QString &text)
{
    const QString trimmed = text.trimmed();
    if (!isStringSection(section) || trimmed.isEmpty())
        return std::nullopt;
    const QJsonValue sectionValue = raw.value(section);
    // A missing section, such as one removeItem dropped with its last item, starts again as an
    // empty array.
    QJsonArray array = sectionValue.isArray() ? sectionValue.toArray() : QJsonArray();
    std::optional<qint64> insertedAt;
    if (position) {
        // Out-of-range positions are pulled to the nearest end: with three items, 9 becomes 3 and
        // -2 becomes 0. The grouping must get this clamped value, not the requested one.
        insertedAt = std::clamp<qint64>(*position, 0, array.size());
        array.insert(*insertedAt, trimmed);
    } else {
        // insertedAt stays empty, since an append moves no existing item and only the count has to
        // grow.
        array.append(trimmed);
    }
    QJsonObject result = raw;
    result.insert(section, array);
    return topicGroupsAfterInsert(result, section, insertedAt);
}

std::optional<QJsonObject> OverviewExtraction::removeItem(const QJsonObject &raw,
    const std::optional<QString> &expected, const std::optional<QString> &id, std::optional<qint64> position,
    const QString &section)
{
    const QJsonValue sectionValue = raw.value(section);
    if (!sectionValue.isArray())
        return std::nullopt;
    QJsonArray array = sectionValue.toArray();
    qint64 removedAt = -1;
    // Object items are found by id alone, and position and expected are ignored for them; string
    // items have no id and need a position.
    if (isObjectSection(section)) {
        if (!id)
            return std::nullopt;
        removedAt = indexOfId(array, *id);
        if (removedAt < 0)
            return std::nullopt;
    } else {
        if (!isStringSection(section) || !position || *position < 0 || *position >= array.size())
            return std::nullopt;
        // When given, expected must equal the stored text exactly, surrounding whitespace
        // included; when absent, whatever is at the position is removed.
        if (expected && array.at(*position) != QJsonValue(*expected))
            return std::nullopt;
        removedAt = *position;
    }
    array.removeAt(removedAt);
    QJsonObject result = raw;
    // The key goes away with the last item. groupExtraction reads a missing section as zero items,
    // which agrees with a count lowered from 1 to 0.
    if (array.isEmpty())
        result.remove(section);
    else
        result.insert(section, array);
    return topicGroupsAfterRemove(result, section, removedAt);
}

QJsonObject topicGroupsAfterInsert(
    const QJsonObject &extractions, const QString &section, std::optional<qint64> position)
{
    return withGroups(
        extractions, section, [](qint64 count) { return count + 1; },
        [position](const QList<qint64> &positions) {
            if (!position)
                return positions;
            QList<qint64> moved;
            // With an insertion at 2, the positions 0, 2 and 5 become 0, 3 and 6.
            for (qint64 p : positions)
                moved.append(p >= *position ? p + 1 : p);
            return moved;
        });
}

QJsonObject topicGroupsAfterRemove(const QJsonObject &extractions, const QString &section, qint64 position)
{
    return withGroups(
        extractions, section, [](qint64 count) { return std::max<qint64>(0, count - 1); },
        [position](const QList<qint64> &positions) {
            QList<qint64> moved;
            for (qint64 p : positions) {
                // With the item at 2 removed, the positions 0, 2 and 5 become 0 and 4.
                if (p != position)
                    moved.append(p > position ? p - 1 : p);
            }
            return moved;
        });
}

} // namespace corvella
