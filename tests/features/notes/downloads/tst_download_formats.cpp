/*
 * Tests the free functions behind a download by feeding them short texts and comparing exact
 * strings. Tables cover file names, Word blocks, the export body and the offered formats, while
 * single slots check the full document, the text exports and the wording that depends on the
 * locale. Notes are made from JSON columns laid over a fixed base row. The app locale is state
 * shared by the whole process, so it is put back before each run of a slot.
 */
#include "core/l10n/current_app_locale.h"
#include "features/notes/downloads/download_formats.h"
#include "domain/notes/models/note_export.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QTest>

using namespace corvella;

// The downloaded files' names and contents: the file-name rules, the Word document's blocks and head, the
// export body, and which formats a note is offered.
class TestDownloadFormats : public QObject
{
    Q_OBJECT

    static Note note(const QJsonObject &columns)
    {
        // A base row with the ids, title and times filled in. The loop below inserts the given
        // columns over it, and as insert replaces an existing key, {"title", ""} really yields a
        // note with an empty title instead of "Plan".
        QJsonObject row{{"id", "n1"}, {"user_id", "u1"}, {"title", "Plan"}, {"created_at", "2026-05-12T09:00:00Z"}, {"updated_at", "2026-05-12T09:00:00Z"}};
        for (auto it = columns.begin(); it != columns.end(); ++it)
            row.insert(it.key(), it.value());
        return Note::fromJson(row);
    }

private slots:
    // Qt Test calls init before every test function and every data row. Without it, the switch to
    // "my" in titlesAndStems would carry over into whatever runs next.
    void init() { setCurrentAppLocale(QStringLiteral("en")); }

    void safeFileName_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("fallback");
        QTest::addColumn<QString>("name");
        // Refused characters vanish without a space or dash in their place, so "a/b:c?" becomes
        // "abc".
        QTest::newRow("refused characters removed") << "a/b:c?" << "note" << "abc";
        QTest::newRow("every refused character") << "x/\\?%*:|\"<>y" << "note" << "xy";
        QTest::newRow("control characters removed") << QStringLiteral("a\u0001b\u001fc") << "note" << "abc";
        QTest::newRow("white space collapsed and trimmed") << "  Weekly \t\n sync  " << "note" << "Weekly sync";
        // The fallback steps in when nothing is left after the removal, not just for an empty
        // title.
        QTest::newRow("only removed characters") << "/:?*" << "note" << "note";
        QTest::newRow("Burmese fallback") << "???" << QStringLiteral("မှတ်စု") << QStringLiteral("မှတ်စု");
        QTest::newRow("100 letters cut to 80") << QString(100, u'a') << "note" << QString(80, u'a');
        // Order matters: cutting 79 letters, a space and "bcd" at 80 leaves a trailing space, and
        // trimming afterwards brings the name down to 79.
        QTest::newRow("cut then trimmed") << QString(79, u'a') + QStringLiteral(" bcd") << "note" << QString(79, u'a');
        // The limit counts UTF-16 units, and the emoji takes two of them, the 80th and 81st.
        // Cutting between them would leave half a character, so it is dropped whole. With 78
        // letters before it, as in the next row, it ends exactly at 80 and stays.
        QTest::newRow("emoji at unit 80 left out whole") << QString(79, u'a') + QStringLiteral("😀b") << "note"
                                                         << QString(79, u'a');
        QTest::newRow("emoji before the cut kept") << QString(78, u'a') + QStringLiteral("😀b") << "note"
                                                   << QString(78, u'a') + QStringLiteral("😀");
        QTest::newRow("Burmese title kept") << QStringLiteral("အစည်းအဝေး") << "note" << QStringLiteral("အစည်းအဝေး");
    }
    void safeFileName()
    {
        QFETCH(QString, title);
        QFETCH(QString, fallback);
        QFETCH(QString, name);
        // The namespace is spelled out because this slot has the same name as the function under
        // test and would hide it.
        QCOMPARE(corvella::safeFileName(title, fallback), name);
    }

    void wordBlocks_data()
    {
        QTest::addColumn<QString>("body");
        QTest::addColumn<QStringList>("blocks");
        QTest::newRow("heading") << "# Plan" << QStringList{"<h1>Plan</h1>"};
        QTest::newRow("heading level 3") << "### Notes & more" << QStringList{"<h3>Notes &amp; more</h3>"};
        // Seven hashes are no heading, so the line is kept as a paragraph with its hashes.
        QTest::newRow("seven hashes is a paragraph") << "####### x" << QStringList{"<p>####### x</p>"};
        // The list marker and the check box both go, so a finished item looks the same as an open
        // one.
        QTest::newRow("list with check boxes") << "- [x] done\n- next" << QStringList{"<ul><li>done</li><li>next</li></ul>"};
        QTest::newRow("star list, blank line dropped") << "* one\n\n" << QStringList{"<ul><li>one</li></ul>"};
        // Angle brackets and ampersands are escaped, while quotes stay as they are.
        QTest::newRow("escaping") << "a < b & c > d \"q\"" << QStringList{"<p>a &lt; b &amp; c &gt; d \"q\"</p>"};
        QTest::newRow("line break inside a paragraph") << "one\ntwo" << QStringList{"<p>one<br/>two</p>"};
        QTest::newRow("pieces split at two or more line feeds")
            << "# Plan\n\n\n\nfirst\n\n- a" << QStringList{"<h1>Plan</h1>", "<p>first</p>", "<ul><li>a</li></ul>"};
        QTest::newRow("inline marks stay") << "**bold**" << QStringList{"<p>**bold**</p>"};
        // A piece made of white space gives no block at all, so the result is an empty list and
        // not one with an empty paragraph.
        QTest::newRow("blank") << "  \n\n  " << QStringList{};
    }
    void wordBlocks()
    {
        QFETCH(QString, body);
        QFETCH(QStringList, blocks);
        QCOMPARE(corvella::wordBlocks(body), blocks);
    }

    void wordDocumentIsOneLineWithTheHeadAndTitle()
    {
        const QString document = wordDocument(QStringLiteral("A<B"), QStringLiteral("# Plan"));
        // The body is joined without line feeds, so the start and end below can be compared as
        // plain strings.
        QVERIFY(!document.contains(QLatin1Char('\n')));
        QVERIFY(document.startsWith(
            QStringLiteral("<!DOCTYPE html><html xmlns:o=\"urn:schemas-microsoft-com:office:office\" "
                           "xmlns:w=\"urn:schemas-microsoft-com:office:word\" xmlns=\"http://www.w3.org/TR/REC-html40\">"
                           "<head><meta charset=\"utf-8\"><title>A&lt;B</title><style>body{font-family:\"Pyidaungsu\"")));
        // The title appears twice, in the head and as the first heading, and must be escaped in
        // both places. The body's own heading follows it.
        QVERIFY(document.endsWith(QStringLiteral("</style></head><body><h1>A&lt;B</h1><h1>Plan</h1></body></html>")));
    }

    void textExportsCarryTheTitleAndBody()
    {
        QCOMPARE(markdownExport(QStringLiteral("Plan"), QStringLiteral("body")), QStringLiteral("# Plan\n\nbody"));
        QCOMPARE(plainTextExport(QStringLiteral("Plan"), QStringLiteral("**b**")), QStringLiteral("Plan\n\n**b**"));
    }

    void exportBody_data()
    {
        QTest::addColumn<QJsonObject>("columns");
        QTest::addColumn<QString>("body");
        // The refined text takes precedence over the original when both are present.
        QTest::newRow("simple note: the refined text")
            << QJsonObject{{"transcription_mode", "simple"}, {"original_text", "raw"}, {"refined_text", "clean"}}
            << "clean";
        // The action items alone make up the body and the original text "raw" is left out. An
        // owner follows a dash in italics; for an item without one the dash is dropped too.
        QTest::newRow("overview with only action items")
            << QJsonObject{{"transcription_mode", "summary"},
                           {"original_text", "raw"},
                           {"extractions", QJsonObject{{"actionItems", QJsonArray{QJsonObject{{"text", "Send notes"}, {"owner", "Aye"}},
                                                                                  QJsonObject{{"text", "Book room"}}}}}}}
            << QString::fromUtf8("## Action items\n\n- [ ] Send notes — _Aye_\n- [ ] Book room");
    }
    void exportBody()
    {
        QFETCH(QJsonObject, columns);
        QFETCH(QString, body);
        QCOMPARE(NoteExport::shareableText(note(columns)), body);
    }

    void titlesAndStems()
    {
        QCOMPARE(downloadTitle(note({{"title", ""}})), QStringLiteral("Untitled Note"));
        QCOMPARE(downloadFileStem(note({{"title", "a/b:c?"}})) + downloadExtension(DownloadFormat::markdown),
                 QStringLiteral("abc.md"));
        QCOMPARE(downloadFileStem(note({{"title", "???"}})), QStringLiteral("note"));
        setCurrentAppLocale(QStringLiteral("my"));
        QCOMPARE(downloadFileStem(note({{"title", "???"}})), QStringLiteral("မှတ်စု"));
        QCOMPARE(downloadTitle(note({{"title", ""}})), QStringLiteral("ခေါင်းစဉ်မဲ့ မှတ်စု"));
    }

    void offeredFormats_data()
    {
        QTest::addColumn<bool>("hasText");
        QTest::addColumn<bool>("hasAudio");
        QTest::addColumn<QStringList>("names");
        // The lists are compared in order, so this row also fixes the sequence in which the
        // formats are offered, with audio at the end.
        QTest::newRow("text and audio") << true << true << QStringList{"pdf", "markdown", "text", "word", "audio"};
        QTest::newRow("text only") << true << false << QStringList{"pdf", "markdown", "text", "word"};
        QTest::newRow("audio only") << false << true << QStringList{"audio"};
        QTest::newRow("neither") << false << false << QStringList{};
    }
    void offeredFormats()
    {
        QFETCH(bool, hasText);
        QFETCH(bool, hasAudio);
        QFETCH(QStringList, names);
        QStringList offered;
        for (DownloadFormat format : offeredDownloadFormats(hasText, hasAudio))
            offered << downloadFormatName(format);
        QCOMPARE(offered, names);
        // Each name is turned into its format and back, so the two lookups must agree for every
        // offered format.
        for (const QString &name : names)
            QCOMPARE(downloadFormatName(*downloadFormatNamed(name)), name);
    }
};

// Runs with a core application and no GUI, which is enough for functions that just build strings.
QTEST_GUILESS_MAIN(TestDownloadFormats)
#include "tst_download_formats.moc"
