// One note as a mind map: which hubs exist, in which order, and which items hang on them.
#include "domain/note_maps/note_map_model.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>

using namespace corvella;

namespace {

// A fixed prefix keeps labels predictable, so a test can expect "hub quote" for the quote kind and
// see that the label came from this callback.
QString hubLabel(MapLeafKind kind)
{
    return QStringLiteral("hub ") + mapLeafKindName(kind);
}

// The entries of starts pair with the outline headings by index. The list may be shorter than the
// outline or hold empty entries, and both cases are used below.
Note noteOf(const QString &title, const QStringList &outline, const QByteArray &overviewJson,
    QList<std::optional<qint64>> starts = {})
{
    NoteFields fields;
    fields.id = QStringLiteral("n1");
    fields.title = title;
    fields.outline = outline;
    fields.outlineStartMs = starts;
    // With empty JSON the extractions stay unset, which is a note without any overview rather than
    // one with empty sections. Malformed JSON would not fail here: Qt returns a null document and
    // its object is empty, so a typo shows up later as missing hubs.
    if (!overviewJson.isEmpty())
        fields.extractions = OverviewExtraction::fromJson(QJsonDocument::fromJson(overviewJson).object());
    return Note(fields);
}

// The last two arguments are the label of the hub for ungrouped items and the title used when the
// note's own is blank; the tests compare against both texts.
NoteMapModel mapOf(const Note &note)
{
    return buildNoteMap(note, hubLabel, QStringLiteral("Also discussed"), QStringLiteral("This note"));
}

// The ids come back in model order, so one comparison checks which hubs exist and how they are
// sorted.
QStringList branchIds(const NoteMapModel &model)
{
    QStringList ids;
    for (const MapBranch &branch : model.branches)
        ids << branch.id;
    return ids;
}

// A leaf id joins the kind and the item's index, as in "decision:0", so these lists show both
// where an item went and which source item it was.
QStringList leafIds(const MapBranch &branch)
{
    QStringList ids;
    for (const MapLeaf &leaf : branch.leaves)
        ids << leaf.id;
    return ids;
}

// Two topics over two decisions, two action items and one question; the second action item belongs to no topic.
const QByteArray kGrouped = R"({
    "decisions": ["Ship on Friday", "Keep the old price"],
    "actionItems": [{"id": "a1", "text": "Write the notes", "owner": "Mya"}, {"id": "a2", "text": "Book the room"}],
    "questions": ["Who pays?"],
    "keyPoints": ["Sales are up"],
    "topicGroups": {
        "counts": {"decisions": 2, "actionItems": 2, "questions": 1},
        "groups": [
            {"topic": "Launch", "decisions": [0], "actionItems": [0], "questions": []},
            {"topic": "Pricing", "decisions": [1], "actionItems": [], "questions": [0]}
        ]
    }
})";

} // namespace

// Each test builds its own note and map, and the shared JSON is constant, so the tests can run in
// any order.
class TestNoteMapModel : public QObject
{
    Q_OBJECT

private slots:
    void aNoteWithNothingToMapIsEmpty();
    void aBlankTitleGetsTheFallback();
    void withoutGroupsOutlineHubsComeFirst();
    void blankItemsKeepTheIndexesOfTheOthers();
    void blankOwnersAndAnswersAreLeftOut();
    void groupsSpreadItemsOverTopics();
    void groupsWithNothingLeftHaveNoOtherHub();
    void aRejectedGroupingFallsBackToLists();
    void listAndLeafAt();
};

void TestNoteMapModel::aNoteWithNothingToMapIsEmpty()
{
    // The padded title also shows that the root title is trimmed even when the map has no hubs.
    const NoteMapModel model = mapOf(noteOf(QStringLiteral("  Standup  "), {}, {}));
    QVERIFY(model.isEmpty());
    QCOMPARE(model.rootTitle, QStringLiteral("Standup"));
    QCOMPARE(model.topicCount, 0);
    QCOMPARE(model.leafCount, 0);
    QVERIFY(!model.grouped);
}

void TestNoteMapModel::aBlankTitleGetsTheFallback()
{
    QCOMPARE(mapOf(noteOf(QStringLiteral("   "), {QStringLiteral("Intro")}, {})).rootTitle, QStringLiteral("This note"));
}

void TestNoteMapModel::withoutGroupsOutlineHubsComeFirst()
{
    // There are three headings but two starts: 1000 for the first, none for the blank second, and
    // no entry at all for the third.
    const Note note = noteOf(QStringLiteral("Talk"), {QStringLiteral("Intro"), QStringLiteral(" "), QStringLiteral("Wrap up")},
                             R"({"quotes": ["Less is more"], "decisions": []})", {1000, std::nullopt});
    const NoteMapModel model = mapOf(note);
    // The blank heading gives no hub but keeps its index; an empty section gives no hub.
    QCOMPARE(branchIds(model), (QStringList{"outline:0", "outline:2", "list:quote"}));
    QCOMPARE(model.branches.at(0).startMs, std::optional<qint64>(1000));
    // Branch 1 is heading 2, because the blank heading gave no hub. Its index lies past the end of
    // the two starts, which must read as no start time.
    QCOMPARE(model.branches.at(1).startMs, std::nullopt);
    QVERIFY(model.branches.at(0).isTopic && model.branches.at(0).leaves.isEmpty());
    const MapBranch &quotes = model.branches.at(2);
    QCOMPARE(quotes.label, QStringLiteral("hub quote"));
    QVERIFY(!quotes.isTopic);
    QCOMPARE(quotes.kind, std::optional<MapLeafKind>(MapLeafKind::quote));
    QCOMPARE(leafIds(quotes), QStringList{"quote:0"});
    // The two outline hubs count as topics and the quote list does not.
    QCOMPARE(model.topicCount, 2);
    QCOMPARE(model.leafCount, 1);
}

void TestNoteMapModel::blankItemsKeepTheIndexesOfTheOthers()
{
    const NoteMapModel model = mapOf(noteOf(QStringLiteral("T"), {},
        R"({"decisions": [" First ", "  ", "Third"], "keyPoints": ["k"], "questions": ["q"], "takeaways": ["t"],
            "qa": [{"question": "Why?", "answer": "Because"}], "actionItems": [{"text": "Do"}]})"));
    // Every kind in its order.
    QCOMPARE(branchIds(model), (QStringList{"list:decision", "list:action", "list:question", "list:keyPoint",
                                            "list:takeaway", "list:qa"}));
    const MapBranch &decisions = model.branches.first();
    // The blank decision at index 1 is dropped, yet "Third" stays at 2. Renumbering it to 1 would
    // make the id point at another source item.
    QCOMPARE(leafIds(decisions), (QStringList{"decision:0", "decision:2"}));
    QCOMPARE(decisions.leaves.first().text, QStringLiteral("First"));
    QCOMPARE(model.topicCount, 0);
    // Two decisions remain after the blank one is dropped, plus one item in each of the five other
    // lists: 2 + 5 = 7.
    QCOMPARE(model.leafCount, 7);
}

void TestNoteMapModel::blankOwnersAndAnswersAreLeftOut()
{
    // The qa section has both half-blank cases: a question with a blank answer stays as a leaf
    // without an answer, while an answer with a blank question is dropped.
    const std::optional<OverviewExtraction> extraction = OverviewExtraction::fromJson(QJsonDocument::fromJson(R"({
        "actionItems": [{"id": "x", "text": " Call ", "owner": "  "}, {"id": "y", "text": "Mail", "owner": " Ko "}],
        "qa": [{"id": "q", "question": "When?", "answer": " "}, {"question": " ", "answer": "Never"}]
    })").object());
    const QList<MapLeaf> actions = NoteMapModel::list(extraction, MapLeafKind::action);
    QCOMPARE(actions.size(), 2);
    QCOMPARE(actions.at(0).text, QStringLiteral("Call"));
    QCOMPARE(actions.at(0).owner, std::nullopt);
    // itemId is the id stored in the JSON and is separate from the leaf's own id, which is built
    // from kind and index.
    QCOMPARE(actions.at(0).itemId, std::optional<QString>("x"));
    QCOMPARE(actions.at(1).owner, std::optional<QString>("Ko"));
    const QList<MapLeaf> answers = NoteMapModel::list(extraction, MapLeafKind::qa);
    QCOMPARE(answers.size(), 1);
    QCOMPARE(answers.first().id, QStringLiteral("qa:0"));
    QCOMPARE(answers.first().answer, std::nullopt);
}

void TestNoteMapModel::groupsSpreadItemsOverTopics()
{
    // "Pricing" is both a heading and a topic of the grouped JSON, "Team" is just a heading, and
    // "Launch" is just a topic, so the three ways of matching meet in one note.
    const Note note = noteOf(QStringLiteral("Plan"), {QStringLiteral("Pricing"), QStringLiteral("Team")}, kGrouped,
                             {5000, 9000});
    const NoteMapModel model = mapOf(note);
    QVERIFY(model.grouped);
    // The heading that is a topic gives only the topic hub, with the heading's start; the other heading
    // follows the topics, the rest of the items come after, then the lists of the ungrouped kinds.
    QCOMPARE(branchIds(model), (QStringList{"topic:0", "topic:1", "outline:1", "topic:other", "list:keyPoint"}));
    QCOMPARE(leafIds(model.branches.at(0)), (QStringList{"decision:0", "action:0"}));
    // No heading is called "Launch", so there is no start to take over.
    QCOMPARE(model.branches.at(0).startMs, std::nullopt);
    QCOMPARE(leafIds(model.branches.at(1)), (QStringList{"decision:1", "question:0"}));
    // "Pricing" is topic 1 but heading 0, so its start is the first entry, 5000. The match goes by
    // text and not by index.
    QCOMPARE(model.branches.at(1).startMs, std::optional<qint64>(5000));
    QCOMPARE(model.branches.at(2).startMs, std::optional<qint64>(9000));
    const MapBranch &other = model.branches.at(3);
    QCOMPARE(other.label, QStringLiteral("Also discussed"));
    QVERIFY(other.isOther && other.isTopic);
    // Action item 1, "Book the room", is named in neither group and lands here.
    QCOMPARE(leafIds(other), QStringList{"action:1"});
    QCOMPARE(model.topicCount, 3);
    // Two decisions, two action items, one question and one key point make 6, so spreading items
    // over topics neither loses nor repeats one.
    QCOMPARE(model.leafCount, 6);
}

void TestNoteMapModel::groupsWithNothingLeftHaveNoOtherHub()
{
    QByteArray all = kGrouped;
    // QByteArray::replace changes nothing when the text is not found, so the pattern must match
    // the shared JSON exactly. After it, Launch holds both action items and no item is left over.
    all.replace(R"("topic": "Launch", "decisions": [0], "actionItems": [0])",
                R"("topic": "Launch", "decisions": [0], "actionItems": [0, 1])");
    const NoteMapModel model = mapOf(noteOf(QStringLiteral("Plan"), {}, all));
    QVERIFY(model.grouped);
    QCOMPARE(branchIds(model), (QStringList{"topic:0", "topic:1", "list:keyPoint"}));
}

void TestNoteMapModel::aRejectedGroupingFallsBackToLists()
{
    // One usable topic is not a grouping.
    QByteArray single = kGrouped;
    // Emptying Pricing leaves Launch as the one topic with items. The pattern must match the
    // shared JSON to the letter, or the grouping would stay valid and the check below would fail.
    single.replace(R"({"topic": "Pricing", "decisions": [1], "actionItems": [], "questions": [0]})",
                   R"({"topic": "Pricing", "decisions": [], "actionItems": [], "questions": []})");
    const NoteMapModel model = mapOf(noteOf(QStringLiteral("Plan"), {QStringLiteral("Pricing")}, single));
    QVERIFY(!model.grouped);
    // "Pricing" is back to a plain heading hub, and Launch's items return to their lists too: a
    // rejected grouping is dropped as a whole.
    QCOMPARE(branchIds(model), (QStringList{"outline:0", "list:decision", "list:action", "list:question", "list:keyPoint"}));
}

void TestNoteMapModel::listAndLeafAt()
{
    // A note without an overview gives an empty list, so callers need no check of their own.
    QCOMPARE(NoteMapModel::list(std::nullopt, MapLeafKind::decision), QList<MapLeaf>());
    const std::optional<OverviewExtraction> extraction
        = OverviewExtraction::fromJson(QJsonDocument::fromJson(R"({"takeaways": ["a", "", 3, "d"]})").object());
    // The index is the position in the JSON array. "d" is the second usable takeaway but is found
    // at 3, since the blank string and the number before it keep their places.
    QCOMPARE(NoteMapModel::leafAt(extraction, MapLeafKind::takeaway, 3)->id, QStringLiteral("takeaway:3"));
    QCOMPARE(NoteMapModel::leafAt(extraction, MapLeafKind::takeaway, 1), std::nullopt);
    // Index 2 holds the number 3, which is not text and gives no leaf.
    QCOMPARE(NoteMapModel::leafAt(extraction, MapLeafKind::takeaway, 2), std::nullopt);
    QCOMPARE(NoteMapModel::leafAt(extraction, MapLeafKind::takeaway, 4), std::nullopt);
    // Indexes outside the array, here 4 and -1, give no leaf instead of failing.
    QCOMPARE(NoteMapModel::leafAt(extraction, MapLeafKind::takeaway, -1), std::nullopt);
    QCOMPARE(NoteMapModel::leafAt(std::nullopt, MapLeafKind::takeaway, 0), std::nullopt);
}

// The guiless main runs the tests under QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(TestNoteMapModel)
#include "tst_note_map_model.moc"
