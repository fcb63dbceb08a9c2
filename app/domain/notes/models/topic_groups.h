#pragma once

#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace corvella {

// One topic of a stored grouping: positions into the stored arrays of the three grouped sections.
struct TopicGroupView
{
    QString topic = {};
    QList<qint64> decisions = {};
    QList<qint64> actionItems = {};
    QList<qint64> questions = {};

    // The positions of a section: "decisions", "actionItems", and the questions for any other name.
    const QList<qint64> &of(const QString &section) const;
    bool isEmpty() const { return decisions.isEmpty() && actionItems.isEmpty() && questions.isEmpty(); }
};

// A stored grouping that checked out: the topics in stored order (empty ones left out) and, with an empty
// topic, every position no topic claims (absent when there is none).
struct GroupedView
{
    QList<TopicGroupView> groups = {};
    std::optional<TopicGroupView> rest = {};
};

// Reads the grouping of an "extractions" object. Anything inconsistent (fewer than two usable topics, a
// count that does not match its section, a blank item, a position out of range or claimed twice, a blank
// topic) gives nothing, and the caller shows the items ungrouped.
std::optional<GroupedView> groupExtraction(const std::optional<QJsonObject> &extractions);

// The localised labels the minutes sheet hands in.
struct MinutesLabels
{
    QString present = {}; // label of the attendees line
    QString decided = {}; // prefix of a decision line inside a topic
    QString stillOpen = {}; // heading of the open questions
    QString alsoDiscussed = {}; // topic given to the ungrouped remainder
    QString actionItems = {}; // heading of the action items
    QString decisions = {}; // heading of the decisions
    QString footer = {}; // the last line
};

// Plain-text meeting minutes, lines separated by "\n": the title (with " — " and the date when there is a
// date), the attendees, then either the topics of a valid grouping or the decisions and action items
// ungrouped, then the open questions and the footer.
QString minutesText(const QString &dateText, const std::optional<QJsonObject> &extractions, const MinutesLabels &labels,
    const QStringList &attendees, const QString &title);

} // namespace corvella
