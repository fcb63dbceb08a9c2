/*
 * Checks a stored topic grouping against the items it refers to and writes plain-text meeting
 * minutes from the result. groupExtraction gives up at the first mismatch, so a view it returns
 * holds only positions that exist in the stored arrays. minutesText calls it on the same object it
 * takes its items from and looks those positions up directly. Without a valid grouping it walks
 * the arrays itself and skips blank items. Both paths gather the open questions into one list,
 * printed after the decisions and action items.
 */
#include "domain/notes/models/topic_groups.h"

#include "core/models/json_read.h"
#include "domain/notes/models/overview_extraction.h"

#include <QJsonArray>
#include <QSet>
#include <algorithm>

namespace corvella {
namespace {

using namespace extractionSections;

// A missing or wrong-typed section reads as empty, so callers can loop over it or take its size
// without a separate check.
QJsonArray arrayOf(const QJsonObject &object, const QString &key)
{
    const QJsonValue value = object.value(key);
    return value.isArray() ? value.toArray() : QJsonArray();
}

QString textOf(const QJsonValue &value)
{
    return value.isString() ? value.toString() : QString();
}

// The text a grouped item stands for on its line: an action item's "text", or the item itself.
QString lineText(const QString &section, const QJsonValue &element)
{
    if (section == actionItems)
        return element.isObject() ? textOf(element.toObject().value(QStringLiteral("text"))) : QString();
    return textOf(element);
}

// The writable counterpart of TopicGroupView::of. Callers take the section names from
// groupedSections, so the last return is reached for questions only.
QList<qint64> &positionsOf(TopicGroupView &view, const QString &section)
{
    if (section == decisions)
        return view.decisions;
    if (section == actionItems)
        return view.actionItems;
    return view.questions;
}

// "• owner — text", or "• text" without an owner. Anything but an object reads as an item without keys.
QString actionLine(const QJsonValue &element)
{
    const QJsonObject item = element.toObject();
    const QString text = textOf(item.value(QStringLiteral("text"))).trimmed();
    const QString owner = textOf(item.value(QStringLiteral("owner"))).trimmed();
    if (owner.isEmpty())
        return QStringLiteral("• ") + text;
    return QStringLiteral("• ") + owner + QStringLiteral(" — ") + text;
}

} // namespace

const QList<qint64> &TopicGroupView::of(const QString &section) const
{
    if (section == extractionSections::decisions)
        return decisions;
    if (section == extractionSections::actionItems)
        return actionItems;
    return questions;
}

std::optional<GroupedView> groupExtraction(const std::optional<QJsonObject> &extractions)
{
    if (!extractions)
        return std::nullopt;
    const QJsonValue topicGroupsValue = extractions->value(QStringLiteral("topicGroups"));
    if (!topicGroupsValue.isObject())
        return std::nullopt;
    const QJsonObject topicGroups = topicGroupsValue.toObject();
    const QJsonValue countsValue = topicGroups.value(QStringLiteral("counts"));
    const QJsonValue groupsValue = topicGroups.value(QStringLiteral("groups"));
    // This test counts the stored groups; the one after the loop repeats it once groups without
    // positions have been left out.
    if (!countsValue.isObject() || !groupsValue.isArray() || groupsValue.toArray().size() < 2)
        return std::nullopt;
    const QJsonObject counts = countsValue.toObject();

    // The grouping must have been made for exactly the items stored now, none of them blank.
    QHash<QString, qint64> lengths;
    for (const QString &section : groupedSections()) {
        const QJsonArray items = arrayOf(*extractions, section);
        const QJsonValue count = counts.value(section);
        // Each grouped section needs an integer count, even one without items, where it must be 0.
        // Three stored decisions with a count of 2 reject the whole grouping.
        if (!jsonread::isInteger(count) || count.toInteger() != items.size())
            return std::nullopt;
        for (const QJsonValue &item : items) {
            if (jsonread::isBlank(lineText(section, item)))
                return std::nullopt;
        }
        lengths.insert(section, items.size());
    }

    GroupedView view;
    // Claims are kept per section across the groups: position 1 may be used once for decisions and
    // once for questions, but not by two topics for decisions.
    QHash<QString, QSet<qint64>> claimed;
    for (const QJsonValue &groupValue : groupsValue.toArray()) {
        if (!groupValue.isObject())
            return std::nullopt;
        const QJsonObject group = groupValue.toObject();
        // The topic is checked before the group is tested for emptiness, so a blank topic rejects
        // the grouping even on a group without positions.
        const QJsonValue topic = group.value(QStringLiteral("topic"));
        if (!topic.isString() || jsonread::isBlank(topic.toString()))
            return std::nullopt;
        TopicGroupView groupView;
        groupView.topic = topic.toString().trimmed();
        for (const QString &section : groupedSections()) {
            QSet<qint64> &taken = claimed[section];
            for (const QJsonValue &position : arrayOf(group, section)) {
                if (!jsonread::isInteger(position))
                    return std::nullopt;
                const qint64 p = position.toInteger();
                // With three stored items the positions 0 to 2 pass and 3 does not.
                if (p < 0 || p >= lengths.value(section) || taken.contains(p))
                    return std::nullopt;
                taken.insert(p);
                positionsOf(groupView, section).append(p);
            }
        }
        if (!groupView.isEmpty())
            view.groups.append(std::move(groupView));
    }
    if (view.groups.size() < 2)
        return std::nullopt;

    TopicGroupView rest;
    for (const QString &section : groupedSections()) {
        // Counting upwards keeps the leftovers in stored order: with four decisions of which 0 and
        // 2 are claimed, rest gets 1 and 3.
        for (qint64 p = 0; p < lengths.value(section); ++p) {
            if (!claimed[section].contains(p))
                positionsOf(rest, section).append(p);
        }
    }
    if (!rest.isEmpty())
        view.rest = std::move(rest);
    return view;
}

QString minutesText(const QString &dateText, const std::optional<QJsonObject> &extractions, const MinutesLabels &labels,
    const QStringList &attendees, const QString &title)
{
    // Absent extractions count as an empty object, which leaves the title, the attendees when
    // there are some, and the footer.
    const QJsonObject stored = extractions.value_or(QJsonObject());
    const QJsonArray decisionItems = arrayOf(stored, decisions);
    const QJsonArray questionItems = arrayOf(stored, questions);
    const QJsonArray actionItemList = arrayOf(stored, actionItems);

    QStringList lines;
    lines.append(dateText.isEmpty() ? title : title + QStringLiteral(" — ") + dateText);
    if (!attendees.isEmpty())
        lines.append(labels.present + QStringLiteral(": ") + attendees.join(QStringLiteral(", ")));

    QStringList openQuestions;
    const std::optional<GroupedView> grouped = groupExtraction(extractions);
    if (!grouped) {
        QStringList decisionLines;
        // These arrays did not pass groupExtraction, so blank and wrong-typed items can still be
        // present and are skipped one by one.
        for (const QJsonValue &decision : decisionItems) {
            if (decision.isString() && !jsonread::isBlank(decision.toString()))
                decisionLines.append(QStringLiteral("• ") + decision.toString());
        }
        if (!decisionLines.isEmpty()) {
            lines << QString() << labels.decisions;
            lines << decisionLines;
        }
        QStringList actionLines;
        for (const QJsonValue &item : actionItemList) {
            if (item.isObject() && !jsonread::isBlank(textOf(item.toObject().value(QStringLiteral("text")))))
                actionLines.append(actionLine(item));
        }
        if (!actionLines.isEmpty()) {
            lines << QString() << labels.actionItems;
            lines << actionLines;
        }
        for (const QJsonValue &question : questionItems) {
            if (question.isString() && !jsonread::isBlank(question.toString()))
                openQuestions.append(question.toString());
        }
    } else {
        QList<TopicGroupView> topics = grouped->groups;
        if (grouped->rest) {
            TopicGroupView rest = *grouped->rest;
            // The leftovers become the last topic and are numbered like the others: after three
            // groups they get number 4.
            rest.topic = labels.alsoDiscussed;
            topics.append(rest);
        }
        QList<qint64> questionPositions;
        for (qsizetype n = 0; n < topics.size(); ++n) {
            const TopicGroupView &topic = topics.at(n);
            lines << QString() << QString::number(n + 1) + QStringLiteral(". ") + topic.topic;
            // groupExtraction has checked these positions against the same arrays, which at()
            // relies on, as it does no range check that a release build would report.
            for (qint64 p : topic.decisions)
                lines.append(labels.decided + QStringLiteral(": ") + textOf(decisionItems.at(p)));
            for (qint64 p : topic.actionItems)
                lines.append(actionLine(actionItemList.at(p)));
            questionPositions << topic.questions;
        }
        // Questions arrive topic by topic. Sorting restores the stored order, so 2 from the first
        // topic and 0 and 1 from later ones are listed as 0, 1, 2.
        std::sort(questionPositions.begin(), questionPositions.end());
        for (qint64 p : questionPositions)
            openQuestions.append(textOf(questionItems.at(p)));
    }

    if (!openQuestions.isEmpty()) {
        lines << QString() << labels.stillOpen;
        for (const QString &question : openQuestions)
            lines.append(QStringLiteral("• ") + question);
    }
    lines << QString() << labels.footer;
    return lines.join(QLatin1Char('\n'));
}

} // namespace corvella
