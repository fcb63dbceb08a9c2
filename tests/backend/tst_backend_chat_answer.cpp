/*
 * Asks questions through the chat-messages function and checks both the streamed reply and the
 * rows it leaves behind. Each test starts from a reset backend with two newly signed-in users,
 * makes its notes and conversation over the REST tables, then posts a question with a user's
 * token. The reply body is the answer text followed by a marker and a JSON trailer, and the stored
 * messages are read back with the token of the conversation's owner.
 */
#include "backend_fixture.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>

using corvella::test::BackendFixture;

// "chat-messages": an answer from the caller's own notes of the conversation's scope, stored with the question
// before it streams, its trailer, and what it answers for a conversation that is not the caller's or has no note.
class TestBackendChatAnswer : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(m_backend.start()); }

    // Runs before each test, so a test can expect exact row counts. The users sign in after the
    // reset, and both tokens are checked here because every later request depends on them.
    void init()
    {
        QVERIFY(m_backend.reset());
        m_alice = m_backend.signInSession("answer-alice@example.com");
        m_bob = m_backend.signInSession("answer-bob@example.com");
        QVERIFY(!token(m_alice).isEmpty() && !token(m_bob).isEmpty());
    }

    void answersFromTheNotesAndStoresTheExchange()
    {
        // GIVEN a note with a to-do and a date, another note, and a conversation linked to the first only
        const QString budget = created(m_alice, "notes", {{"title", "Board prep"},
                                                          {"original_text", "Send the budget to the board by 2025-05-02. The room is booked."}});
        // This note also mentions the budget but is never linked, so its sentence would turn up in
        // the answer if the "selected" scope were not kept.
        created(m_alice, "notes", {{"title", "Other"}, {"original_text", "The budget of the garden club is small."}});
        const QString session = created(m_alice, "chat_sessions", {{"title", "Budget"}, {"scope", "selected"}});
        created(m_alice, "chat_session_notes", {{"session_id", session}, {"note_id", budget}});

        // WHEN a question about the budget is asked
        const auto reply = ask(m_alice, session, "When should I send the budget?");

        // THEN the answer quotes the linked note's sentence under its title, and the trailer proposes the to-do
        QCOMPARE(reply.status, 200);
        const QString body = QString::fromUtf8(reply.body);
        // The position is counted in the decoded QString, so the cuts below are in characters, not
        // in bytes of the body.
        const qsizetype marker = body.indexOf("##SOURCES_JSON##");
        // Rules out a missing marker (-1) as well as an empty answer (0).
        QVERIFY(marker > 0);
        const QString answer = body.left(marker);
        // Just the matching sentence is quoted: "The room is booked." belongs to the same note and
        // stays out.
        QCOMPARE(answer, QStringLiteral("**Board prep**\n\n- Send the budget to the board by 2025-05-02."));
        // The marker is 16 characters long, so the JSON starts at marker + 16.
        const QJsonObject trailer = QJsonDocument::fromJson(body.mid(marker + 16).toUtf8()).object();
        // The to-do is the quoted sentence without its full stop, with the date in it repeated as
        // dueDate. The parentheses around the expected array keep its commas from splitting the
        // macro's arguments.
        QCOMPARE(trailer.value("proposedTodos").toArray(),
                 (QJsonArray{QJsonObject{{"text", "Send the budget to the board by 2025-05-02"}, {"dueDate", "2025-05-02"}}}));
        QCOMPARE(trailer.value("noteSources").toArray(), (QJsonArray{QJsonObject{{"noteId", budget}, {"title", "Board prep"}}}));
        QCOMPARE(trailer.value("followUps").toArray().size(), 2);

        // AND the question and the answer are stored, and the conversation counts them
        const QJsonArray messages = rows(m_alice, "chat_messages?select=role,content,note_sources&order=created_at");
        // Ordering by created_at puts the question at index 0 and the answer at index 1.
        QCOMPARE(messages.size(), 2);
        QCOMPARE(messages.at(0).toObject().value("content").toString(), QStringLiteral("When should I send the budget?"));
        // The stored text is the part before the marker; the trailer is not kept in content.
        QCOMPARE(messages.at(1).toObject().value("content").toString(), answer);
        QCOMPARE(messages.at(1).toObject().value("note_sources").toArray().size(), 1);
        const QJsonObject stored = rows(m_alice, "chat_sessions?select=message_count,last_message_at").at(0).toObject();
        QCOMPARE(stored.value("message_count").toInt(), 2);
    }

    void nothingMatchingAndBurmeseOnly()
    {
        // One note is in scope but shares no subject with the question, which gives a different
        // text from a conversation with no notes at all.
        created(m_alice, "notes", {{"title", "Garden"}, {"original_text", "Water the roses."}});
        const QString session = created(m_alice, "chat_sessions", {{"scope", "all"}});
        const auto plain = ask(m_alice, session, "Where is the invoice?");
        QVERIFY(plain.body.startsWith("Nothing in your notes matches this question.##SOURCES_JSON##"));
        QVERIFY(plain.body.contains(R"("noteSources":[])"));
        const auto burmese = ask(m_alice, session, "roses", true);
        // Decoded first, so that the Burmese prefix is compared as text with a QStringLiteral.
        QVERIFY(QString::fromUtf8(burmese.body).startsWith(QStringLiteral("သင့်မှတ်စုများထဲမှ")));
    }

    void aConversationWithoutNotesStoresTheFailureText()
    {
        // The scope is "selected" and nothing is linked, so the conversation has no note to answer
        // from.
        const QString session = created(m_alice, "chat_sessions", {{"scope", "selected"}});
        const auto reply = ask(m_alice, session, "Anything?");
        QVERIFY(reply.body.startsWith("I was unable to generate a response. Please try again."));
        const QJsonArray messages = rows(m_alice, "chat_messages?select=content&order=created_at");
        // The question is kept even so, with the failure text stored as its answer.
        QCOMPARE(messages.size(), 2);
        QCOMPARE(messages.at(1).toObject().value("content").toString(),
                 QStringLiteral("I was unable to generate a response. Please try again."));
    }

    void anotherUsersConversationIsNotFound()
    {
        created(m_bob, "notes", {{"title", "Secret"}, {"original_text", "The budget is secret."}});
        const QString bobs = created(m_bob, "chat_sessions", {{"scope", "all"}});
        // Bob's real conversation and an id that is no UUID get the same 404, so the status does
        // not tell Alice that his exists.
        QCOMPARE(ask(m_alice, bobs, "budget").status, 404);
        QCOMPARE(ask(m_alice, "not-a-uuid", "budget").status, 404);
        // Read with Bob's token, since it is his conversation that must have gained no message.
        QCOMPARE(rows(m_bob, "chat_messages?select=id").size(), 0);
    }

private:
    static QString token(const QJsonObject &session) { return session.value("access_token").toString(); }

    // Inserts a row as the session's user and returns its id. The Prefer header makes the server
    // send the stored row back; without a row in the reply the id is an empty string.
    QString created(const QJsonObject &session, const QString &table, const QJsonObject &row)
    {
        const auto reply = m_backend.requestJson("POST", "/rest/v1/" + table, row, token(session), {{"Prefer", "return=representation"}});
        return reply.json().array().at(0).toObject().value("id").toString();
    }

    QJsonArray rows(const QJsonObject &session, const QString &query)
    {
        return m_backend.request("GET", "/rest/v1/" + query, {}, token(session)).json().array();
    }

    // Posts the question as the session's user. burmeseOnly is sent only when it is true, so the
    // other calls also cover a request without that key.
    BackendFixture::Reply ask(const QJsonObject &session, const QString &sessionId, const QString &message, bool burmese = false)
    {
        QJsonObject body{{"sessionId", sessionId}, {"message", message}, {"capabilities", QJsonArray{"todo_confirm"}}};
        if (burmese)
            body.insert("burmeseOnly", true);
        return m_backend.requestJson("POST", "/functions/v1/chat-messages", body, token(session));
    }

    BackendFixture m_backend;
    QJsonObject m_alice;
    QJsonObject m_bob;
};

QTEST_GUILESS_MAIN(TestBackendChatAnswer)
#include "tst_backend_chat_answer.moc"
