/*
 * Checks how a streamed answer is split into the text a reader sees and the JSON trailer that
 * follows the ##SOURCES_JSON## marker. Pieces go in through append(), visibleText() can be asked
 * after each of them, and trailer() gives the parsed rest, or nothing if it cannot be read. The
 * marker may be cut at any point between pieces, so the tests look at the text in between as well
 * as at the end.
 */
#include "domain/chat/send/chat_reply_reader.h"

#include <QTest>
#include <QUuid>

using namespace corvella;

// Reading a streamed answer: what the bubble may show while pieces arrive, and what the trailer gives.
class TstChatReplyReader : public QObject
{
    Q_OBJECT

private slots:
    void markerIsNeverShown_data()
    {
        QTest::addColumn<QStringList>("pieces");
        QTest::addColumn<QString>("shown");
        QTest::newRow("marker whole") << QStringList{"Answer.", "##SOURCES_JSON##{}"} << "Answer.";
        QTest::newRow("marker split over two pieces") << QStringList{"Answer.##SOURCES", "_JSON##{}"} << "Answer.";
        QTest::newRow("marker split one character in") << QStringList{"Answer.#", "#SOURCES_JSON##{\"a\":1}"} << "Answer.";
        QTest::newRow("marker in many pieces") << QStringList{"A", "##", "SOU", "RCES_", "JSON", "##", "{}"} << "A";
        QTest::newRow("no marker") << QStringList{"Just ", "text"} << "Just text";
        // The text starts with the same two hashes as the marker, so what looks like its beginning
        // must still be shown when something else follows.
        QTest::newRow("hashes that are not the marker") << QStringList{"## Heading", "\n\nbody"} << "## Heading\n\nbody";
    }
    void markerIsNeverShown()
    {
        QFETCH(QStringList, pieces);
        QFETCH(QString, shown);
        ChatReplyReader reader;
        for (const QString &piece : pieces) {
            reader.append(piece);
            // Checked after each piece, because a marker shown for a moment would be gone again by
            // the final comparison.
            QVERIFY2(!reader.visibleText().contains(QStringLiteral("##SOURCES_JSON##")), qPrintable(reader.visibleText()));
            // A brace stands for leaked trailer JSON, so the answers in the table must hold no
            // brace of their own.
            QVERIFY(!reader.visibleText().contains(QStringLiteral("{")));
        }
        QCOMPARE(reader.visibleText(), shown);
    }

    void trailer_data()
    {
        QTest::addColumn<QString>("trailer");
        QTest::addColumn<bool>("read");
        QTest::addColumn<QStringList>("followUps");
        QTest::addColumn<bool>("withoutNotes");
        QTest::addColumn<QStringList>("todos");
        // The empty string, the number 2 and the blank one are dropped before counting, " One " is
        // trimmed, and "Four" is then one too many.
        QTest::newRow("five follow-ups with blanks give three")
            << R"({"followUps":[" One ","",2,"Two","  ","Three","Four"]})" << true << QStringList{"One", "Two", "Three"}
            << false << QStringList{};
        // Only an empty array says that no notes were used. A missing value or one of another type
        // leaves the flag false, and the trailer still counts as read.
        QTest::newRow("noteSources empty") << R"({"noteSources":[]})" << true << QStringList{} << true << QStringList{};
        QTest::newRow("noteSources missing") << R"({"followUps":[]})" << true << QStringList{} << false << QStringList{};
        QTest::newRow("noteSources not an array") << R"({"noteSources":{}})" << true << QStringList{} << false << QStringList{};
        // Of four entries one is left: a bare string, a blank text and a text that is a number are
        // each dropped without spoiling the rest.
        QTest::newRow("string and blank to-dos dropped")
            << R"({"proposedTodos":["Call Ann",{"text":"   "},{"text":" Send the budget "},{"text":3}]})" << true
            << QStringList{} << false << QStringList{"Send the budget"};
        QTest::newRow("not JSON") << "{followUps:" << false << QStringList{} << false << QStringList{};
        // This is valid JSON, but a trailer has to be an object, so there is none.
        QTest::newRow("not an object") << "[1,2]" << false << QStringList{} << false << QStringList{};
    }
    void trailer()
    {
        QFETCH(QString, trailer);
        QFETCH(bool, read);
        QFETCH(QStringList, followUps);
        QFETCH(bool, withoutNotes);
        QFETCH(QStringList, todos);
        ChatReplyReader reader;
        reader.append(QStringLiteral("The answer."));
        reader.append(QStringLiteral("##SOURCES_JSON##") + trailer);
        QCOMPARE(reader.visibleText(), QStringLiteral("The answer."));
        const std::optional<ChatReplyTrailer> result = reader.trailer();
        QCOMPARE(result.has_value(), read);
        // For an unreadable trailer the remaining columns are only fillers and are not compared.
        if (!result)
            return;
        QCOMPARE(result->followUps, followUps);
        QCOMPARE(result->answeredWithoutNotes, withoutNotes);
        QStringList texts;
        for (const ProposedTodo &todo : result->proposedTodos) {
            texts.append(todo.text);
            // Each to-do must carry a random (version 4) UUID; an empty or malformed id parses to
            // a null UUID, which has no such version, and fails here.
            QCOMPARE(QUuid::fromString(todo.clientId).version(), QUuid::Random);
        }
        QCOMPARE(texts, todos);
    }

    void withoutMarkerThereIsNoTrailer()
    {
        ChatReplyReader reader;
        // The same JSON that would be a trailer after the marker is ordinary text without it.
        reader.append(QStringLiteral("{\"followUps\":[\"x\"]}"));
        QVERIFY(!reader.trailer());
        QVERIFY(!reader.sawMarker());
    }
};

QTEST_GUILESS_MAIN(TstChatReplyReader)
#include "tst_chat_reply_reader.moc"
