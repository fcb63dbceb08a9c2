/*
 * Checks who may read and change the rows of the chat tables, by sending requests as one user
 * against rows of both. Before each test the backend is reset, a note, a conversation and an
 * answer are made for Alice and for Bob, and Alice's rows are kept as a snapshot. The table-driven
 * test names rows by placeholders such as ALICE_SESSION, which are swapped for real ids just
 * before sending. The service key is used for the rows a client may not write and for looking at
 * what is really stored.
 */
#include "backend_fixture.h"

#include <QTest>

using corvella::test::BackendFixture;
using Headers = QList<QPair<QByteArray, QByteArray>>;

// The assistant's tables: a conversation and its links are their user's; messages are written by the
// assistant's functions, and a client changes nothing of one but its rating; deleting a conversation takes its
// messages and links with it; a link's note reads as null to anyone but the note's owner.
class TestBackendChatTables : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(m_backend.start()); }

    // The order matters: the link needs the ids of Alice's note and conversation, and each message
    // needs its conversation. Everything is made anew for each data row too, so a request that
    // does change something, such as the accepted rating, does not reach the next one.
    void init()
    {
        QVERIFY(m_backend.reset());
        m_alice = m_backend.signInSession("chat-alice@example.com");
        m_bob = m_backend.signInSession("chat-bob@example.com");
        QVERIFY(!token(m_alice).isEmpty() && !token(m_bob).isEmpty());
        m_ids.clear();
        m_ids.insert("ALICE_NOTE", created(m_alice, "notes", {{"title", "Weekly"}}));
        m_ids.insert("ALICE_SESSION", created(m_alice, "chat_sessions", {{"title", "About the week"}}));
        m_ids.insert("ALICE_LINK", created(m_alice, "chat_session_notes",
                                           {{"session_id", m_ids.value("ALICE_SESSION")}, {"note_id", m_ids.value("ALICE_NOTE")}}));
        m_ids.insert("ALICE_MESSAGE", storedMessage(m_alice, m_ids.value("ALICE_SESSION"), "assistant", "An answer"));
        m_ids.insert("BOB_NOTE", created(m_bob, "notes", {{"title", "Bob's"}}));
        m_ids.insert("BOB_SESSION", created(m_bob, "chat_sessions", {{"title", "Bob's chat"}}));
        m_ids.insert("BOB_MESSAGE", storedMessage(m_bob, m_ids.value("BOB_SESSION"), "assistant", "His answer"));
        // Taken last, once all of Alice's chat rows exist; a snapshot made earlier would differ
        // from the later one without any fault of the request under test.
        m_aliceBefore = aliceRows();
    }

    // QTest calls this once before init() has run for the first row, so the ids do not exist yet
    // and the paths and bodies carry placeholders instead. Two outcomes are expected of a barred
    // request: 403 with an error object where the operation is not allowed, or 200 with no rows
    // where it is allowed but the row is out of the user's sight.
    void refusedRequests_data()
    {
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("status");
        QTest::addColumn<int>("rowsAnswered"); // -1: an error object

        const QByteArray none;
        QTest::newRow("another's conversation read") << QByteArray("GET") << "/rest/v1/chat_sessions?id=eq.ALICE_SESSION" << none << 200 << 0;
        QTest::newRow("another's messages read") << QByteArray("GET") << "/rest/v1/chat_messages?session_id=eq.ALICE_SESSION" << none << 200
                                                 << 0;
        // A filter that matches none of Bob's rows is no error: the update succeeds on nothing and
        // answers an empty array.
        QTest::newRow("another's conversation renamed") << QByteArray("PATCH") << "/rest/v1/chat_sessions?id=eq.ALICE_SESSION"
                                                        << QByteArray(R"({"title":"Mine now"})") << 200 << 0;
        QTest::newRow("another's conversation deleted") << QByteArray("DELETE") << "/rest/v1/chat_sessions?id=eq.ALICE_SESSION" << none
                                                        << 200 << 0;
        // Here and in the next row one end of the link is Bob's own, so owning only the
        // conversation or only the note is not enough.
        QTest::newRow("another's conversation linked") << QByteArray("POST") << "/rest/v1/chat_session_notes"
                                                       << QByteArray(R"({"session_id":"ALICE_SESSION","note_id":"BOB_NOTE"})") << 403 << -1;
        QTest::newRow("another's note linked") << QByteArray("POST") << "/rest/v1/chat_session_notes"
                                               << QByteArray(R"({"session_id":"BOB_SESSION","note_id":"ALICE_NOTE"})") << 403 << -1;
        // Even in his own conversation Bob may not insert a message, so he cannot put words in the
        // assistant's mouth.
        QTest::newRow("message inserted in own conversation") << QByteArray("POST") << "/rest/v1/chat_messages"
                                                              << QByteArray(R"({"session_id":"BOB_SESSION","role":"assistant","content":"x"})")
                                                              << 403 << -1;
        QTest::newRow("message inserted in another's") << QByteArray("POST") << "/rest/v1/chat_messages"
                                                       << QByteArray(R"({"session_id":"ALICE_SESSION","content":"x"})") << 403 << -1;
        // With on_conflict the POST could turn into an update of the existing message, so this
        // covers a second way to rewrite it.
        QTest::newRow("message upserted") << QByteArray("POST") << "/rest/v1/chat_messages?on_conflict=id"
                                          << QByteArray(R"({"id":"BOB_MESSAGE","content":"rewritten"})") << 403 << -1;
        QTest::newRow("own answer rewritten") << QByteArray("PATCH") << "/rest/v1/chat_messages?id=eq.BOB_MESSAGE"
                                              << QByteArray(R"({"content":"rewritten"})") << 403 << -1;
        QTest::newRow("own answer moved") << QByteArray("PATCH") << "/rest/v1/chat_messages?id=eq.BOB_MESSAGE"
                                          << QByteArray(R"({"session_id":"ALICE_SESSION"})") << 403 << -1;
        // A rating alone is accepted, but one further column makes the whole request fail and the
        // rating is not taken either.
        QTest::newRow("rating with another column") << QByteArray("PATCH") << "/rest/v1/chat_messages?id=eq.BOB_MESSAGE"
                                                    << QByteArray(R"({"feedback":1,"role":"user"})") << 403 << -1;
        // The column is one a client may change, so the request is not refused; it is the row that
        // is out of reach, hence 200 with no rows.
        QTest::newRow("another's answer rated") << QByteArray("PATCH") << "/rest/v1/chat_messages?id=eq.ALICE_MESSAGE"
                                                << QByteArray(R"({"feedback":-1})") << 200 << 0;
        // The one change that goes through. It shows that the refusals above come from the rules
        // and not from a request that could never work.
        QTest::newRow("own answer rated") << QByteArray("PATCH") << "/rest/v1/chat_messages?id=eq.BOB_MESSAGE"
                                          << QByteArray(R"({"feedback":-1,"feedback_reason":"wrong"})") << 200 << 1;
    }

    void refusedRequests()
    {
        QFETCH(QByteArray, method);
        QFETCH(QString, path);
        QFETCH(QByteArray, body);
        QFETCH(int, status);
        QFETCH(int, rowsAnswered);
        // Asks for the affected rows in the reply, so that a PATCH or DELETE can be judged by how
        // many rows it reached.
        const Headers headers{{"Prefer", "return=representation"}};

        // WHEN Bob sends the request
        const auto reply = m_backend.request(method, named(path), named(body).toUtf8(), token(m_bob), headers);

        // THEN it is refused, or reaches only his own rows, and Alice's rows are as they were
        QCOMPARE(reply.status, status);
        // 42501 is the PostgreSQL code for insufficient privilege. It tells a refusal by the
        // access rules from another kind of 403.
        if (rowsAnswered < 0)
            QCOMPARE(reply.object().value("code").toString(), QString("42501"));
        else
            QCOMPARE(reply.array().size(), rowsAnswered);
        // Compared for refused and accepted requests alike, because an empty answer alone does not
        // prove that nothing was changed.
        QCOMPARE(aliceRows(), m_aliceBefore);
    }

    void aLinkedNoteReadsAsNullToAnyoneButItsOwner()
    {
        // GIVEN Bob's conversation linked (by the server) to his note and to Alice's
        const QString bobSession = m_ids.value("BOB_SESSION");
        // Bob could not make the second link himself, as the "another's note linked" row shows, so
        // the service key inserts both. The row names Bob as user_id because the request does not
        // carry his token.
        for (const QString &note : {m_ids.value("BOB_NOTE"), m_ids.value("ALICE_NOTE")}) {
            QCOMPARE(m_backend
                         .requestJson("POST", "/rest/v1/chat_session_notes",
                                      QJsonObject{{"session_id", bobSession}, {"note_id", note}, {"user_id", BackendFixture::userIdOf(m_bob)}},
                                      m_backend.serviceKey())
                         .status,
                     201);
        }

        // WHEN Bob reads it with the titles of its notes
        const auto reply = m_backend.request("GET", "/rest/v1/chat_sessions?select=id,chat_session_notes(notes(title))&id=eq." + bobSession, {},
                                             token(m_bob));

        // THEN his note has its title and Alice's is null
        QCOMPARE(reply.status, 200);
        const QJsonArray links = reply.array().at(0).toObject().value("chat_session_notes").toArray();
        // The link to Alice's note is still listed; only the note inside it is hidden.
        QCOMPARE(links.size(), 2);
        QStringList titles;
        for (const QJsonValue &link : links) {
            const QJsonValue note = link.toObject().value("notes");
            // Only a JSON null becomes "null". A link without the notes key would give an
            // undefined value, end up as an empty title and fail the comparison.
            titles << (note.isNull() ? QString("null") : note.toObject().value("title").toString());
        }
        // The request asks for no order of the links, so the titles are sorted first; "B" comes
        // before "n".
        titles.sort();
        QCOMPARE(titles, (QStringList{"Bob's", "null"}));
    }

    void deletingAConversationTakesItsMessagesAndLinks()
    {
        const QString session = m_ids.value("ALICE_SESSION");
        const auto reply = m_backend.request("DELETE", "/rest/v1/chat_sessions?id=eq." + session, {}, token(m_alice));
        // Without the Prefer header the deleted row is not sent back, so the status is 204 rather
        // than 200.
        QCOMPARE(reply.status, 204);
        // init() stored one message and one link for this conversation, so both counts drop from 1
        // to 0.
        QCOMPARE(storedCount("chat_messages", "session_id", session), 0);
        QCOMPARE(storedCount("chat_session_notes", "session_id", session), 0);
        // Bob's conversation is untouched.
        QCOMPARE(storedCount("chat_messages", "session_id", m_ids.value("BOB_SESSION")), 1);
    }

private:
    static QString token(const QJsonObject &session) { return session.value("access_token").toString(); }

    // Puts the real ids in place of the placeholders, so "id=eq.BOB_MESSAGE" ends in the id of
    // Bob's message. Replacement is plain text search, so no key may be contained in another: a
    // BOB_NOTE next to a BOB_NOTE_2 would break the longer one.
    QString named(QString text) const
    {
        for (auto it = m_ids.constBegin(); it != m_ids.constEnd(); ++it)
            text.replace(it.key(), it.value());
        return text;
    }

    // Inserts a row as the session's user and returns its id. A failed insert leaves a warning
    // with the server's answer and gives an empty id, so look for that warning when a later check
    // fails oddly.
    QString created(const QJsonObject &session, const QString &table, const QJsonObject &row)
    {
        const auto reply = m_backend.requestJson("POST", "/rest/v1/" + table, row, token(session), {{"Prefer", "return=representation"}});
        if (reply.status != 201)
            qWarning("could not create a row of %s: %d %s", qPrintable(table), reply.status, reply.body.constData());
        return reply.array().at(0).toObject().value("id").toString();
    }

    // A message as the assistant's functions store it (with the service key: no client may insert one).
    QString storedMessage(const QJsonObject &session, const QString &sessionId, const QString &role, const QString &content)
    {
        // The user_id comes from the session, because the service key does not say whose message
        // it is. aliceRows() selects by that column, so Alice's stored answer is part of her
        // snapshot.
        const QJsonObject row{{"session_id", sessionId}, {"role", role}, {"content", content}, {"user_id", BackendFixture::userIdOf(session)}};
        const auto reply = m_backend.requestJson("POST", "/rest/v1/chat_messages", row, m_backend.serviceKey(), {{"Prefer", "return=representation"}});
        return reply.array().at(0).toObject().value("id").toString();
    }

    // Counts with the service key, so rows that a user could not see are counted as well. The
    // three values go into a single arg() call, which keeps a "%2" inside one of them from being
    // replaced in turn.
    int storedCount(const QString &table, const QString &column, const QString &value)
    {
        return int(m_backend.request("GET", QString("/rest/v1/%1?select=id&%2=eq.%3").arg(table, column, value), {}, m_backend.serviceKey())
                       .array()
                       .size());
    }

    // Alice's rows of the chat tables as stored.
    QByteArray aliceRows()
    {
        // The raw bodies of the three tables are joined and compared as bytes. That works only
        // because order=id fixes the row order, and select=* makes a change in any column show.
        QByteArray rows;
        const QString alice = BackendFixture::userIdOf(m_alice);
        for (const char *table : {"chat_sessions", "chat_session_notes", "chat_messages"})
            rows += m_backend.request("GET", QString("/rest/v1/%1?select=*&order=id&user_id=eq.%2").arg(table, alice), {}, m_backend.serviceKey()).body;
        return rows;
    }

    BackendFixture m_backend;
    QJsonObject m_alice;
    QJsonObject m_bob;
    // Placeholder name to row id, filled again by init() for each test.
    QMap<QString, QString> m_ids;
    QByteArray m_aliceBefore;
};

QTEST_GUILESS_MAIN(TestBackendChatTables)
#include "tst_backend_chat_tables.moc"
