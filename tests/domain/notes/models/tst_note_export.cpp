/*
 * Checks which text a note shows and shares, and how its summary becomes Markdown. Cases are
 * written as JSON columns, noteWith turns them into a Note, and the NoteExport functions are then
 * called on it. The classification cases compare the simple flag, the displayed body and the
 * shared text together, because the shared text falls back to the body when there is no summary to
 * render. The Markdown headings depend on the process-wide app locale, so each test starts from
 * English and the override is cleared at the end.
 */
#include "core/l10n/current_app_locale.h"
#include "domain/notes/models/note_export.h"
#include "json_fixture.h"

#include <QTest>

using namespace corvella;

namespace {

// extraColumns holds bare JSON members without braces, such as "summary": "S". The row stays open
// until the closing brace is appended below.
Note noteWith(const QString &extraColumns)
{
    QString row = R"({"id": "n1", "user_id": "u1", "created_at": "2024-03-05T13:27:05Z",)"
                  R"("updated_at": "2024-03-05T13:27:05Z")";
    // The comma goes in only with extra columns, since a trailing comma before the brace would be
    // invalid JSON.
    if (!extraColumns.isEmpty())
        row += ", " + extraColumns;
    return Note::fromJson(jsonObject(row + "}"));
}

// Every block of the summary, each with the cases that shape it.
const QString everything
    = R"("outline": ["Plan", {"heading": "Budget", "start_ms": 5}],)"
      R"("summary": "  We agreed.  ",)"
      R"("extractions": {)"
      R"(  "quotes": [" Onward ", "Together"],)"
      R"(  "qa": [{"question": "Why?", "answer": "Because"}, {"question": "When?", "answer": " "}],)"
      R"(  "takeaways": ["Rest"],)"
      R"(  "keyPoints": ["Scope is fixed"],)"
      R"(  "questions": ["Venue?"],)"
      R"(  "decisions": ["Ship in May"],)"
      R"(  "actionItems": [{"text": "Draft plan", "owner": "Aye"}, {"text": "Book room", "owner": " "}]})";

} // namespace

class TestNoteExport : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test runs this before each test function and each data row, so the Burmese locale set by
    // one test cannot leak into the next.
    void init() { setCurrentAppLocale(QStringLiteral("en")); }
    void cleanupTestCase() { setCurrentAppLocale(std::nullopt); }

    void simpleNoteAndBody_data()
    {
        QTest::addColumn<QString>("columns");
        QTest::addColumn<bool>("simple");
        QTest::addColumn<QString>("body");
        QTest::addColumn<QString>("shared");

        QTest::newRow("simple mode shares its body despite a summary")
            << R"("transcription_mode": "simple", "summary": "S", "original_text": "heard", "refined_text": "styled")"
            << true << "styled"
            << "styled";
        // Without a mode, the lack of overview content is what makes a note simple, and refined
        // text then wins over the transcript.
        QTest::newRow("no mode, no overview: refined text")
            << R"("original_text": "heard", "refined_text": "styled")" << true << "styled"
            << "styled";
        QTest::newRow("no mode, no overview, no refined text: transcript")
            << R"("original_text": "heard", "refined_text": "")" << true << "heard"
            << "heard";
        // The fallback tests for emptiness without trimming, so two spaces still beat "heard" and
        // come back untouched.
        QTest::newRow("blank refined text counts as present")
            << R"("original_text": "heard", "refined_text": "  ")" << true << "  "
            << "  ";
        // A summary without a mode makes the note not simple: the body turns to the transcript
        // while the shared text is the rendered summary.
        QTest::newRow("no mode with a summary")
            << R"("summary": "S", "original_text": "heard", "refined_text": "styled")" << false << "heard"
            << "## Summary\n\nS";
        // An empty category is enough to stop the note being simple, yet it renders no Markdown,
        // so sharing falls back to the displayed body.
        QTest::newRow("overview of only an empty category shares the transcript")
            << R"("category": "", "original_text": "heard", "refined_text": "styled")" << false << "heard"
            << "heard";
        QTest::newRow("empty transcript falls back to the refined text")
            << R"("transcription_mode": "summary", "original_text": "", "refined_text": "styled")" << false << "styled"
            << "styled";
        QTest::newRow("other mode without overview is not simple")
            << R"("transcription_mode": "summary", "original_text": "heard", "refined_text": "styled")" << false
            << "heard"
            << "heard";
    }

    void simpleNoteAndBody()
    {
        QFETCH(QString, columns);
        const Note note = noteWith(columns);
        QTEST(NoteExport::isSimpleNote(note), "simple");
        QTEST(NoteExport::displayedBody(note), "body");
        QTEST(NoteExport::shareableText(note), "shared");
    }

    // The fixture lists quotes first and action items last, so the expected order comes from the
    // renderer and not from the JSON. Blank values leave no trace: "Book room" gets no owner
    // suffix and "When?" no answer paragraph.
    void summaryMarkdownInBlockOrder()
    {
        QCOMPARE(NoteExport::summaryMarkdown(noteWith(everything)),
            std::optional<QString>(QStringLiteral("## Topics covered\n\n- Plan\n- Budget"
                                                  "\n\n## Summary\n\nWe agreed."
                                                  "\n\n## Action items\n\n- [ ] Draft plan — _Aye_\n- [ ] Book room"
                                                  "\n\n## Decisions\n\n- Ship in May"
                                                  "\n\n## Open questions\n\n- Venue?"
                                                  "\n\n## Key points\n\n- Scope is fixed"
                                                  "\n\n## Takeaways\n\n- Rest"
                                                  "\n\n## Q&A\n\n**Q:** Why?\n\nBecause\n\n**Q:** When?"
                                                  "\n\n## Notable quotes\n\n> Onward\n>\n> Together")));
    }

    void summaryMarkdownHeadingsInBurmese()
    {
        // Must come after init, which has just set English.
        setCurrentAppLocale(QStringLiteral("my"));
        const QString markdown = *NoteExport::summaryMarkdown(noteWith(everything));
        const QStringList headings = [&] {
            QStringList found;
            for (const QString &line : markdown.split('\n')) {
                if (line.startsWith("## "))
                    found.append(line);
            }
            return found;
        }();
        // Comparing the whole list fixes the order and number of headings as well as their
        // wording.
        QCOMPARE(headings,
            QStringList({ "## ပါဝင်တဲ့ ခေါင်းစဉ်များ", "## အနှစ်ချုပ်", "## လုပ်ဆောင်ရမယ့်အချက်များ", "## ဆုံးဖြတ်ချက်များ",
                "## အဖြေမရသေးတဲ့ မေးခွန်းများ", "## အဓိကအချက်များ", "## မှတ်သားစရာများ", "## အမေးအဖြေ",
                "## မှတ်သားဖွယ် ကောက်နုတ်ချက်များ" }));
        QVERIFY(markdown.contains("- [ ] Draft plan — _Aye_"));
    }

    void summaryMarkdownSkipsEmptyBlocks_data()
    {
        QTest::addColumn<QString>("columns");
        QTest::addColumn<QString>("markdown"); // "null" for none

        QTest::newRow("nothing") << ""
                                 << "null";
        QTest::newRow("blank summary") << R"("summary": "   ")"
                                       << "null";
        // Category and speakers have no block of their own, so a note with just these yields no
        // Markdown at all.
        QTest::newRow("category and speakers only") << R"("category": "meeting", "speakers": [{"name": "Aye"}])"
                                                    << "null";
        QTest::newRow("outline before summary") << R"("summary": "S", "outline": ["Plan"])"
                                                << "## Topics covered\n\n- Plan\n\n## Summary\n\nS";
        QTest::newRow("one quote") << R"("extractions": {"quotes": ["Onward"]})"
                                   << "## Notable quotes\n\n> Onward";
        QTest::newRow("question without an answer") << R"("extractions": {"qa": [{"question": "Why?"}]})"
                                                    << "## Q&A\n\n**Q:** Why?";
    }

    void summaryMarkdownSkipsEmptyBlocks()
    {
        QFETCH(QString, columns);
        QFETCH(QString, markdown);
        const std::optional<QString> rendered = NoteExport::summaryMarkdown(noteWith(columns));
        QCOMPARE(rendered.value_or(QStringLiteral("null")), markdown);
    }
};

QTEST_GUILESS_MAIN(TestNoteExport)
#include "tst_note_export.moc"
