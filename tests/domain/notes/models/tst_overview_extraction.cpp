/*
 * Checks how the extraction object of a note is read and edited. Reading trims and filters the
 * sections into typed lists but keeps the source JSON in raw(). Each edit returns a new object, or
 * nothing when it is refused, and leaves the extraction it was called on unchanged. Topic groups
 * refer to items by list position, so adding or removing an item must also shift those positions
 * and adjust the counts; the last tests exercise that upkeep directly. Expected values are compact
 * JSON with keys in alphabetical order, as QJsonObject writes them.
 */
#include "core/models/json_format_exception.h"
#include "domain/notes/models/overview_extraction.h"
#include "json_fixture.h"

#include <QTest>

using namespace corvella;

namespace {

// Three decisions, two action items, three questions, grouped into two topics, plus ungrouped sections.
const char *grouped = R"({"decisions": ["D0", "D1", "D2"],)"
                      R"("actionItems": [{"id": "a0", "text": "A0", "owner": "Aye"}, {"id": "a1", "text": "A1"}],)"
                      R"("questions": ["Q0", "Q1", "Q2"],)"
                      R"("qa": [{"id": "x", "question": "Why?", "answer": "Because"}],)"
                      R"("quotes": ["Only quote"],)"
                      R"("keyPoints": ["K0"],)"
                      R"("custom": 1,)"
                      R"("topicGroups": {"counts": {"decisions": 3, "actionItems": 2, "questions": 3}, "v": 2,)"
                      R"("groups": [{"topic": "T1", "decisions": [0, 2], "actionItems": [1], "questions": [0, 2],)"
                      R"(             "note": "kept"},)"
                      R"(           {"topic": "T2", "decisions": [1], "actionItems": [0], "questions": [1]}]}})";

// Dereferences the result unchecked, so the text must hold at least one usable item; fromJson
// returns nothing for input without content.
OverviewExtraction read(const QString &text)
{
    return *OverviewExtraction::fromJson(jsonValue(text));
}

// Turns a refused edit into the word "null", so one string column can describe both outcomes.
QString resultText(const std::optional<QJsonObject> &result)
{
    return result ? compact(*result) : QStringLiteral("null");
}

} // namespace

class TestOverviewExtraction : public QObject
{
    Q_OBJECT
private slots:
    void readsSectionsTrimmed()
    {
        // Elements of the wrong kind are skipped: 3 and null among the decisions, the string
        // "loose" among the action items. Objects whose main text is blank or absent go too, so
        // four action entries leave two and the orphan answer leaves one question.
        const OverviewExtraction extraction
            = read(R"({"decisions": [" D ", "", 3, null, "E"],)"
                   R"("actionItems": [{"text": " Do it ", "owner": "  ", "id": null},)"
                   R"(  {"text": "  "}, "loose", {"text": "Two", "owner": " Bo ", "id": " 7 "}],)"
                   R"("qa": [{"question": " Q? ", "answer": ""}, {"answer": "orphan"}],)"
                   R"("quotes": "not a list", "other": true})");
        QCOMPARE(extraction.decisions(), QStringList({ "D", "E" }));
        QCOMPARE(extraction.actionItems().size(), 2);
        QCOMPARE(extraction.actionItems().at(0).text, QStringLiteral("Do it"));
        QVERIFY(!extraction.actionItems().at(0).owner); // blank owner reads as none
        // A JSON null id reads as absent, whereas a number or a bool there makes reading fail, as
        // wrongTypedItemFieldFails shows.
        QVERIFY(!extraction.actionItems().at(0).id);
        QCOMPARE(extraction.actionItems().at(1).owner, std::optional<QString>("Bo"));
        QCOMPARE(extraction.actionItems().at(1).id, std::optional<QString>("7"));
        QCOMPARE(extraction.qa().size(), 1);
        QCOMPARE(extraction.qa().at(0).question, QStringLiteral("Q?"));
        QVERIFY(!extraction.qa().at(0).answer); // empty answer reads as none
        QVERIFY(extraction.quotes().isEmpty());
        // raw() keeps unknown keys and wrongly typed sections as they came, so an edit built on it
        // does not lose data that the typed lists skip.
        QVERIFY(extraction.raw().value("other").toBool());
        QCOMPARE(extraction.raw().value("quotes").toString(), QStringLiteral("not a list"));
    }

    void readsNothing_data()
    {
        QTest::addColumn<QString>("value");
        QTest::newRow("null") << "null";
        QTest::newRow("list") << R"(["D"])";
        QTest::newRow("text") << R"("D")";
        QTest::newRow("empty object") << "{}";
        // A grouping by itself is not content: once the sections have filtered down to nothing,
        // topicGroups does not keep the extraction alive.
        QTest::newRow("blanks and non-texts only")
            << R"({"decisions": ["  ", 1], "keyPoints": [null], "actionItems": [{"owner": "Aye"}, 3],)"
               R"("qa": [{"question": " ", "answer": "A"}], "topicGroups": {"counts": {}}})";
    }

    void readsNothing()
    {
        QFETCH(QString, value);
        QVERIFY(!OverviewExtraction::fromJson(jsonValue(value)));
    }

    // Strictness starts inside an item. An element that is not an object is dropped, but an object
    // whose text, owner, question or id has the wrong type raises an exception for the whole read.
    void wrongTypedItemFieldFails_data()
    {
        QTest::addColumn<QString>("value");
        QTest::newRow("action text number") << R"({"actionItems": [{"text": 1}]})";
        QTest::newRow("action owner list") << R"({"actionItems": [{"text": "Do", "owner": []}]})";
        QTest::newRow("action id number") << R"({"actionItems": [{"text": "Do", "id": 4}]})";
        QTest::newRow("qa question object") << R"({"qa": [{"question": {}}]})";
        QTest::newRow("qa id bool") << R"({"qa": [{"question": "Q", "id": true}]})";
    }

    void wrongTypedItemFieldFails()
    {
        QFETCH(QString, value);
        QVERIFY_THROWS_EXCEPTION(JsonFormatException, OverviewExtraction::fromJson(jsonValue(value)));
    }

    // The caller passes the text it believes is at the position, and the edit is refused unless
    // the stored text matches exactly. This keeps an outdated position from overwriting another
    // item.
    void patchStringItem_data()
    {
        QTest::addColumn<QString>("section");
        QTest::addColumn<qint64>("position");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<QString>("newText");
        QTest::addColumn<QString>("result"); // the changed section, or "null"

        QTest::newRow("edits and trims") << "decisions" << qint64(1) << "D1"
                                         << "  New  "
                                         << R"(["D0","New","D2"])";
        QTest::newRow("stale expectation") << "decisions" << qint64(1) << "D1 (old)"
                                           << "New"
                                           << "null";
        // Only the new text is trimmed. " D1" differs from the stored "D1", so the edit is
        // refused.
        QTest::newRow("expectation is not trimmed") << "decisions" << qint64(1) << " D1"
                                                    << "New"
                                                    << "null";
        // Blank text is refused here instead of being treated as a removal.
        QTest::newRow("blank new text") << "decisions" << qint64(1) << "D1"
                                        << "   "
                                        << "null";
        // The list has three decisions, so the last valid position is 2. Unlike addStringItem,
        // patching does not clamp.
        QTest::newRow("position past the end") << "decisions" << qint64(3) << "D2"
                                               << "New"
                                               << "null";
        QTest::newRow("negative position") << "decisions" << qint64(-1) << "D0"
                                           << "New"
                                           << "null";
        // Position 0 and text "A0" do match an action item, but sections of objects are edited by
        // id through patchObjectItem.
        QTest::newRow("object section") << "actionItems" << qint64(0) << "A0"
                                        << "New"
                                        << "null";
        QTest::newRow("unknown section") << "summary" << qint64(0) << "D0"
                                         << "New"
                                         << "null";
        QTest::newRow("missing section") << "takeaways" << qint64(0) << "T"
                                         << "New"
                                         << "null";
        QTest::newRow("last quote") << "quotes" << qint64(0) << "Only quote"
                                    << "Still"
                                    << R"(["Still"])";
    }

    void patchStringItem()
    {
        QFETCH(QString, section);
        QFETCH(qint64, position);
        QFETCH(QString, expected);
        QFETCH(QString, newText);
        QFETCH(QString, result);
        const OverviewExtraction extraction = read(grouped);
        const std::optional<QJsonObject> edited = extraction.patchStringItem(section, position, expected, newText);
        // Refused rows end here, since the checks below dereference the optional.
        if (result == "null") {
            QVERIFY(!edited);
            return;
        }
        QVERIFY(edited);
        QCOMPARE(QJsonDocument(edited->value(section).toArray()).toJson(QJsonDocument::Compact), result.toUtf8());
        // Positions do not move, so the grouping is untouched; the extraction's own object is unchanged.
        QCOMPARE(edited->value("topicGroups"), extraction.raw().value("topicGroups"));
        // The fixture is parsed afresh for this comparison, so a change that leaked into the
        // extraction's own object would show.
        QCOMPARE(extraction.raw(), jsonObject(grouped));
    }

    // Object items are found by id, and the section decides which field the new text replaces:
    // "text" for action items, "question" for qa. The other fields of the item must survive.
    void patchObjectItem_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("newText");
        QTest::addColumn<QString>("item"); // the changed item, or "null"

        QTest::newRow("action text") << "a1"
                                     << "actionItems"
                                     << " Renamed "
                                     << R"({"id":"a1","text":"Renamed"})";
        QTest::newRow("keeps owner") << "a0"
                                     << "actionItems"
                                     << "Renamed"
                                     << R"({"id":"a0","owner":"Aye","text":"Renamed"})";
        QTest::newRow("qa question") << "x"
                                     << "qa"
                                     << "How?"
                                     << R"({"answer":"Because","id":"x","question":"How?"})";
        // Blank text still returns an object, with the item as it was. This differs from
        // patchStringItem, which returns nothing for blank text.
        QTest::newRow("blank text keeps the item") << "x"
                                                   << "qa"
                                                   << "  "
                                                   << R"({"answer":"Because","id":"x","question":"Why?"})";
        QTest::newRow("unknown id") << "zz"
                                    << "qa"
                                    << "How?"
                                    << "null";
        // "a0" exists among the action items, but the lookup stays within the named section, and
        // decisions are plain strings without ids.
        QTest::newRow("string section") << "a0"
                                        << "decisions"
                                        << "New"
                                        << "null";
    }

    void patchObjectItem()
    {
        QFETCH(QString, id);
        QFETCH(QString, section);
        QFETCH(QString, newText);
        QFETCH(QString, item);
        const OverviewExtraction extraction = read(grouped);
        const std::optional<QJsonObject> edited = extraction.patchObjectItem(id, section, newText);
        if (item == "null") {
            QVERIFY(!edited);
            return;
        }
        QVERIFY(edited);
        const QJsonArray items = edited->value(section).toArray();
        // Looks the item up by id again instead of assuming its place. If the id were missing, the
        // object would stay empty and the comparison below would fail.
        QJsonObject changed;
        for (const QJsonValue &element : items) {
            if (element.toObject().value("id").toString() == id)
                changed = element.toObject();
        }
        QCOMPARE(compact(changed), item);
        // Together with the item check, this catches an edit that appends a changed copy instead
        // of replacing the item.
        QCOMPARE(items.size(), extraction.raw().value(section).toArray().size());
        QCOMPARE(extraction.raw(), jsonObject(grouped));
    }

    // Covers the overload that takes the raw object directly. The string "x" has no id and is
    // passed over without being dropped, and of two items sharing the id "d" just the first
    // changes.
    void patchObjectItemTakesTheFirstMatch()
    {
        const QJsonObject edited = *OverviewExtraction::patchObjectItem(
            jsonObject(R"({"actionItems": ["x", {"id": "d", "text": "one"}, {"id": "d", "text": "two"}]})"), "d",
            "actionItems", "changed");
        QCOMPARE(compact(edited),
            QStringLiteral(R"({"actionItems":["x",{"id":"d","text":"changed"},)"
                           R"({"id":"d","text":"two"}]})"));
    }

    // Positions are clamped here instead of refused, and no position means append. The groups
    // column shows the effect on the grouping: "[0,2] [1] 4" stands for the first group's
    // questions, the second group's questions and the total count.
    void addStringItem_data()
    {
        QTest::addColumn<QString>("section");
        QTest::addColumn<std::optional<qint64>>("position");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("items"); // the section afterwards, or "null"
        QTest::addColumn<QString>("groups"); // the questions positions of the two groups and the count

        // An appended item moves no positions and joins no group: both lists stay as they were
        // while the count goes from 3 to 4.
        QTest::newRow("appended") << "questions" << std::optional<qint64>() << " Q3 "
                                  << R"(["Q0","Q1","Q2","Q3"])"
                                  << "[0,2] [1] 4";
        QTest::newRow("position past the end appends") << "questions" << std::optional<qint64>(99) << "Q3"
                                                       << R"(["Q0","Q1","Q2","Q3"])"
                                                       << "[0,2] [1] 4";
        // -5 is clamped to 0, so each existing question moves up by one: [0,2] becomes [1,3] and
        // [1] becomes [2].
        QTest::newRow("negative position inserts first") << "questions" << std::optional<qint64>(-5) << "Q"
                                                         << R"(["Q","Q0","Q1","Q2"])"
                                                         << "[1,3] [2] 4";
        // Inserting at 1 leaves position 0 alone and moves 1 to 2 and 2 to 3, so the groups become
        // [0,3] and [2].
        QTest::newRow("inserted in the middle") << "questions" << std::optional<qint64>(1) << "Q"
                                                << R"(["Q0","Q","Q1","Q2"])"
                                                << "[0,3] [2] 4";
        // Key points are not part of the grouping, so the question positions and count stay as in
        // the fixture.
        QTest::newRow("ungrouped section") << "keyPoints" << std::optional<qint64>(0) << "K"
                                           << R"(["K","K0"])"
                                           << "[0,2] [1] 3";
        // The section is created on demand, and position 4 is clamped to the start of the empty
        // list.
        QTest::newRow("missing section starts a list") << "takeaways" << std::optional<qint64>(4) << "T"
                                                       << R"(["T"])"
                                                       << "[0,2] [1] 3";
        QTest::newRow("blank text") << "questions" << std::optional<qint64>() << "  "
                                    << "null"
                                    << "";
        QTest::newRow("object section") << "actionItems" << std::optional<qint64>() << "A"
                                        << "null"
                                        << "";
    }

    void addStringItem()
    {
        QFETCH(QString, section);
        QFETCH(std::optional<qint64>, position);
        QFETCH(QString, text);
        QFETCH(QString, items);
        QFETCH(QString, groups);
        const std::optional<QJsonObject> edited = read(grouped).addStringItem(position, section, text);
        // The groups column is left empty for refused rows and is not looked at, because the test
        // returns before using it.
        if (items == "null") {
            QVERIFY(!edited);
            return;
        }
        QVERIFY(edited);
        QCOMPARE(QJsonDocument(edited->value(section).toArray()).toJson(QJsonDocument::Compact), items.toUtf8());
        const QJsonObject topicGroups = edited->value("topicGroups").toObject();
        const QJsonArray groupList = topicGroups.value("groups").toArray();
        // Joins both groups' positions and the count into one string, so that a failure shows the
        // complete grouping state at once.
        const QString actual
            = QString::fromUtf8(
                  QJsonDocument(groupList.at(0).toObject().value("questions").toArray()).toJson(QJsonDocument::Compact))
            + " "
            + QString::fromUtf8(
                QJsonDocument(groupList.at(1).toObject().value("questions").toArray()).toJson(QJsonDocument::Compact))
            + " " + QString::number(topicGroups.value("counts").toObject().value("questions").toInteger());
        QCOMPARE(actual, groups);
    }

    // String items are addressed by position, with an optional expected text as a guard, and
    // object items by id. A successful removal also updates the grouping, so the result column
    // holds the complete object.
    void removeItem_data()
    {
        QTest::addColumn<std::optional<QString>>("expected");
        QTest::addColumn<std::optional<QString>>("id");
        QTest::addColumn<std::optional<qint64>>("position");
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("result"); // the whole object afterwards, or "null"

        // Typed empty optionals are needed because a streamed value must have exactly the column's
        // type, which a bare std::nullopt does not.
        const std::optional<QString> none;
        const std::optional<qint64> noPosition;
        // Removing position 1 turns the first group's [0,2] into [0,1], empties the second group's
        // [1] and lowers the count from 3 to 2. The text also closes the outer object, so it has
        // to come last in the expected string.
        const QString topicGroupsAfterQ1
            = R"("topicGroups":{"counts":{"actionItems":1,"decisions":1,"questions":2},)"
              R"("groups":[{"actionItems":[0],"decisions":[0],"questions":[0,1],"topic":"T1"},)"
              R"({"actionItems":[],"decisions":[],"questions":[],"topic":"T2"}]}})";

        QTest::newRow("question by position")
            << std::optional<QString>("Q1") << none << std::optional<qint64>(1) << "questions"
            << R"({"actionItems":[{"id":"a","text":"A"}],"decisions":["D"],"questions":["Q0","Q2"],)"
                + topicGroupsAfterQ1;
        // No expected text is given, so the position alone decides. When the list runs empty its
        // key disappears, while the grouping keeps a count of 0 and an empty position list.
        QTest::newRow("only decision removes the key and its position")
            << none << none << std::optional<qint64>(0) << "decisions"
            << R"({"actionItems":[{"id":"a","text":"A"}],"questions":["Q0","Q1","Q2"],)"
               R"("topicGroups":{"counts":{"actionItems":1,"decisions":0,"questions":3},)"
               R"("groups":[{"actionItems":[0],"decisions":[],"questions":[0,2],"topic":"T1"},)"
               R"({"actionItems":[],"decisions":[],"questions":[1],"topic":"T2"}]}})";
        // The id is resolved to the item's position, here 0, and that position is then dropped
        // from the first group.
        QTest::newRow("action item by id")
            << none << std::optional<QString>("a") << noPosition << "actionItems"
            << R"({"decisions":["D"],"questions":["Q0","Q1","Q2"],)"
               R"("topicGroups":{"counts":{"actionItems":0,"decisions":1,"questions":3},)"
               R"("groups":[{"actionItems":[],"decisions":[0],"questions":[0,2],"topic":"T1"},)"
               R"({"actionItems":[],"decisions":[],"questions":[1],"topic":"T2"}]}})";
        // Position 1 holds "Q1", not "Q2", so the guard refuses the removal.
        QTest::newRow("stale expectation")
            << std::optional<QString>("Q2") << none << std::optional<qint64>(1) << "questions"
            << "null";
        QTest::newRow("no position") << none << none << noPosition << "questions"
                                     << "null";
        QTest::newRow("position past the end") << none << none << std::optional<qint64>(3) << "questions"
                                               << "null";
        // Position 0 exists, but an object section cannot be addressed by position without an id.
        QTest::newRow("object section without id") << none << none << std::optional<qint64>(0) << "actionItems"
                                                   << "null";
        QTest::newRow("unknown id") << none << std::optional<QString>("zz") << noPosition << "actionItems"
                                    << "null";
        QTest::newRow("missing section") << none << none << std::optional<qint64>(0) << "quotes"
                                         << "null";
    }

    void removeItem()
    {
        QFETCH(std::optional<QString>, expected);
        QFETCH(std::optional<QString>, id);
        QFETCH(std::optional<qint64>, position);
        QFETCH(QString, section);
        QFETCH(QString, result);
        // One decision and one action item are enough to show a section running empty, while three
        // questions spread over two groups show positions being dropped and shifted.
        const QJsonObject raw = jsonObject(
            R"({"decisions": ["D"], "actionItems": [{"id": "a", "text": "A"}], "questions": ["Q0", "Q1", "Q2"],)"
            R"("topicGroups": {"counts": {"decisions": 1, "actionItems": 1, "questions": 3},)"
            R"("groups": [{"topic": "T1", "decisions": [0], "actionItems": [0], "questions": [0, 2]},)"
            R"({"topic": "T2", "decisions": [], "actionItems": [], "questions": [1]}]}})");
        QCOMPARE(resultText(OverviewExtraction::removeItem(raw, expected, id, position, section)), result);
    }

    // Quotes are not grouped, so removing the last one deletes the key and must leave topicGroups
    // exactly as it was, including its extra "v" and "note" keys.
    void removingOnlyQuoteRemovesTheKey()
    {
        const QJsonObject edited = *read(grouped).removeItem(std::nullopt, std::nullopt, 0, "quotes");
        QVERIFY(!edited.contains("quotes"));
        QCOMPARE(edited.value("topicGroups"), jsonObject(grouped).value("topicGroups"));
    }

    // Removing by id follows the same rule for qa, which is an object section outside the
    // grouping. The unknown "custom" key has to survive the edit too.
    void removingQaLeavesTheGroupingAlone()
    {
        const OverviewExtraction extraction = read(grouped);
        const QJsonObject edited = *extraction.removeItem(std::nullopt, QStringLiteral("x"), std::nullopt, "qa");
        QVERIFY(!edited.contains("qa"));
        QCOMPARE(edited.value("topicGroups"), extraction.raw().value("topicGroups"));
        QCOMPARE(edited.value("custom").toInt(), 1);
    }

    // Exercises the upkeep functions without an item edit around them. The decisions list itself
    // is absent from the input, so the results follow from topicGroups and the given position
    // alone.
    void groupUpkeep_data()
    {
        QTest::addColumn<QString>("topicGroups");
        QTest::addColumn<QString>("operation"); // "insert N", "append" or "remove N", on the decisions
        QTest::addColumn<QString>("expected"); // topicGroups afterwards

        // The new item takes position 1, so 0 stays, 1 becomes 2 and 2 becomes 3.
        QTest::newRow("insert moves positions at and after it")
            << R"({"counts": {"decisions": 3}, "groups": [{"decisions": [0, 1, 2]}]})"
            << "insert 1"
            << R"({"counts":{"decisions":4},"groups":[{"decisions":[0,2,3]}]})";
        // The order within a group is preserved: [2,0] is not sorted.
        QTest::newRow("append moves nothing") << R"({"counts": {"decisions": 3}, "groups": [{"decisions": [2, 0]}]})"
                                              << "append"
                                              << R"({"counts":{"decisions":4},"groups":[{"decisions":[2,0]}]})";
        // Position 1 is dropped and 2 moves down to 1, so [2,1] becomes [1]. The other group's 0
        // lies before the removed item and stays.
        QTest::newRow("remove drops the position and moves the rest down")
            << R"({"counts": {"decisions": 3}, "groups": [{"decisions": [2, 1]}, {"decisions": [0]}]})"
            << "remove 1"
            << R"({"counts":{"decisions":2},"groups":[{"decisions":[1]},{"decisions":[0]}]})";
        QTest::newRow("count never below zero") << R"({"counts": {"decisions": 0}, "groups": []})"
                                                << "remove 0"
                                                << R"({"counts":{"decisions":0},"groups":[]})";
        // The string "3" is neither converted nor replaced, and the count of the other section is
        // not touched.
        QTest::newRow("count that is not an integer stays")
            << R"({"counts": {"decisions": "3", "questions": 2}, "groups": []})"
            << "insert 0"
            << R"({"counts":{"decisions":"3","questions":2},"groups":[]})";
        // Unusable counts are replaced by an empty object and no count is made up for the section,
        // but the positions still shift.
        QTest::newRow("counts not an object becomes empty") << R"({"counts": [3], "groups": [{"decisions": [0]}]})"
                                                            << "insert 0"
                                                            << R"({"counts":{},"groups":[{"decisions":[1]}]})";
        // "junk" is dropped from the groups, and "1" and 1.5 from the positions. The remaining 0
        // and 1 become 1 and 2, while the questions position 5 stays because another section was
        // changed.
        QTest::newRow("non-integers and non-objects dropped, other keys kept")
            << R"({"counts": {"decisions": 2}, "x": 1, "groups": ["junk", {"topic": "T", "decisions": [0, "1", 1.5, 1], "questions": [5]}]})"
            << "insert 0"
            << R"({"counts":{"decisions":3},"groups":[{"decisions":[1,2],"questions":[5],"topic":"T"}],"x":1})";
        // A missing position list is filled in as empty, whereas a missing count is not created.
        QTest::newRow("group without the section gets an empty list")
            << R"({"counts": {}, "groups": [{"topic": "T"}]})"
            << "remove 0"
            << R"({"counts":{},"groups":[{"decisions":[],"topic":"T"}]})";
    }

    void groupUpkeep()
    {
        QFETCH(QString, topicGroups);
        QFETCH(QString, operation);
        QFETCH(QString, expected);
        // The key points are there to show that the upkeep leaves the rest of the object alone.
        QJsonObject extractions { { "topicGroups", jsonObject(topicGroups) }, { "keyPoints", QJsonArray { "K" } } };
        // "append" yields a single word, so the number may be read only in the insert and remove
        // branches below.
        const QStringList words = operation.split(' ');
        QJsonObject result;
        if (words.at(0) == "remove")
            result = topicGroupsAfterRemove(extractions, "decisions", words.at(1).toLongLong());
        else if (words.at(0) == "insert")
            result = topicGroupsAfterInsert(extractions, "decisions", words.at(1).toLongLong());
        else
            result = topicGroupsAfterInsert(extractions, "decisions", std::nullopt);
        QCOMPARE(compact(result.value("topicGroups").toObject()), expected);
        QCOMPARE(result.value("keyPoints"), extractions.value("keyPoints"));
    }

    // In these cases the object must come back unchanged as a whole, without partial repair. In
    // the last row the count is usable but the groups are not, so the count stays at 1 as well.
    void groupUpkeepIgnoresWhatItCannotUse_data()
    {
        QTest::addColumn<QString>("extractions");
        QTest::addColumn<QString>("section");
        // Quotes do not take part in the grouping, so even an existing "quotes" count is left as
        // it is.
        QTest::newRow("ungrouped section") << R"({"topicGroups": {"counts": {"quotes": 1}, "groups": []}})"
                                           << "quotes";
        QTest::newRow("no grouping") << R"({"decisions": ["D"]})"
                                     << "decisions";
        QTest::newRow("grouping not an object") << R"({"topicGroups": [1]})"
                                                << "decisions";
        QTest::newRow("groups not a list") << R"({"topicGroups": {"counts": {"decisions": 1}, "groups": {}}})"
                                           << "decisions";
    }

    void groupUpkeepIgnoresWhatItCannotUse()
    {
        QFETCH(QString, extractions);
        QFETCH(QString, section);
        const QJsonObject object = jsonObject(extractions);
        // Comparing the complete object also proves that no empty topicGroups is added where there
        // was none.
        QCOMPARE(topicGroupsAfterInsert(object, section, 0), object);
        QCOMPARE(topicGroupsAfterRemove(object, section, 0), object);
    }
};

// Runs the tests with a QCoreApplication and no GUI. The generated moc file is included after it
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestOverviewExtraction)
#include "tst_overview_extraction.moc"
