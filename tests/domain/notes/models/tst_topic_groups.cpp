/*
 * Checks how a topic grouping is read from a note's extraction and how the minutes are laid out
 * with and without one. Each case lays a "topicGroups" object over fixed lists of two decisions,
 * three action items and two questions, and the groups point at items by zero-based position. A
 * change to those lists therefore shifts the counts and positions that the cases depend on.
 * groupExtraction gives either a whole view or nothing, and minutesText falls back to plain
 * section lists in the latter case.
 */
#include "domain/notes/models/topic_groups.h"
#include "json_fixture.h"

#include <QTest>

using namespace corvella;

namespace {

// Items of the three grouped sections; topic groupings are laid over them per test.
const QString items = R"("decisions": ["Ship in May", "Hire two"],)"
                      R"("actionItems": [{"text": "Draft plan", "owner": "Aye"}, {"text": "Book room", "owner": "  "},)"
                      R"(                {"text": "Email Bo"}],)"
                      R"("questions": ["Budget?", "Venue?"])";

// The argument is pasted in as raw JSON, so it must be a complete value with its own braces. The
// comma before the key is added here because items ends without one.
QJsonObject withGrouping(const QString &topicGroups)
{
    return jsonObject("{" + items + R"(, "topicGroups": )" + topicGroups + "}");
}

// These lengths must equal those of the lists in items, or each grouping built on them is refused.
// The text has no enclosing braces, so that callers can put "groups" beside it.
const QString validCounts = R"("counts": {"decisions": 2, "actionItems": 3, "questions": 2})";

// All labels differ, so an expected text shows which one was used: "Decisions" heads the ungrouped
// list, while "Decided" prefixes a decision under a topic.
const MinutesLabels labels { .present = "Present",
    .decided = "Decided",
    .stillOpen = "Still open",
    .alsoDiscussed = "Also discussed",
    .actionItems = "Action items",
    .decisions = "Decisions",
    .footer = "Made with Corvella" };

} // namespace

class TestTopicGroups : public QObject
{
    Q_OBJECT
private slots:
    void readsGroupsAndRest()
    {
        const std::optional<GroupedView> view = groupExtraction(withGrouping("{" + validCounts
            + R"(, "groups": [{"topic": " Launch ", "decisions": [1, 0], "actionItems": [2]},)"
              R"({"topic": "Nothing here"}, {"topic": "Team", "questions": [1]}]})"));
        // A failed QVERIFY leaves the slot, so the view is dereferenced below only when it holds a
        // value.
        QVERIFY(view);
        QCOMPARE(view->groups.size(), 2); // the empty topic is left out
        QCOMPARE(view->groups.at(0).topic, QStringLiteral("Launch"));
        QCOMPARE(view->groups.at(0).decisions, (QList<qint64> { 1, 0 })); // stored order kept
        QCOMPARE(view->groups.at(0).actionItems, (QList<qint64> { 2 }));
        QCOMPARE(view->groups.at(1).topic, QStringLiteral("Team"));
        QVERIFY(view->rest);
        // The remainder has no topic of its own; its heading in the minutes comes from
        // labels.alsoDiscussed.
        QCOMPARE(view->rest->topic, QString());
        QVERIFY(view->rest->decisions.isEmpty());
        // The groups claim both decisions, action item 2 and question 1, which leaves action items
        // 0 and 1 and question 0, in item order.
        QCOMPARE(view->rest->actionItems, (QList<qint64> { 0, 1 }));
        QCOMPARE(view->rest->questions, (QList<qint64> { 0 }));
        QCOMPARE(view->rest->of("actionItems"), view->rest->actionItems);
        // A section name that is not recognised yields the questions rather than an error, so a
        // misspelt name goes unnoticed by the caller.
        QCOMPARE(view->rest->of("anything else"), view->rest->questions);
    }

    // Two groups may share out one section, as with questions 1 and 0 here. Once all seven items
    // are claimed, rest is an empty optional, not a group without items.
    void noRestWhenEverythingIsClaimed()
    {
        const std::optional<GroupedView> view = groupExtraction(withGrouping("{" + validCounts
            + R"(, "groups": [{"topic": "A", "decisions": [0, 1], "questions": [1]},)"
              R"({"topic": "B", "actionItems": [0, 1, 2], "questions": [0]}]})"));
        QVERIFY(view);
        QVERIFY(!view->rest);
    }

    void refusesInconsistentGroupings_data()
    {
        QTest::addColumn<QJsonObject>("extractions");
        // This group is valid by itself and claims question 0, so in the rows built with the
        // lambda below the fault lies in the first group or in how the two combine.
        const QString second = R"({"topic": "B", "questions": [0]})";
        const auto grouping = [&](const QString &firstGroup) {
            return withGrouping("{" + validCounts + R"(, "groups": [)" + firstGroup + ", " + second + "]}");
        };

        QTest::newRow("no grouping") << jsonObject("{" + items + "}");
        QTest::newRow("single group") << withGrouping("{" + validCounts + R"(, "groups": [{"topic": "A"}]})");
        QTest::newRow("groups not a list") << withGrouping("{" + validCounts + R"(, "groups": {}})");
        // The numbers are right but sit in an array, so the shape alone causes the refusal.
        QTest::newRow("counts not an object")
            << withGrouping(R"({"counts": [2, 3, 2], "groups": [{"topic": "A", "decisions": [0]},)" + second + "]}");
        QTest::newRow("count differs from the items")
            << withGrouping(R"({"counts": {"decisions": 3, "actionItems": 3, "questions": 2},)"
                            R"("groups": [{"topic": "A", "decisions": [0]},)"
                   + second + "]}");
        QTest::newRow("missing count") << withGrouping(R"({"counts": {"decisions": 2, "actionItems": 3},)"
                                                       R"("groups": [{"topic": "A", "decisions": [0]},)"
            + second + "]}");
        QTest::newRow("position used twice in one group") << grouping(R"({"topic": "A", "decisions": [1, 1]})");
        QTest::newRow("position claimed by another group") << grouping(R"({"topic": "A", "questions": [0]})");
        // With two decisions the valid positions are 0 and 1, so 2 is the first one past the end.
        QTest::newRow("position equal to the length") << grouping(R"({"topic": "A", "decisions": [2]})");
        QTest::newRow("negative position") << grouping(R"({"topic": "A", "actionItems": [-1]})");
        // Cutting 0.5 down to 0 would give a valid position, so the row proves that fractions are
        // refused and not truncated.
        QTest::newRow("position not an integer") << grouping(R"({"topic": "A", "decisions": [0.5]})");
        QTest::newRow("position as text") << grouping(R"({"topic": "A", "decisions": ["0"]})");
        QTest::newRow("blank topic") << grouping(R"({"topic": "  ", "decisions": [0]})");
        QTest::newRow("topic not text") << grouping(R"({"topic": 7, "decisions": [0]})");
        QTest::newRow("group not an object") << grouping(R"("A")");
        // Group A claims nothing and is dropped, leaving only B. A view needs at least two groups
        // that hold items.
        QTest::newRow("an empty group leaves one") << grouping(R"({"topic": "A"})");
        // A and B would be enough without C, yet position 9 is outside the two questions and
        // spoils the whole grouping. One bad position is not skipped together with its group.
        QTest::newRow("an empty group with a bad position") << withGrouping("{" + validCounts
            + R"(, "groups": [{"topic": "A", "decisions": [0]}, {"topic": "B", "questions": [0]},)"
            + R"({"topic": "C", "questions": [9]}]})");

        QJsonObject blankItem = grouping(R"({"topic": "A", "decisions": [0]})");
        // Insert replaces the list but keeps its length at 2, so the counts still match and only
        // the blank entry can cause the refusal.
        blankItem.insert("decisions", QJsonArray { "Ship in May", "   " });
        QTest::newRow("blank item") << blankItem;
        QJsonObject actionWithoutText = grouping(R"({"topic": "A", "decisions": [0]})");
        // Three entries again match the count of 3; the middle one has an owner but no text.
        actionWithoutText.insert("actionItems", jsonValue(R"([{"text": "a"}, {"owner": "b"}, {"text": "c"}])"));
        QTest::newRow("action item without text") << actionWithoutText;
    }

    void refusesInconsistentGroupings()
    {
        QFETCH(QJsonObject, extractions);
        QVERIFY(!groupExtraction(extractions));
    }

    void refusesNothing() { QVERIFY(!groupExtraction(std::nullopt)); }

    void minutesUngrouped()
    {
        QJsonObject extractions = jsonObject("{" + items + "}");
        // The blank entry and the number are dropped. Texts that stay are printed as stored, which
        // is why the expected line has two spaces after the bullet and one at its end.
        extractions.insert("decisions", QJsonArray { " Ship in May ", "  ", 4, "Hire two" });
        // Owners, unlike texts, are trimmed, and a blank or null owner leaves out the dash as
        // well. An entry with blank text or one that is not an object is skipped, even if it names
        // an owner.
        extractions.insert("actionItems",
            jsonValue(R"([{"text": "Draft plan", "owner": " Aye "}, {"text": "  ", "owner": "X"},)"
                      R"("loose", {"text": "Book room", "owner": "   "}, {"text": "Call", "owner": null}])"));
        const QString minutes = minutesText("5 March 2024", extractions, labels, { "Aye", "Bo" }, "Weekly sync");
        QCOMPARE(minutes,
            QStringLiteral("Weekly sync — 5 March 2024\n"
                           "Present: Aye, Bo\n"
                           "\n"
                           "Decisions\n"
                           "•  Ship in May \n"
                           "• Hire two\n"
                           "\n"
                           "Action items\n"
                           "• Aye — Draft plan\n"
                           "• Book room\n"
                           "• Call\n"
                           "\n"
                           "Still open\n"
                           "• Budget?\n"
                           "• Venue?\n"
                           "\n"
                           "Made with Corvella"));
    }

    void minutesWithoutItems()
    {
        // An empty date also removes the dash after the title, and an empty list of people removes
        // the "Present" line. A section that is not a list counts as having no items.
        QCOMPARE(minutesText("", std::nullopt, labels, {}, "Call"), QStringLiteral("Call\n\nMade with Corvella"));
        QCOMPARE(minutesText("", QJsonObject { { "decisions", "not a list" } }, labels, {}, "Call"),
            QStringLiteral("Call\n\nMade with Corvella"));
    }

    void minutesGroupedWithRemainder()
    {
        // Two topics and one ungrouped action item: the item ends the list under the remainder's topic.
        const QJsonObject extractions = withGrouping("{" + validCounts
            + R"(, "groups": [{"topic": "Launch", "decisions": [1, 0], "actionItems": [0], "questions": [1]},)"
              R"({"topic": "Logistics", "actionItems": [2], "questions": [0]}]})");
        const QString minutes = minutesText("", extractions, labels, {}, "Weekly sync");
        // Decisions follow the stored order [1, 0]. Questions claimed by a topic are not printed
        // under it: both are gathered under "Still open" in item order. The remainder takes the
        // next number, 3.
        QCOMPARE(minutes,
            QStringLiteral("Weekly sync\n"
                           "\n"
                           "1. Launch\n"
                           "Decided: Hire two\n"
                           "Decided: Ship in May\n"
                           "• Aye — Draft plan\n"
                           "\n"
                           "2. Logistics\n"
                           "• Email Bo\n"
                           "\n"
                           "3. Also discussed\n"
                           "• Book room\n"
                           "\n"
                           "Still open\n"
                           "• Budget?\n"
                           "• Venue?\n"
                           "\n"
                           "Made with Corvella"));
    }

    void minutesFallBackWhenTheGroupingIsInconsistent()
    {
        // Position 2 is past the two decisions, so the grouping is refused as a whole and the
        // valid position 0 does not rescue the "Launch" topic.
        const QJsonObject extractions = withGrouping("{" + validCounts
            + R"(, "groups": [{"topic": "Launch", "decisions": [0, 2]}, {"topic": "Team", "questions": [0]}]})");
        const QString minutes = minutesText("", extractions, labels, {}, "Sync");
        QVERIFY(minutes.contains("\nDecisions\n• Ship in May\n• Hire two\n"));
        QVERIFY(!minutes.contains("1. Launch"));
    }
};

QTEST_GUILESS_MAIN(TestTopicGroups)
#include "tst_topic_groups.moc"
