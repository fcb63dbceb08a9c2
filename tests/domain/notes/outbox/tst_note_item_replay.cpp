/*
 * Checks what becomes of one offline edit to a note's speakers, summary or extraction when it is
 * replayed on the server's present row. planNoteItemReplay answers with columns to write, a notice
 * that keeps the user's text, or nothing. Each data row pairs a server row with an intent, and
 * describe turns the resulting plan into one line of text for comparison. The rows show the main
 * rule: an edit is written only where its target can still be recognised, and otherwise its text
 * is kept as a notice.
 */
#include "domain/notes/outbox/note_item_replay.h"

#include <QJsonDocument>
#include <QTest>

using namespace corvella;

namespace {

QJsonObject object(const char *json)
{
    const QJsonDocument doc = QJsonDocument::fromJson(json);
    Q_ASSERT(doc.isObject());
    return doc.object();
}

// The plan is a variant, and one text form lets a single column cover all its kinds. QJsonObject
// keeps its keys sorted, so expected JSON must list "actionItems" before "decisions" whatever
// order the server literal uses.
QString describe(const NoteItemReplay &plan)
{
    // get_if gives null when the variant holds another alternative, so the tests can be tried in
    // turn.
    if (const auto *write = std::get_if<ReplayWrite>(&plan))
        return QStringLiteral("write ") + QString::fromUtf8(QJsonDocument(write->columns).toJson(QJsonDocument::Compact));
    if (const auto *notice = std::get_if<ReplayKeepAsNotice>(&plan))
        return QStringLiteral("notice %1: %2").arg(notice->section, notice->text);
    return QStringLiteral("nothing");
}

// The sections come in two shapes. Decisions are plain texts, found by index and expected text;
// action items and qa entries are objects, found by id.
const char *kServer = R"({"summary": "Launch moves a week.", "extractions": {"decisions": ["Ship in May", "Hire two"], "actionItems": [{"id": "a1", "text": "Book room"}, {"id": "a2", "text": "Send notes"}], "qa": [{"id": "q1", "question": "When?", "answer": "May"}]}})";

} // namespace

// The replay of one offline summary or extraction edit against what the server holds when it is replayed.
class TestNoteItemReplay : public QObject
{
    Q_OBJECT

private slots:
    void plans_data()
    {
        QTest::addColumn<QJsonObject>("row");
        QTest::addColumn<QJsonObject>("intent");
        QTest::addColumn<QString>("expected");
        const QJsonObject server = object(kServer);
        // Both columns are present but null, which differs from a row with an extraction that
        // merely lacks one section.
        const QJsonObject empty = object(R"({"summary": null, "extractions": null})");

        // Speakers
        QTest::newRow("speakers list, no stamp") << server << object(R"({"kind": "speakers", "speakers": [{"name": "Ada"}], "summary_edited_at": "2026-01-01T00:00:00Z"})")
                                                 << R"(write {"speakers":[{"name":"Ada"}]})";
        // A single name is not wrapped into a list; a value that is not an array drops the edit.
        QTest::newRow("speakers not a list") << server << object(R"({"kind": "speakers", "speakers": "Ada"})") << "nothing";

        // Summary
        QTest::newRow("summary blank") << server << object(R"({"kind": "summary", "section": "summary", "base": "Launch moves a week.", "text": "  "})") << "nothing";
        // The base "Old" no longer matches, but the trimmed text equals what the server holds.
        // Equality is therefore settled before the base, and no needless notice appears.
        QTest::newRow("summary already equal") << server << object(R"({"kind": "summary", "section": "summary", "base": "Old", "text": " Launch moves a week. "})") << "nothing";
        // The server's summary is not the one that was edited, so it stays untouched and the
        // user's wording goes into a notice.
        QTest::newRow("summary regenerated meanwhile") << server << object(R"({"kind": "summary", "section": "summary", "base": "Old summary", "text": "Mine"})")
                                                       << "notice summary: Mine";
        // The base matches once its leading space is trimmed. The new text is written trimmed, and
        // the edit time goes along with it.
        QTest::newRow("summary on its base, stamped") << server << object(R"({"kind": "summary", "section": "summary", "base": " Launch moves a week.", "text": " Mine ", "summary_edited_at": "2026-01-01T00:00:00Z"})")
                                                      << R"(write {"summary":"Mine","summary_edited_at":"2026-01-01T00:00:00Z"})";
        // A null summary matches an empty base. The kind alone is enough for a summary, whereas
        // the item edit in the next row is dropped for want of a section.
        QTest::newRow("summary onto an empty one") << empty << object(R"({"kind": "summary", "base": "", "text": "First"})") << R"(write {"summary":"First"})";

        // Section needed
        QTest::newRow("edit without section") << server << object(R"({"index": 0, "expectedText": "Ship in May", "text": "Ship in June"})") << "nothing";

        // Remove
        QTest::newRow("remove object item by id") << server << object(R"({"kind": "remove", "section": "qa", "itemId": "q1", "text": "When?"})")
                                                  << R"(write {"extractions":{"actionItems":[{"id":"a1","text":"Book room"},{"id":"a2","text":"Send notes"}],"decisions":["Ship in May","Hire two"]}})";
        // Index 1 still holds the expected text, so that entry goes. The other sections are
        // written back too, because the extractions column is replaced as a whole.
        QTest::newRow("remove text item still in place") << server << object(R"({"kind": "remove", "section": "decisions", "index": 1, "expectedText": "Hire two", "text": "Hire two"})")
                                                         << R"(write {"extractions":{"actionItems":[{"id":"a1","text":"Book room"},{"id":"a2","text":"Send notes"}],"decisions":["Ship in May"],"qa":[{"answer":"May","id":"q1","question":"When?"}]}})";
        // Index 0 now holds "Ship in May". The text is not looked for elsewhere, although it still
        // stands at index 1, so a shifted entry survives.
        QTest::newRow("remove text item that moved") << server << object(R"({"kind": "remove", "section": "decisions", "index": 0, "expectedText": "Hire two", "text": "Hire two"})") << "nothing";
        // A removal without a target gives no notice, unlike an edit: there is no new wording of
        // the user's to save.
        QTest::newRow("remove unknown id") << server << object(R"({"kind": "remove", "section": "actionItems", "itemId": "zz", "text": "x"})") << "nothing";
        QTest::newRow("remove with no extraction") << empty << object(R"({"kind": "remove", "section": "decisions", "index": 0, "text": "x"})") << "nothing";

        // Text needed beyond this point
        QTest::newRow("edit with blank text") << server << object(R"({"section": "decisions", "index": 0, "expectedText": "Ship in May", "text": " "})") << "nothing";

        // Add
        QTest::newRow("add at index") << server << object(R"({"kind": "add", "section": "decisions", "index": 1, "text": " Cut scope "})")
                                      << R"(write {"extractions":{"actionItems":[{"id":"a1","text":"Book room"},{"id":"a2","text":"Send notes"}],"decisions":["Ship in May","Cut scope","Hire two"],"qa":[{"answer":"May","id":"q1","question":"When?"}]}})";
        // With an extraction present, a section it lacks is created to take the text. No index is
        // needed for that.
        QTest::newRow("add creates the section") << server << object(R"({"kind": "add", "section": "quotes", "text": "Onward"})")
                                                 << R"(write {"extractions":{"actionItems":[{"id":"a1","text":"Book room"},{"id":"a2","text":"Send notes"}],"decisions":["Ship in May","Hire two"],"qa":[{"answer":"May","id":"q1","question":"When?"}],"quotes":["Onward"]}})";
        // A bare text does not fit a section made of objects, so it becomes a notice and the list
        // keeps one shape.
        QTest::newRow("add to an object section") << server << object(R"({"kind": "add", "section": "actionItems", "text": "Call Ada"})") << "notice actionItems: Call Ada";
        // With no extraction at all the section is not created, in contrast to "quotes" above; the
        // text is kept as a notice.
        QTest::newRow("add with no extraction") << empty << object(R"({"kind": "add", "section": "decisions", "text": "Cut scope"})") << "notice decisions: Cut scope";

        // Edit
        QTest::newRow("edit object item, stamped") << server << object(R"({"section": "actionItems", "itemId": "a2", "text": "Send minutes", "summary_edited_at": "2026-01-01T00:00:00Z"})")
                                                   << R"(write {"extractions":{"actionItems":[{"id":"a1","text":"Book room"},{"id":"a2","text":"Send minutes"}],"decisions":["Ship in May","Hire two"],"qa":[{"answer":"May","id":"q1","question":"When?"}]},"summary_edited_at":"2026-01-01T00:00:00Z"})";
        // No action item has the id "a9", so the new text cannot be placed and is kept.
        QTest::newRow("edit object item gone") << server << object(R"({"section": "actionItems", "itemId": "a9", "text": "Send minutes"})") << "notice actionItems: Send minutes";
        QTest::newRow("edit text item in place") << server << object(R"({"section": "decisions", "index": 0, "expectedText": "Ship in May", "text": "Ship in June"})")
                                                 << R"(write {"extractions":{"actionItems":[{"id":"a1","text":"Book room"},{"id":"a2","text":"Send notes"}],"decisions":["Ship in June","Hire two"],"qa":[{"answer":"May","id":"q1","question":"When?"}]}})";
        // The index is valid, but its entry reads "Ship in May" and not "Ship in April". Writing
        // there would overwrite a different decision.
        QTest::newRow("edit text item regenerated") << server << object(R"({"section": "decisions", "index": 0, "expectedText": "Ship in April", "text": "Ship in June"})") << "notice decisions: Ship in June";
        // An index by itself does not prove that the entry is the one edited, so a missing
        // expected text is treated like a mismatch.
        QTest::newRow("edit text item without expected text") << server << object(R"({"section": "decisions", "index": 0, "text": "Ship in June"})") << "notice decisions: Ship in June";
        QTest::newRow("edit with no extraction") << empty << object(R"({"section": "decisions", "index": 0, "expectedText": "Ship in May", "text": "Ship in June"})") << "notice decisions: Ship in June";
        // The id does match, but the number 5 stands where a text belongs. The edit is not used to
        // repair such an extraction; it falls back to a notice.
        QTest::newRow("edit against an unreadable extraction") << object(R"({"extractions": {"actionItems": [{"id": "a1", "text": 5}]}})")
                                                               << object(R"({"section": "actionItems", "itemId": "a1", "text": "Book room"})") << "notice actionItems: Book room";
    }

    void plans()
    {
        QFETCH(QJsonObject, row);
        QFETCH(QJsonObject, intent);
        QFETCH(QString, expected);
        // An intent without a "kind" is handled as an edit, which is why the edit rows leave it
        // out.
        QCOMPARE(describe(planNoteItemReplay(row, intent)), expected);
    }
};

QTEST_GUILESS_MAIN(TestNoteItemReplay)
#include "tst_note_item_replay.moc"
