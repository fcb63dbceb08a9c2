#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace corvella {

// The section names of a note's "extractions" column.
namespace extractionSections {
inline const QString actionItems = QStringLiteral("actionItems");
inline const QString decisions = QStringLiteral("decisions");
inline const QString questions = QStringLiteral("questions");
inline const QString keyPoints = QStringLiteral("keyPoints");
inline const QString takeaways = QStringLiteral("takeaways");
inline const QString qa = QStringLiteral("qa");
inline const QString quotes = QStringLiteral("quotes");

// Sections whose items are plain texts.
bool isStringSection(const QString &section);
// Sections whose items are objects with an id ("actionItems", "qa").
bool isObjectSection(const QString &section);
// Sections that take part in topic grouping, in the order grouping considers them.
const QStringList &groupedSections();
bool isGroupedSection(const QString &section);
} // namespace extractionSections

struct OverviewActionItem
{
    std::optional<QString> id = {};
    QString text = {}; // trimmed, never empty
    std::optional<QString> owner = {}; // trimmed, absent when blank
};

struct OverviewQA
{
    std::optional<QString> id = {};
    QString question = {}; // trimmed, never empty
    std::optional<QString> answer = {}; // trimmed, absent when blank
};

// A note's extracted overview items, read from the stored "extractions" object. The item lists are what
// views and exports show; `raw` is the stored object as read, every key included, and is what the edit
// operations start from. Every edit returns a complete new object to be stored whole, or nothing when it
// cannot be applied (a stale expectation, an unknown id, a wrong section); the stored object is never changed
// in place.
class OverviewExtraction
{
public:
    // Empty when the value is not an object or when all seven sections come out empty. A wrong-typed value
    // inside an item (an action item's "text" as a number, say) throws JsonFormatException.
    static std::optional<OverviewExtraction> fromJson(const QJsonValue &value);

    const QList<OverviewActionItem> &actionItems() const { return actionItemList; }
    const QStringList &decisions() const { return decisionList; }
    const QStringList &questions() const { return questionList; }
    const QStringList &keyPoints() const { return keyPointList; }
    const QStringList &takeaways() const { return takeawayList; }
    const QList<OverviewQA> &qa() const { return qaList; }
    const QStringList &quotes() const { return quoteList; }
    const QJsonObject &raw() const { return rawObject; }

    bool hasAny() const;

    // The edit operations on this extraction's stored object.
    std::optional<QJsonObject> patchStringItem(
        const QString &section, qint64 position, const QString &expected, const QString &newText) const;
    std::optional<QJsonObject> patchObjectItem(const QString &id, const QString &section, const QString &newText) const;
    std::optional<QJsonObject> addStringItem(
        std::optional<qint64> position, const QString &section, const QString &text) const;
    std::optional<QJsonObject> removeItem(const std::optional<QString> &expected, const std::optional<QString> &id,
        std::optional<qint64> position, const QString &section) const;

    // The same operations on any stored object, for callers that hold the object rather than a parsed
    // extraction (replaying an offline edit against what the server holds now).
    static std::optional<QJsonObject> patchStringItem(const QJsonObject &raw, const QString &section, qint64 position,
        const QString &expected, const QString &newText);
    static std::optional<QJsonObject> patchObjectItem(
        const QJsonObject &raw, const QString &id, const QString &section, const QString &newText);
    static std::optional<QJsonObject> addStringItem(
        const QJsonObject &raw, std::optional<qint64> position, const QString &section, const QString &text);
    static std::optional<QJsonObject> removeItem(const QJsonObject &raw, const std::optional<QString> &expected,
        const std::optional<QString> &id, std::optional<qint64> position, const QString &section);

private:
    QList<OverviewActionItem> actionItemList;
    QStringList decisionList;
    QStringList questionList;
    QStringList keyPointList;
    QStringList takeawayList;
    QList<OverviewQA> qaList;
    QStringList quoteList;
    QJsonObject rawObject;
};

// Keeps a stored grouping in step with one item inserted into a grouped section: the section's count grows
// by one and, unless the item was appended (no position), every grouped position at or after it moves up by
// one. The new item belongs to no group. Anything but a grouped section with a usable grouping comes back
// unchanged.
QJsonObject topicGroupsAfterInsert(
    const QJsonObject &extractions, const QString &section, std::optional<qint64> position);

// Keeps a stored grouping in step with the item at position removed from a grouped section: the count drops
// by one (never below zero), the position leaves every group and positions above it move down by one.
QJsonObject topicGroupsAfterRemove(const QJsonObject &extractions, const QString &section, qint64 position);

} // namespace corvella
