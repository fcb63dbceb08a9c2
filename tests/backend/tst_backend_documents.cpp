/*
 * Checks the generate-document function by asking for drafts of a fixed note and comparing the
 * text exactly, then reading the stored conversation with the service key. Every test starts from
 * a reset backend with Alice and Bob signed in, and creates its own note first, because a draft is
 * requested by note id. A streamed reply carries the draft as its body and the conversation's id
 * in the x-session-id header. Sending that id back asks for a rewrite of the same conversation,
 * which the later tests use for replacing a draft and for refusing another user.
 */
#include "backend_fixture.h"

#include <QJsonArray>
#include <QTest>

using corvella::test::BackendFixture;

namespace {

// Three sentences are instructions and the second is a plain statement, so a task list must skip
// it. With four in all, a draft that stops after three visibly leaves out the caterer.
const QString kMeeting = QStringLiteral("Book the venue for Friday. The press likes us. Send the invitations. Call the caterer.");

} // namespace

// "generate-document": a draft from the caller's own note only, streamed into a new document conversation of
// the note with its instruction, by fixed rules per kind and language; written again in place, without the
// questions asked under it.
class TestBackendDocuments : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(m_backend.start()); }

    void init()
    {
        QVERIFY(m_backend.reset());
        m_alice = m_backend.signInSession("draft-alice@example.com");
        m_bob = m_backend.signInSession("draft-bob@example.com");
        // An empty token is how the anonymous caller is expressed further down, so a failed
        // sign-in must stop here or it would act as that caller.
        QVERIFY(!token(m_alice).isEmpty() && !token(m_bob).isEmpty());
    }

    void draftsFollowTheirKind_data()
    {
        QTest::addColumn<QJsonObject>("request");
        QTest::addColumn<QString>("expected");
        // The label becomes the heading, and each task loses its full stop. ORIGINAL adds no
        // language mark, whereas ja in the last row puts [ja] before the whole draft, heading
        // included.
        QTest::newRow("a task list holds the note's imperative sentences")
            << QJsonObject{{"actionKey", "generate-tasks"}, {"actionLabel", "Task list"}, {"language", "ORIGINAL"}}
            << "# Task list\n\n- [ ] Book the venue for Friday\n- [ ] Send the invitations\n- [ ] Call the caterer\n";
        QTest::newRow("a message greets and closes")
            << QJsonObject{{"actionKey", "follow-up-email"}, {"actionLabel", "Follow-up"}, {"language", "ORIGINAL"}}
            << "# Follow-up\n\nHi,\n\nBook the venue for Friday. The press likes us. Send the invitations.\n\nBest regards\n";
        QTest::newRow("anything else is the first sentences, marked with its language")
            << QJsonObject{{"actionKey", "summary"}, {"actionLabel", "Summary"}, {"language", "ja"}}
            << "[ja] # Summary\n\nBook the venue for Friday. The press likes us. Send the invitations.\n";
    }

    void draftsFollowTheirKind()
    {
        QFETCH(QJsonObject, request);
        QFETCH(QString, expected);
        const QString note = created(m_alice, kMeeting);
        // The row cannot hold the note's id, because its data is built before init() signs Alice
        // in and the note is created.
        request.insert("noteId", note);
        request.insert("stream", true);
        const auto reply = m_backend.requestJson("POST", "/functions/v1/generate-document", request, token(m_alice));
        QCOMPARE(reply.status, 200);
        QCOMPARE(QString::fromUtf8(reply.body), expected);
        // The body is nothing but the draft, so the header is the only place in a streamed reply
        // where the test can learn the conversation's id.
        const QString sessionId = QString::fromUtf8(reply.header("x-session-id"));
        QVERIFY(!sessionId.isEmpty());
        // The conversation is the note's draft: its row, its link, the instruction and the draft.
        const QJsonArray sessions = rows("chat_sessions?select=*,chat_session_notes(note_id)&id=eq." + sessionId);
        QCOMPARE(sessions.size(), 1);
        const QJsonObject session = sessions.at(0).toObject();
        QCOMPARE(session.value("kind").toString(), QStringLiteral("document"));
        QCOMPARE(session.value("title").toString(), request.value("actionLabel").toString());
        QCOMPARE(session.value("action_key").toString(), request.value("actionKey").toString());
        QCOMPARE(session.value("chat_session_notes").toArray().at(0).toObject().value("note_id").toString(), note);
        const QJsonArray messages = rows("chat_messages?select=role,content&session_id=eq." + sessionId + "&order=created_at");
        QCOMPARE(messages.size(), 2);
        // These requests have no actionPrompt, so the instruction is made from the label, for
        // example "Write Task list". The next test sends a prompt and finds that text stored
        // instead.
        QCOMPARE(messages.at(0).toObject().value("content").toString(), "Write " + request.value("actionLabel").toString());
        QCOMPARE(messages.at(1).toObject().value("content").toString(), expected);
    }

    void aRewriteReplacesTheDraftAndDropsTheQuestions()
    {
        // GIVEN a draft with its instruction, and a question and answer under it
        const QString note = created(m_alice, kMeeting);
        const QJsonObject request{{"noteId", note}, {"actionKey", "generate-tasks"}, {"actionLabel", "Tasks"},
                                  {"actionPrompt", "List the tasks"}, {"language", "ORIGINAL"}, {"stream", true}};
        const QString sessionId = QString::fromUtf8(
            m_backend.requestJson("POST", "/functions/v1/generate-document", request, token(m_alice)).header("x-session-id"));
        QCOMPARE(m_backend.requestJson("POST", "/functions/v1/chat-messages",
                                       QJsonObject{{"sessionId", sessionId}, {"message", "Who calls the caterer?"},
                                                   {"capabilities", QJsonArray{"todo_confirm"}}},
                                       token(m_alice)).status, 200);
        // The instruction and the draft make two, and the question with its answer makes four.
        // This confirms there is something to drop before the rewrite.
        QCOMPARE(rows("chat_messages?session_id=eq." + sessionId).size(), 4);

        // WHEN it is written again in Japanese
        QJsonObject rewrite = request;
        rewrite.remove("stream");
        // Giving the session id is what makes this a rewrite. As stream was removed, the reply is
        // a JSON object that names the session, so the id is read from the body and not from the
        // header.
        rewrite.insert("sessionId", sessionId);
        rewrite.insert("language", "ja");
        const auto reply = m_backend.requestJson("POST", "/functions/v1/generate-document", rewrite, token(m_alice));

        // THEN the draft is replaced in place and the question goes
        QCOMPARE(reply.status, 200);
        QCOMPARE(reply.object().value("sessionId").toString(), sessionId);
        const QJsonArray messages = rows("chat_messages?select=role,content&session_id=eq." + sessionId + "&order=created_at");
        // Down from four to two: the question and its answer are gone, and the draft was replaced
        // rather than added after the old one.
        QCOMPARE(messages.size(), 2);
        QCOMPARE(messages.at(0).toObject().value("content").toString(), QStringLiteral("List the tasks"));
        QVERIFY(messages.at(1).toObject().value("content").toString().startsWith("[ja] # Tasks"));
    }

    void refusesOthersAndTheAnonymousKey_data()
    {
        QTest::addColumn<QString>("caller");
        QTest::addColumn<bool>("othersSession");
        QTest::addColumn<int>("status");
        QTest::newRow("the anonymous key") << "anon" << false << 401;
        QTest::newRow("another's note") << "bob" << false << 404;
        QTest::newRow("a rewrite of another's draft") << "bob" << true << 404;
    }

    void refusesOthersAndTheAnonymousKey()
    {
        QFETCH(QString, caller);
        QFETCH(bool, othersSession);
        QFETCH(int, status);
        // Alice's note and draft are made first in every row, so there is something of hers to ask
        // for and to leave untouched.
        const QString note = created(m_alice, kMeeting);
        QJsonObject request{{"noteId", note}, {"actionLabel", "Tasks"}, {"language", "ORIGINAL"}, {"stream", true}};
        const QString aliceDraft = QString::fromUtf8(
            m_backend.requestJson("POST", "/functions/v1/generate-document", request, token(m_alice)).header("x-session-id"));
        if (othersSession) {
            request.remove("stream");
            // Bob sends a note of his own here, so the note cannot be the cause of the refusal.
            // What remains is the session, which is Alice's.
            request.insert("noteId", created(m_bob, kMeeting));
            request.insert("sessionId", aliceDraft);
        }
        const QString as = caller == QLatin1String("anon") ? QString() : token(m_bob);
        QCOMPARE(m_backend.requestJson("POST", "/functions/v1/generate-document", request, as).status, status);
        // Alice's draft is the one session since the reset, so a refused call that still opened a
        // conversation would make two. The next check does the same for messages added to her
        // draft.
        QCOMPARE(rows("chat_sessions").size(), 1);
        QCOMPARE(rows("chat_messages?session_id=eq." + aliceDraft).size(), 2);
    }

private:
    static QString token(const QJsonObject &session) { return session.value("access_token").toString(); }

    // Creates a note as the given user and returns its id, or an empty string if no row comes
    // back. The title is the same for every note; the drafts take their heading from the action
    // label instead.
    QString created(const QJsonObject &session, const QString &text)
    {
        const auto reply = m_backend.requestJson("POST", "/rest/v1/notes", QJsonObject{{"title", "Meeting"}, {"original_text", text}},
                                                 token(session), {{"Prefer", "return=representation"}});
        return reply.json().array().at(0).toObject().value("id").toString();
    }

    // Reads with the service key, so the counts cover the rows of all users and would also show
    // anything stored for Bob.
    QJsonArray rows(const QString &query)
    {
        return m_backend.request("GET", "/rest/v1/" + query, {}, m_backend.serviceKey()).json().array();
    }

    BackendFixture m_backend;
    QJsonObject m_alice;
    QJsonObject m_bob;
};

QTEST_GUILESS_MAIN(TestBackendDocuments)
#include "tst_backend_documents.moc"
