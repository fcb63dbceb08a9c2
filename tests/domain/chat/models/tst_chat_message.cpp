/*
 * Checks how chat messages, proposed to-dos and document requests are built from JSON. Each
 * message test starts from one valid row, replaces the fields it cares about and passes the result
 * to ChatMessage::fromJson. The rule under test has two sides: a missing or malformed required
 * field throws, while a malformed list of web sources just reads as no list. Writing back is
 * narrower than reading, since toJson() leaves the optional fields out.
 */
#include "core/l10n/app_localizations.h"
#include "core/models/json_format_exception.h"
#include "domain/chat/models/chat_document_args.h"
#include "domain/chat/models/chat_message.h"
#include "domain/chat/models/proposed_todo.h"

#include <QJsonDocument>
#include <QTest>

using namespace corvella;

namespace {

// Gives a row that parses as it stands. A key in extra replaces the one already there, so a test
// names just what differs.
QJsonObject messageRow(const QJsonObject &extra)
{
    QJsonObject row{{"id", "m1"}, {"session_id", "s1"}, {"role", "assistant"}, {"content", "Hi"}, {"created_at", "2026-02-03T04:05:06Z"}};
    for (auto it = extra.begin(); it != extra.end(); ++it)
        row.insert(it.key(), it.value());
    return row;
}

// Wraps the text in an array before parsing, so that a bare value such as 3 or null can be read
// too: "3" becomes "[3]" and its first element is returned.
QJsonValue jsonValue(const char *json)
{
    return QJsonDocument::fromJson(QByteArray("[") + json + "]").array().at(0);
}

} // namespace

// What a conversation's messages carry, read from backend rows that do not always hold what they should.
class TestChatMessage : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void readsWebSourcesTolerantly_data()
    {
        QTest::addColumn<QByteArray>("sources");
        // The count keeps two results apart: 0 is a list that is present and empty, -1 is no list
        // at all.
        QTest::addColumn<int>("count"); // -1: no list
        QTest::addColumn<QString>("firstDescription");
        // Encoded twice: the column holds a JSON string whose text is itself a JSON array, and the
        // reader has to parse that text again.
        QTest::newRow("text holding an array") << QByteArray("\"[{\\\"title\\\":\\\"T\\\",\\\"url\\\":\\\"https://a.example\\\"}]\"") << 1 << "";
        QTest::newRow("text without a bracket") << QByteArray("\"https://a.example\"") << -1 << "";
        QTest::newRow("bracket, not JSON") << QByteArray("\"[not json\"") << -1 << "";
        // A valid array followed by more text is refused as a whole; the part that parses is not
        // kept.
        QTest::newRow("bracket then other text") << QByteArray("\"[1]x\"") << -1 << "";
        // An element that is not an object is skipped without losing its neighbours, so two
        // elements give one source.
        QTest::newRow("array with a string and an object")
            << QByteArray("[\"x\", {\"title\":\"T\",\"url\":\"u\",\"description\":\"D\"}]") << 1 << "D";
        QTest::newRow("empty array") << QByteArray("[]") << 0 << "";
        QTest::newRow("null") << QByteArray("null") << -1 << "";
        QTest::newRow("a number") << QByteArray("3") << -1 << "";
    }
    void readsWebSourcesTolerantly()
    {
        QFETCH(QByteArray, sources);
        QFETCH(int, count);
        QFETCH(QString, firstDescription);
        const ChatMessage message = ChatMessage::fromJson(messageRow({{"sources", jsonValue(sources.constData())}}));
        QCOMPARE(message.sources.has_value(), count >= 0);
        // Leaves before the list is touched, because reading through an empty optional is
        // undefined.
        if (count < 0)
            return;
        QCOMPARE(message.sources->size(), count);
        if (count > 0)
            QCOMPARE(message.sources->first().description, firstDescription);
    }

    void readsImagesNoteSourcesAndRating()
    {
        const ChatMessage message = ChatMessage::fromJson(messageRow(
            {{"images", jsonValue("[{\"title\":\"Pagoda\",\"imageUrl\":\"https://i.example/p.jpg\",\"pageUrl\":null}]")},
             {"note_sources", jsonValue("[{\"noteId\":\"n1\",\"title\":\"  Weekly  \",\"similarity\":0.8},{\"title\":\"   \"}]")},
             {"feedback", 1}}));
        QCOMPARE(message.images->size(), 1);
        QCOMPARE(message.images->first().imageUrl, QStringLiteral("https://i.example/p.jpg"));
        // The row holds a JSON null here, which reads as an empty string and does not drop the
        // image.
        QCOMPARE(message.images->first().pageUrl, QString());
        QCOMPARE(message.noteSources->size(), 2);
        // The title is trimmed on reading, so "  Weekly  " becomes "Weekly".
        QCOMPARE(message.noteSources->at(0), (NoteSource{"n1", "Weekly"}));
        // A blank title is "Untitled"; a source without "noteId" has the empty id.
        QCOMPARE(message.noteSources->at(1), (NoteSource{"", "Untitled"}));
        QCOMPARE(message.feedback, 1);
        QVERIFY(!message.isLocal());
    }

    void refusesRowsWithoutWhatItNeeds_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QJsonValue>("value");
        // In this table a null value means that the key is taken out of the row, not that it is
        // set to null.
        QTest::newRow("no id") << "id" << QJsonValue();
        // A required field of the wrong type is refused like a missing one; the number is not
        // turned into text.
        QTest::newRow("numeric session") << "session_id" << QJsonValue(3);
        QTest::newRow("no role") << "role" << QJsonValue();
        QTest::newRow("no content") << "content" << QJsonValue();
        QTest::newRow("unparsable time") << "created_at" << QJsonValue("later");
    }
    void refusesRowsWithoutWhatItNeeds()
    {
        QFETCH(QString, key);
        QFETCH(QJsonValue, value);
        QJsonObject row = messageRow({});
        if (value.isNull())
            row.remove(key);
        else
            row.insert(key, value);
        // The macro passes only if this exception type, or one derived from it, is thrown.
        QVERIFY_THROWS_EXCEPTION(JsonFormatException, ChatMessage::fromJson(row));
    }

    void writesItsFiveColumnsOnly()
    {
        // Sets both optional fields, so their absence from the written object below means
        // something.
        const ChatMessage message = ChatMessage::fromJson(messageRow({{"sources", jsonValue("[]")}, {"feedback", -1}}));
        const QJsonObject written = message.toJson();
        // QJsonObject returns its keys sorted, so the expected list is alphabetical and says
        // nothing about the order of writing.
        QCOMPARE(written.keys(), (QStringList{"content", "created_at", "id", "role", "session_id"}));
        // Compares the parsed times and not their text, so the written format may differ from the
        // one in the row as long as it reads back to the same moment.
        QCOMPARE(ChatMessage::fromJson(written).createdAt, message.createdAt);
    }

    void knowsLocalAndFailedAnswers_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("role");
        QTest::addColumn<QString>("content");
        QTest::addColumn<bool>("local");
        QTest::addColumn<bool>("failed");
        const QString failure = QStringLiteral("I was unable to generate a response. Please try again.");
        // The newline at the end does not stop the match with the failure sentence.
        QTest::newRow("stored failure with a newline") << "m" << "assistant" << failure + "\n" << false << true;
        // A comma and a small "p" are enough to make it an ordinary answer: the sentence has to
        // match, not just resemble the failure.
        QTest::newRow("other punctuation") << "m" << "assistant" << "I was unable to generate a response, please try again." << false
                                           << false;
        // The role counts as well as the words, so a user who quotes the sentence has not produced
        // a failed answer.
        QTest::newRow("a question with those words") << "m" << "user" << failure << false << false;
        QTest::newRow("optimistic question") << "local-1767225600000" << "user" << "Q" << true << false;
        // Ids that begin with "local-stop-" are local just like those with "local-" and a number.
        // A half-finished answer is not a failed one.
        QTest::newRow("stopped answer") << "local-stop-1767225600000" << "assistant" << "Half" << true << false;
    }
    void knowsLocalAndFailedAnswers()
    {
        QFETCH(QString, id);
        QFETCH(QString, role);
        QFETCH(QString, content);
        QFETCH(bool, local);
        QFETCH(bool, failed);
        const ChatMessage message = ChatMessage::fromJson(messageRow({{"id", id}, {"role", role}, {"content", content}}));
        QCOMPARE(message.isLocal(), local);
        QCOMPARE(message.isFailedAnswer(), failed);
    }

    void readsAProposedTodo()
    {
        const ProposedTodo todo = ProposedTodo::fromJson(QJsonObject{{"text", "  Book the room  "}, {"owner", "Aye"}, {"dueDate", "2026-03-01"}});
        // The text is trimmed, and the fourth field, which the JSON does not give, is expected to
        // be empty.
        QCOMPARE(todo, (ProposedTodo{"Book the room", QStringLiteral("Aye"), QStringLiteral("2026-03-01"), QString()}));
        // A null text reads as empty and does not throw, unlike the required fields of a message.
        QCOMPARE(ProposedTodo::fromJson(QJsonObject{{"text", QJsonValue()}}).text, QString());
    }

    void aDocumentRequestChangesOnlyItsLanguage()
    {
        ChatDocumentArgs request;
        request.noteId = QStringLiteral("n1");
        request.actionKey = QStringLiteral("study-guide");
        const ChatDocumentArgs translated = request.copyWith(QStringLiteral("my"));
        QCOMPARE(translated.outputLanguage, QStringLiteral("my"));
        // Setting the language back to "ORIGINAL" gives a request equal to the first one, so the
        // note and the action key came through both copies unchanged.
        QCOMPARE(translated.copyWith(QStringLiteral("ORIGINAL")), request);
    }
};

QTEST_GUILESS_MAIN(TestChatMessage)
#include "tst_chat_message.moc"
