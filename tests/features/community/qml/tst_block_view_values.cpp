/*
 * Checks the plain values that QML views draw from, without creating a view. Blocks are written as
 * JSON, parsed, and passed to blockViewValues with a fixed language and link colour; rich text,
 * document lines and document targets are also tested through their own functions. The last test
 * follows BlockRendererModel, which filters a body into known blocks and then builds their values,
 * and counts how often each stage runs. Most expectations are exact strings, so a change in
 * wording, spacing or rounding shows up here.
 */
#include "features/community/qml/block_renderer_model.h"
#include "features/community/qml/block_view_values.h"
#include "core/l10n/app_localizations.h"
#include "features/community/qml/rich_markup.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QSignalSpy>
#include <QTest>

using namespace corvella;

namespace {

const AppLocalizations &english() { return lookupAppLocalizations(QStringLiteral("en")); }
const AppLocalizations &burmese() { return lookupAppLocalizations(QStringLiteral("my")); }

QJsonObject blockOf(const QByteArray &text) { return QJsonDocument::fromJson(text).object(); }

// Without a web base the context has no site address, which matters only to blocks that build a
// link to the site.
QVariantMap valuesOf(const QByteArray &block, const std::optional<QString> &webBase = std::nullopt)
{
    return blockViewValues(blockOf(block), BlockViewContext{&english(), QColor(0x1A, 0x72, 0x78), webBase});
}

} // namespace

// What the views of content blocks show: markup, pictures, videos, documents and buttons.
class TestBlockViewValues : public QObject
{
    Q_OBJECT

private slots:
    void markupShowsMemberTextAsWritten()
    {
        const RichMarkup markup = richMarkup({RichRun{QStringLiteral("<b>x</b> & \"y\"")},
                                              RichRun{QStringLiteral("link"), true, false, false, QStringLiteral("javascript:alert(1)\">")}},
                                             QColor(0x1A, 0x72, 0x78));
        QVERIFY(markup.html.contains(QStringLiteral("&lt;b&gt;x&lt;/b&gt; &amp; &quot;y&quot;")));
        QVERIFY(!markup.html.contains(QStringLiteral("javascript")));
        // The href holds the position in links, not the address, so a click on "0" is looked up as
        // links[0]. The colour is the QColor above written in hex.
        QVERIFY(markup.html.contains(QStringLiteral("<a href=\"0\" style=\"color:#1a7278;text-decoration:underline\"><b>link</b></a>")));
        // The address is kept unescaped and whole, since it stays out of the markup.
        QCOMPARE(markup.links, QStringList{QStringLiteral("javascript:alert(1)\">")});
    }

    // The text view's light format folds white space, so the markup spells out what must stand as typed; the
    // full format (needed only for code runs) reads the same markup the same way.
    void markupKeepsWhiteSpaceAsTyped_data()
    {
        QTest::addColumn<QList<RichRun>>("runs");
        QTest::addColumn<QString>("body");
        QTest::addColumn<bool>("needsRichText");
        const auto run = [](const char *text) { return RichRun{QString::fromUtf8(text)}; };
        // A space after a visible character stays an ordinary one, which still lets the line wrap
        // there.
        QTest::newRow("single spaces") << QList<RichRun>{run("a b c")} << "a b c" << false;
        // Only the first of the three spaces stays ordinary; the two after it would be folded
        // away, so they become no-break spaces.
        QTest::newRow("a run of spaces") << QList<RichRun>{run("a   b")} << "a &nbsp;&nbsp;b" << false;
        // At the start there is no character before the space, so both leading ones are spelled
        // out, while the single trailing one stays.
        QTest::newRow("leading and trailing") << QList<RichRun>{run("  a ")} << "&nbsp;&nbsp;a " << false;
        // Each break becomes its own tag, and a space right after a break counts as leading.
        QTest::newRow("line breaks") << QList<RichRun>{run("a\n\n b")} << "a<br><br>&nbsp;b" << false;
        // A tab is treated like a space, so after a space it turns into one no-break space.
        QTest::newRow("a tab after a space") << QList<RichRun>{run("a \tb")} << "a &nbsp;b" << false;
        // The typed no-break space is written out as an entity and does not count as a space
        // before the next one, which stays ordinary.
        QTest::newRow("a typed no-break space") << QList<RichRun>{run("a\u00a0 b")} << "a&nbsp; b" << false;
        // The rule looks back across runs: the second run's space follows the first run's, so it
        // is spelled out inside the bold tag. Starting afresh with each run would lose it.
        QTest::newRow("spaces across runs") << QList<RichRun>{run("a "), RichRun{QStringLiteral(" b"), true}} << "a <b>&nbsp;b</b>" << false;
        QTest::newRow("Burmese") << QList<RichRun>{run("မြန်မာ  စာ")} << "မြန်မာ &nbsp;စာ" << false;
        QTest::newRow("a code run") << QList<RichRun>{run("x "), RichRun{QStringLiteral("f()"), false, false, true}}
                                    << "x <span style=\"font-family:monospace\">f()</span>" << true;
    }

    void markupKeepsWhiteSpaceAsTyped()
    {
        QFETCH(QList<RichRun>, runs);
        QFETCH(QString, body);
        QFETCH(bool, needsRichText);
        const RichMarkup markup = richMarkup(runs, QColor(0x1A, 0x72, 0x78));
        // Comparing the whole string also pins the pre-wrap span around the body.
        QCOMPARE(markup.html, QStringLiteral("<span style=\"white-space:pre-wrap\">") + body + QStringLiteral("</span>"));
        QCOMPARE(markup.needsRichText, needsRichText);
    }

    // Sizes are divided by 1024 at each step: 2048 bytes make 2 KB and 15728640 make 15 MB.
    // 10443000 bytes are about 9.96 MB, which one decimal shows as 10.0.
    void documentMetaLines_data()
    {
        QTest::addColumn<std::optional<qint64>>("pages");
        QTest::addColumn<std::optional<qint64>>("bytes");
        QTest::addColumn<QString>("english");
        QTest::addColumn<QString>("burmese");
        QTest::newRow("1 page and 2048 bytes") << std::optional<qint64>(1) << std::optional<qint64>(2048) << "PDF · 1 page · 2 KB"
                                               << "PDF · စာမျက်နှာ 1 မျက်နှာ · 2 KB";
        // Zero pages are left out together with their separator, not shown as "0 pages".
        QTest::newRow("0 pages and 15 MiB") << std::optional<qint64>(0) << std::optional<qint64>(15728640) << "PDF · 15 MB" << "PDF · 15 MB";
        // The shared size rule rounds only from 10 MiB on, so just under it keeps its decimal.
        QTest::newRow("just under 10 MiB") << std::optional<qint64>(12) << std::optional<qint64>(10443000) << "PDF · 12 pages · 10.0 MB"
                                           << "PDF · စာမျက်နှာ 12 မျက်နှာ · 10.0 MB";
        // A negative size counts as unknown, so neither part is added and the line has no trailing
        // dot.
        QTest::newRow("nothing known") << std::optional<qint64>() << std::optional<qint64>(-4) << "PDF" << "PDF";
    }

    void documentMetaLines()
    {
        QFETCH(std::optional<qint64>, pages);
        QFETCH(std::optional<qint64>, bytes);
        QTEST(documentMetaLine(english(), pages, bytes), "english");
        QTEST(documentMetaLine(burmese(), pages, bytes), "burmese");
    }

    void documentTargets_data()
    {
        QTest::addColumn<QByteArray>("block");
        QTest::addColumn<std::optional<QString>>("webBase");
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("hint");
        const QString web = QStringLiteral("https://corvella.example/");
        // The id wins over both addresses when the site is known. The slash ending the base is not
        // doubled, and the space in the id is encoded as %20.
        QTest::newRow("an id and the site") << QByteArray(R"({"doc_url":"https:\/\/f\/g.pdf","doc_id":"d 1","href":"https:\/\/h"})")
                                            << std::optional<QString>(web) << "https://corvella.example/learn/doc/d%201" << "Opens in browser";
        // An id cannot be turned into a page without the site, so the file's own address is used.
        QTest::newRow("an id without the site") << QByteArray(R"({"doc_url":"https:\/\/f\/g.pdf","doc_id":"d1"})") << std::optional<QString>()
                                                << "https://f/g.pdf" << "Opens the PDF";
        // With no id, href comes before doc_url even though the site is known.
        QTest::newRow("a link and no id") << QByteArray(R"({"doc_url":"https:\/\/f\/g.pdf","href":"https:\/\/h"})") << std::optional<QString>(web)
                                          << "https://h" << "Opens the PDF";
    }

    void documentTargets()
    {
        QFETCH(QByteArray, block);
        QFETCH(std::optional<QString>, webBase);
        const DocumentTarget target = documentTarget(english(), blockOf(block), webBase);
        QTEST(target.target, "target");
        QTEST(target.hint, "hint");
    }

    void videoValues()
    {
        const QVariantMap youtube = valuesOf(R"({"type":"video","provider":"youtube","id":"abc","duration_s":75})");
        QCOMPARE(youtube.value("badge").toString(), QStringLiteral("YouTube"));
        QCOMPARE(youtube.value("openHint").toString(), QStringLiteral("Opens in YouTube"));
        // 75 seconds are 1 minute and 15 seconds.
        QCOMPARE(youtube.value("duration").toString(), QStringLiteral("1:15"));
        QCOMPARE(youtube.value("poster").toString(), QStringLiteral("https://i.ytimg.com/vi/abc/hqdefault.jpg"));
        const QVariantMap stored = valuesOf(R"({"type":"video","provider":"","url":"https:\/\/v.mp4","width":1080,"height":1920,"duration_s":3725})");
        QVERIFY(stored.value("storage").toBool());
        QCOMPARE(stored.value("badge").toString(), QString());
        QCOMPARE(stored.value("openHint").toString(), QString());
        // Portrait follows from the sizes: the width of 1080 is less than the height of 1920.
        QVERIFY(stored.value("portrait").toBool());
        // 3725 is 3600 + 2 × 60 + 5. Once there are hours, the minutes are padded to two digits.
        QCOMPARE(stored.value("duration").toString(), QStringLiteral("1:02:05"));
        // A provider the code has no name for still gets a hint, the general one.
        QCOMPARE(valuesOf(R"({"type":"video","provider":"other","url":"https:\/\/x","duration_s":0})").value("openHint").toString(),
                 QStringLiteral("Opens in browser"));
    }

    void textAndListValues()
    {
        // The level is understood even when it arrives as text, and a heading without a level is
        // large.
        QVERIFY(!valuesOf(R"({"type":"heading","text":"H","level":"4"})").value("large").toBool());
        QVERIFY(valuesOf(R"({"type":"heading","text":"H"})").value("large").toBool());
        // "note" is not a known variant, so it falls back to info.
        QCOMPARE(valuesOf(R"({"type":"callout","text":"C","variant":"note"})").value("variant").toString(), QStringLiteral("info"));
        const QVariantList items = valuesOf(R"({"type":"list","ordered":true,"items":["a"," ","b"]})").value("items").toList();
        QCOMPARE(items.size(), 2);
        // The blank item is dropped before numbering, so "b" is 2 and not 3.
        QCOMPARE(items.at(1).toMap().value("marker").toString(), QStringLiteral("2. "));
        // Only a real boolean makes a list ordered; the text "true" leaves the bullets.
        QCOMPARE(valuesOf(R"({"type":"list","ordered":"true","items":["a"]})").value("items").toList().first().toMap().value("marker").toString(),
                 QStringLiteral("•  "));
        const QVariantMap picture = valuesOf(R"({"type":"image","url":"https:\/\/a","alt":" ","items":[{"url":"https:\/\/b","alt":"B"}]})");
        QCOMPARE(picture.value("captions").toList().size(), 2);
        // A blank alt keeps its place as an invalid value. Dropping it would move "B" to the first
        // picture.
        QVERIFY(!picture.value("captions").toList().at(0).isValid());
        QCOMPARE(picture.value("captions").toList().at(1).toString(), QStringLiteral("B"));
        QCOMPARE(valuesOf(R"({"type":"cta"})").value("shown").toBool(), false);
        // A label of spaces counts as missing and gets the default text.
        QCOMPARE(valuesOf(R"({"type":"cta","label":"  "})").value("label").toString(), QStringLiteral("Learn more"));
    }

    void theBodyIsFilteredOncePerValue()
    {
        BlockRendererModel model;
        QSignalSpy changed(&model, &BlockRendererModel::blocksChanged);
        const QVariant body = QJsonArray{QJsonObject{{"type", "paragraph"}, {"text", "a"}}, QJsonObject{{"type", "x"}}}.toVariantList();
        model.setBody(body);
        model.setBody(body);
        // The second setBody brings an equal value, so the filter does not run again.
        QCOMPARE(model.filterRuns(), 1);
        // The block of type "x" is unknown and is filtered out, leaving the paragraph.
        QCOMPARE(model.blocks().size(), 1);
        // A new colour or language builds the texts again, without filtering.
        model.setLinkColor(Qt::red);
        QCOMPARE(model.filterRuns(), 1);
        QVERIFY(model.blocks().first().toMap().value("html").toString().contains(QStringLiteral(">a<")));
        model.setBody(QVariant());
        QCOMPARE(model.filterRuns(), 2);
        QCOMPARE(model.blocks().size(), 0);
        // One signal each for the first body, the new colour and the cleared body; the repeated
        // body sends none.
        QCOMPARE(changed.count(), 3);
    }
};

QTEST_GUILESS_MAIN(TestBlockViewValues)
#include "tst_block_view_values.moc"
