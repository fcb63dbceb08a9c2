/*
 * Checks how stored JSON content blocks are filtered for display and how their loosely typed
 * fields become text, numbers, links and flags. The small parsing helpers turn raw JSON text into
 * the value or object under test, so wrong types and missing fields reach the functions just as a
 * parsed body would carry them. The table-driven tests compare one result per row, and the others
 * check several functions against hand-written blocks. The tests share no state and need no order.
 */
#include "domain/community/content_blocks.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>

using namespace corvella;

namespace {

// QJsonDocument parses a top-level array or object, not a bare null or string, so the text is
// wrapped in brackets and taken out again: null is parsed as [null]. Malformed text leaves an
// empty array, and first() then gives an undefined value.
QJsonValue jsonOf(const QByteArray &text)
{
    const QJsonDocument doc = QJsonDocument::fromJson("[" + text + "]");
    return doc.array().first();
}

// Anything but an object turns into an empty object here, so a typo in a literal looks like a
// block with all its fields missing.
QJsonObject blockOf(const QByteArray &text) { return jsonOf(text).toObject(); }

} // namespace

// Which content blocks are shown, and the values their views read.
class TestContentBlocks : public QObject
{
    Q_OBJECT

private slots:
    void renderableBlocks_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("kept");
        QTest::newRow("null") << QByteArray("null") << 0;
        QTest::newRow("a string") << QByteArray(R"("text")") << 0;
        QTest::newRow("an object") << QByteArray(R"({"type":"paragraph","text":"x"})") << 0;
        // Elements that are not objects are dropped one by one; they do not make the whole body
        // fail.
        QTest::newRow("elements that are not blocks") << QByteArray(R"(["x", 3, null, [1]])") << 0;
        QTest::newRow("a paragraph of spaces") << QByteArray(R"([{"type":"paragraph","text":"   "}])") << 0;
        // One span with a word is enough to keep the paragraph, even though the span before it is
        // blank.
        QTest::newRow("spans of a space and a word") << QByteArray(R"([{"type":"paragraph","text":[{"text":" "},{"text":"Hi","bold":true}]}])") << 1;
        QTest::newRow("a number as text") << QByteArray(R"([{"type":"paragraph","text":3.5}])") << 1;
        QTest::newRow("an object as text") << QByteArray(R"([{"type":"paragraph","text":{"text":"x"}}])") << 0;
        QTest::newRow("code of spans") << QByteArray(R"([{"type":"code","text":[{"text":"x"}]}])") << 0;
        // Spaces count as content in code but not in a paragraph, which is why this row keeps 1
        // and the paragraph of spaces keeps 0.
        QTest::newRow("code of spaces") << QByteArray(R"([{"type":"code","text":"   "}])") << 1;
        QTest::newRow("a divider") << QByteArray(R"([{"type":"divider"}])") << 1;
        QTest::newRow("a list of blanks") << QByteArray(R"([{"type":"list","items":[" ", ""]}])") << 0;
        QTest::newRow("a list with one word") << QByteArray(R"([{"type":"list","items":[" ", "a"]}])") << 1;
        QTest::newRow("a list without items") << QByteArray(R"([{"type":"list","items":"a"}])") << 0;
        QTest::newRow("a document type") << QByteArray(R"([{"type":"document","doc_url":"https:\/\/x"}])") << 0;
        QTest::newRow("a capital type") << QByteArray(R"([{"type":"Paragraph","text":"x"}])") << 0;
        QTest::newRow("a type that is no text") << QByteArray(R"([{"type":7}])") << 0;
        // A cta passes the filter with neither action nor href. Whether it is shown is a separate
        // question, answered by ctaShown.
        QTest::newRow("an empty cta") << QByteArray(R"([{"type":"cta"}])") << 1;
        QTest::newRow("an image of nothing") << QByteArray(R"([{"type":"image","url":"","items":[{"url":""},"x"]}])") << 0;
        QTest::newRow("an image of one item") << QByteArray(R"([{"type":"image","items":[{"url":"https:\/\/p"}]}])") << 1;
        // An empty provider reads as "storage", and such a video needs a url to be kept.
        QTest::newRow("a stored video without url") << QByteArray(R"([{"type":"video","provider":""}])") << 0;
        QTest::newRow("a vimeo video with a url") << QByteArray(R"([{"type":"video","provider":"vimeo","url":"https:\/\/v"}])") << 1;
        QTest::newRow("a vimeo video with nothing") << QByteArray(R"([{"type":"video","provider":"vimeo"}])") << 0;
        QTest::newRow("two kept of three") << QByteArray(R"([{"type":"heading","text":"A"},{"type":"x"},{"type":"quote","text":"B"}])") << 2;
    }

    void renderableBlocks()
    {
        QFETCH(QByteArray, body);
        // The qualified name is needed because this slot has the same name and hides the free
        // function. QTEST reads the column by the type of its first argument, so the size is cast
        // to the column's int.
        QTEST(int(corvella::renderableBlocks(jsonOf(body)).size()), "kept");
    }

    void spanMarks()
    {
        // Six elements give four runs: the empty text and the loose string are dropped. A mark is
        // set by a JSON true, not by "true" or 1.
        const QList<RichRun> runs = richRuns(jsonOf(R"([{"text":"a","bold":true,"italic":true},{"text":"b","bold":"true","italic":1},{"text":""},"loose",{"text":"မြန်မာ","italic":true},{"text":"<b>x</b>","code":true,"href":"/learn/a"}])"));
        QCOMPARE(runs.size(), 4);
        QVERIFY(runs.at(0).bold && runs.at(0).italic);
        QVERIFY(!runs.at(1).bold && !runs.at(1).italic);
        QCOMPARE(runs.at(2).text, QStringLiteral("မြန်မာ"));
        // The span asks for italic, yet Burmese text comes back upright, while the Latin "a" above
        // keeps its slant.
        QVERIFY(!runs.at(2).italic);
        QCOMPARE(runs.at(3).text, QStringLiteral("<b>x</b>"));
        QVERIFY(runs.at(3).code);
        QCOMPARE(runs.at(3).href, QStringLiteral("/learn/a"));
        QCOMPARE(richRuns(QJsonValue(QStringLiteral("plain"))), (QList<RichRun>{RichRun{QStringLiteral("plain")}}));
        QCOMPARE(richRuns(QJsonObject{{"text", "x"}}), QList<RichRun>());
    }

    void headingLevels_data()
    {
        QTest::addColumn<QByteArray>("block");
        // Has to be the type headingLevel returns, because QTEST fetches the expected value as
        // that type.
        QTest::addColumn<qint64>("level");
        QTest::newRow("text 4") << QByteArray(R"({"level":"4"})") << qint64(4);
        QTest::newRow("number 4") << QByteArray(R"({"level":4})") << qint64(4);
        QTest::newRow("4.7") << QByteArray(R"({"level":4.7})") << qint64(4);
        QTest::newRow("missing") << QByteArray(R"({})") << qint64(2);
        QTest::newRow("unreadable") << QByteArray(R"({"level":"high"})") << qint64(2);
        // The level is not clamped, so a caller can get a number that is no valid heading level.
        QTest::newRow("negative") << QByteArray(R"({"level":-1})") << qint64(-1);
    }

    void headingLevels()
    {
        QFETCH(QByteArray, block);
        QTEST(headingLevel(blockOf(block)), "level");
    }

    void derivedValues()
    {
        const QJsonObject gallery = blockOf(R"({"url":"https:\/\/a","items":[{"url":"https:\/\/b","aspect":2},{"url":""},{"url":"https:\/\/c"}]})");
        // The block's own url comes first, then the items with a url: a, b and c, with the empty
        // one left out.
        QCOMPARE(imageItems(gallery).size(), 3);
        QCOMPARE(aspectOf(imageItems(gallery).at(1), 4.0 / 3.0), 2.0);
        QCOMPARE(aspectOf(imageItems(gallery).at(2), 4.0 / 3.0), 4.0 / 3.0);
        QCOMPARE(aspectOf(blockOf(R"({"width":1080,"height":1920})")), 0.5625);
        // A zero width gives no usable ratio, so the default of 16:9 applies when the caller
        // passes no fallback.
        QCOMPARE(aspectOf(blockOf(R"({"width":0,"height":100})")), 16.0 / 9.0);

        const QJsonObject youtube = blockOf(R"({"provider":"youtube","id":"abc"})");
        QCOMPARE(videoWatchUrl(youtube), std::optional<QString>(QStringLiteral("https://www.youtube.com/watch?v=abc")));
        QCOMPARE(videoPoster(youtube), std::optional<QString>(QStringLiteral("https://i.ytimg.com/vi/abc/hqdefault.jpg")));
        // The id is percent-encoded, so its & and = stay inside the v parameter and cannot start
        // another one.
        QCOMPARE(videoWatchUrl(blockOf(R"({"provider":"youtube","id":"a&b=c"})")),
                 std::optional<QString>(QStringLiteral("https://www.youtube.com/watch?v=a%26b%3Dc")));
        QCOMPARE(videoWatchUrl(blockOf(R"({"provider":"vimeo","id":"76979871"})")), std::optional<QString>(QStringLiteral("https://vimeo.com/76979871")));
        QCOMPARE(videoWatchUrl(blockOf(R"({"provider":"vimeo","url":"https:\/\/v"})")), std::optional<QString>(QStringLiteral("https://v")));
        QCOMPARE(videoPoster(blockOf(R"({"provider":"youtube","id":"abc","poster":"https:\/\/p"})")), std::optional<QString>(QStringLiteral("https://p")));
        QCOMPARE(videoProvider(blockOf(R"({"provider":""})")), QStringLiteral("storage"));

        QVERIFY(!ctaShown(blockOf(R"({"action":"none"})")));
        QVERIFY(!ctaShown(blockOf(R"({"action":5})")));
        // An href is enough to show the button, even when the action is "none".
        QVERIFY(ctaShown(blockOf(R"({"action":"none","href":"https:\/\/x"})")));
        QVERIFY(ctaShown(blockOf(R"({"action":"open_learn_post","param":"slug"})")));
    }

    void coercion()
    {
        QCOMPARE(blockText(QJsonValue(3.5)), QStringLiteral("3.5"));
        QCOMPARE(blockText(QJsonValue(true)), QStringLiteral("true"));
        QCOMPARE(blockText(QJsonArray{1}), QString());
        QCOMPARE(blockNumber(QJsonValue(QStringLiteral(" 2.5 "))), std::optional<double>(2.5));
        QCOMPARE(blockNumber(QJsonValue(QStringLiteral("inf"))), std::nullopt);
        // Fractions are cut towards zero: -3.9 gives -3, where rounding down would give -4.
        QCOMPARE(blockInt(QJsonValue(-3.9)), std::optional<qint64>(-3));
        // The number 2 is read as text, while the loose "b" and the span without text add nothing,
        // which leaves "a2".
        QCOMPARE(blockPlainText(jsonOf(R"([{"text":"a"},"b",{"text":2},{"x":1}])")), QStringLiteral("a2"));
    }
};

QTEST_GUILESS_MAIN(TestContentBlocks)
#include "tst_content_blocks.moc"
