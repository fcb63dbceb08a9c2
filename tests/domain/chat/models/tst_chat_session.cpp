/*
 * Checks two things about chat sessions: how a JSON row becomes a ChatSession, and which stored
 * session an asked question leads back to. The reading tests feed literal JSON to
 * ChatSession::fromJson and look at defaults, at fields that may be odd, and at fields whose
 * absence or wrong type makes it throw. The lookup tests build sessions in memory with chatAt()
 * and pass them to findAskSession() and findTodaysAskSession(), the second of which also depends
 * on the local calendar day. Each data function fills the table for the test of the same name.
 */
#include "core/models/json_format_exception.h"
#include "domain/chat/models/chat_session.h"

#include <QJsonDocument>
#include <QTest>

using namespace corvella;

namespace {

// Malformed text gives a null document and so an empty object, so a typo in a literal shows up as
// missing fields, not as a parse error.
QJsonObject row(const char *json)
{
    return QJsonDocument::fromJson(json).object();
}

// The title is set even when it is empty, so the session holds a present but blank title, unlike a
// row that has none. Both times are the same moment.
ChatSession chatAt(const QString &id, const QString &title, const QDateTime &lastLocal, const QString &scope = QStringLiteral("all"),
                   const QString &kind = QStringLiteral("chat"))
{
    ChatSession session;
    session.id = id;
    session.title = title;
    session.scope = scope;
    session.kind = kind;
    session.lastMessageAt = Timestamp::fromDateTime(lastLocal);
    session.createdAt = session.lastMessageAt;
    return session;
}

// Times are in the machine's own zone, so the midnight that the day tests cross is the local one
// wherever they run.
QDateTime localAt(int day, int hour, int minute)
{
    return QDateTime(QDate(2026, 3, day), QTime(hour, minute), Qt::LocalTime);
}

} // namespace

class TestChatSession : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void readsARowWithItsDefaults()
    {
        // A null message_count reads as 0, while a null note_count stays unset: unknown is kept
        // apart from none. Title, scope and kind are left out to show what stands in for them.
        const ChatSession session = ChatSession::fromJson(row(R"({"id": "s1", "created_at": "2026-01-02T03:04:05Z",
            "last_message_at": "2026-01-03T00:00:00+02:00", "message_count": null, "note_count": null,
            "chat_session_notes": [{"note_id": "n1"}]})"));
        QCOMPARE(session.id, QStringLiteral("s1"));
        QCOMPARE(session.scope, QStringLiteral("all"));
        QCOMPARE(session.kind, QStringLiteral("chat"));
        QCOMPARE(session.messageCount, 0);
        QVERIFY(!session.noteCount);
        QVERIFY(!session.title);
        QVERIFY(!session.isDocument());
        // Midnight on 3 January at +02:00 is 22:00 UTC on 2 January, so the offset must be applied
        // and not dropped. The text form is UTC with six decimals.
        QCOMPARE(session.lastMessageAt.toIsoString(), QStringLiteral("2026-01-02T22:00:00.000000Z"));
    }

    void readsADocument()
    {
        // Here practice is an object without a kind, which leaves the set empty but must not stop
        // the other fields from being read.
        const ChatSession session = ChatSession::fromJson(row(R"({"id": "s2", "created_at": "2026-01-02T03:04:05Z",
            "last_message_at": "2026-01-02T03:04:05Z", "kind": "document", "scope": "selected", "message_count": 4,
            "style_id": "st", "action_key": "study-guide", "practice": {"questions": []}})"));
        QVERIFY(session.isDocument());
        QCOMPARE(session.scope, QStringLiteral("selected"));
        QCOMPARE(session.messageCount, 4);
        QCOMPARE(session.actionKey, QStringLiteral("study-guide"));
        // A stored set that cannot be read is no set.
        QVERIFY(!session.practice);
    }

    // One odd practice column must not make the row unreadable: that would drop the note's whole list.
    void readsThePracticeSetLeniently_data()
    {
        QTest::addColumn<QByteArray>("practice");
        // A count of -1 means that no set was read, which keeps it apart from a set that holds no
        // cards.
        QTest::addColumn<int>("count");
        QTest::newRow("a deck") << QByteArray(R"({"kind": "flashcards", "cards": [{"q": "Q", "a": "A"}]})") << 1;
        QTest::newRow("a kind of another type") << QByteArray(R"({"kind": 5})") << -1;
        QTest::newRow("a text") << QByteArray(R"("flashcards")") << -1;
        QTest::newRow("null") << QByteArray("null") << -1;
    }

    void readsThePracticeSetLeniently()
    {
        QFETCH(QByteArray, practice);
        QFETCH(int, count);
        // The practice value is spliced in as raw JSON, so a row can make it an object, a string
        // or null. The joined bytes are a temporary that lives until the whole expression ends,
        // long enough for row() to parse them.
        const ChatSession session = ChatSession::fromJson(row(R"({"id": "s3", "created_at": "2026-01-02T03:04:05Z",
            "last_message_at": "2026-01-02T03:04:05Z", "practice": )" + practice + "}"));
        QCOMPARE(session.practice ? session.practice->count() : -1, count);
    }

    void refusesRowsWithoutWhatItNeeds_data()
    {
        QTest::addColumn<QByteArray>("json");
        // Each row breaks one field and keeps id and the two times present otherwise, so the
        // exception can be traced to that field. A summary or note_names of the wrong type is
        // refused, unlike a practice value of the wrong type.
        QTest::newRow("no id") << QByteArray(R"({"created_at": "2026-01-02", "last_message_at": "2026-01-02"})");
        QTest::newRow("no created_at") << QByteArray(R"({"id": "s", "last_message_at": "2026-01-02"})");
        QTest::newRow("unparsable last_message_at")
            << QByteArray(R"({"id": "s", "created_at": "2026-01-02", "last_message_at": "yesterday"})");
        QTest::newRow("summary of another type")
            << QByteArray(R"({"id": "s", "created_at": "2026-01-02", "last_message_at": "2026-01-02", "summary": 3})");
        QTest::newRow("note_names of another type")
            << QByteArray(R"({"id": "s", "created_at": "2026-01-02", "last_message_at": "2026-01-02", "note_names": []})");
    }
    void refusesRowsWithoutWhatItNeeds()
    {
        QFETCH(QByteArray, json);
        // Passes only if this exception type, or one derived from it, is thrown; a normal return
        // or another type fails the row.
        QVERIFY_THROWS_EXCEPTION(JsonFormatException, ChatSession::fromJson(QJsonDocument::fromJson(json).object()));
    }

    void findsTheChatAQuestionAskedBefore_data()
    {
        QTest::addColumn<QList<ChatSession>>("sessions");
        QTest::addColumn<QString>("question");
        QTest::addColumn<QString>("found"); // empty: none
        const QDateTime at = localAt(10, 9, 0);
        QTest::newRow("spaces around the title") << QList<ChatSession>{chatAt("a", "  What is due?  ", at)} << "What is due?" << "a";
        QTest::newRow("documents never") << QList<ChatSession>{chatAt("d", "What is due?", at, "all", "document")} << "What is due?"
                                         << "";
        // Both chats carry the same time, so it is the place in the list that decides: the first
        // match, "a", is returned.
        QTest::newRow("the earlier of two") << QList<ChatSession>{chatAt("a", "Q", at), chatAt("b", "Q", at)} << " Q " << "a";
        QTest::newRow("case counts") << QList<ChatSession>{chatAt("a", "what is due?", at)} << "What is due?" << "";
        // A blank question finds nothing, although after trimming it would equal the empty title
        // of this chat.
        QTest::newRow("blank question") << QList<ChatSession>{chatAt("a", "", at)} << "   " << "";
    }
    void findsTheChatAQuestionAskedBefore()
    {
        QFETCH(QList<ChatSession>, sessions);
        QFETCH(QString, question);
        QFETCH(QString, found);
        const std::optional<ChatSession> session = findAskSession(sessions, question);
        // A null QString equals an empty one, so "" in the table matches the case where nothing
        // was found.
        QCOMPARE(session ? session->id : QString(), found);
    }

    void findsTodaysWholeLibraryChat_data()
    {
        QTest::addColumn<QList<ChatSession>>("sessions");
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<QString>("found");
        const QDateTime justAfterMidnight = localAt(10, 0, 5);
        // Ten minutes lie between 23:55 and 00:05, yet the chat belongs to yesterday: the calendar
        // day counts, not the time passed.
        QTest::newRow("before local midnight") << QList<ChatSession>{chatAt("y", "Q", localAt(9, 23, 55))} << justAfterMidnight << "";
        // Yesterday's chat comes first and has the same title, so the search must go past it to
        // reach "t".
        QTest::newRow("after local midnight") << QList<ChatSession>{chatAt("y", "Q", localAt(9, 23, 55)), chatAt("t", "Q", localAt(10, 0, 1))}
                                              << justAfterMidnight << "t";
        // The last message is at 23:59 while now is 12:00, so a time later than now still counts
        // as today.
        QTest::newRow("late the same day") << QList<ChatSession>{chatAt("t", "Q", localAt(10, 23, 59))} << localAt(10, 12, 0) << "t";
        QTest::newRow("chosen notes only") << QList<ChatSession>{chatAt("s", "Q", localAt(10, 0, 1), "selected")} << justAfterMidnight << "";
        QTest::newRow("a document") << QList<ChatSession>{chatAt("d", "Q", localAt(10, 0, 1), "all", "document")} << justAfterMidnight
                                    << "";
    }
    void findsTodaysWholeLibraryChat()
    {
        QFETCH(QList<ChatSession>, sessions);
        QFETCH(QDateTime, now);
        QFETCH(QString, found);
        // The spaces around Q check that this lookup trims the question too, as the titles in the
        // table are plain "Q".
        const std::optional<ChatSession> session = findTodaysAskSession(sessions, QStringLiteral(" Q "), now);
        QCOMPARE(session ? session->id : QString(), found);
    }
};

QTEST_GUILESS_MAIN(TestChatSession)
#include "tst_chat_session.moc"
