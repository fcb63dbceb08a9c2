/*
 * Sends requests to a test backend as Ada, as Bo, signed out and with the service key, and checks
 * the status codes, the returned rows and what was stored. The backend is started once, and init()
 * then resets it before each test and each data row, signs both members in and builds the same few
 * threads and replies, keeping tokens and ids by name. The table of permission rules writes its
 * requests with placeholders such as {boThread}, which are filled in from those ids just before
 * sending. The other tests act as a member through small helpers and then read the stored state
 * with the service key, whose view is not narrowed to one member's rows.
 */
#include "backend_fixture.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>
#include <QUuid>

using corvella::test::BackendFixture;

namespace {

// Builds the one body shape the table below sees accepted: an array holding a single paragraph
// block with the keys type and text. Extra keys, other block types or a second block are refused
// with 403.
QJsonArray paragraph(const QString &text) { return QJsonArray{QJsonObject{{"type", "paragraph"}, {"text", text}}}; }

// Turns a value into the raw bytes that request() sends. A QJsonDocument holds an array or an
// object at its top, so the value's kind is tested first; any other kind would come out as {}
// because toObject() then gives an empty object.
QByteArray compact(const QJsonValue &value)
{
    return value.isArray() ? QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact)
                           : QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact);
}

} // namespace

// The stand-in's community tables: what members may read, post, vote on, report and delete, and what the
// server keeps in step by itself.
class TestBackendCommunity : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(m_backend.start()); }

    // Qt Test calls this before every test function and before every row of a data-driven one, so
    // no test sees rows left by another. A failed check here fails the test without running its
    // body.
    void init()
    {
        // The reset comes first because the sign-ins and inserts below must land in the fresh
        // state; ids and tokens are fetched anew each time for the same reason.
        QVERIFY(m_backend.reset());
        const QJsonObject ada = m_backend.signInSession(QStringLiteral("ada@example.com"));
        const QJsonObject bo = m_backend.signInSession(QStringLiteral("bo@example.com"));
        m_ada = BackendFixture::userIdOf(ada);
        m_bo = BackendFixture::userIdOf(bo);
        // The table names its caller by these keys. "anon" maps to an empty token, which the
        // signed-out rows expect to be answered with 401.
        m_tokens = {{QStringLiteral("ada"), ada.value(QStringLiteral("access_token")).toString()},
                    {QStringLiteral("bo"), bo.value(QStringLiteral("access_token")).toString()},
                    {QStringLiteral("anon"), QString()},
                    {QStringLiteral("service"), m_backend.serviceKey()}};
        // GIVEN Ada's question with Bo's reply, Bo's discussion, and a thread the staff locked
        m_ids.clear();
        // The key is the text between braces in the table's paths and bodies, so renaming one here
        // means renaming its placeholder there too.
        m_ids.insert(QStringLiteral("ada"), m_ada);
        m_ids.insert(QStringLiteral("bo"), m_bo);
        m_ids.insert(QStringLiteral("adaQuestion"), newThread(QStringLiteral("ada"), QStringLiteral("question")));
        m_ids.insert(QStringLiteral("boThread"), newThread(QStringLiteral("bo"), QStringLiteral("discussion")));
        // Replies need the id of their thread, so both threads are created before them. Each
        // member ends up with a reply under the other's thread, which lets the tests tell a
        // thread's author from a reply's writer.
        m_ids.insert(QStringLiteral("boReply"), newReply(QStringLiteral("bo"), m_ids.value(QStringLiteral("adaQuestion"))));
        m_ids.insert(QStringLiteral("adaReplyOnBo"), newReply(QStringLiteral("ada"), m_ids.value(QStringLiteral("boThread"))));
        // This goes in with the service key because a member could not create it: the news type is
        // refused with 403, and a member's locked value is ignored. The author is given explicitly
        // as Bo.
        const auto locked = m_backend.requestJson(
            "POST", QStringLiteral("/rest/v1/community_threads?select=id"),
            QJsonObject{{"author_id", m_bo}, {"type", "news"}, {"title", "Closed"}, {"status", "open"}, {"locked", true}},
            m_backend.serviceKey(), {{"Prefer", "return=representation"}});
        QCOMPARE(locked.status, 201);
        m_ids.insert(QStringLiteral("locked"), locked.array().first()[QStringLiteral("id")].toString());
        // A fresh random id that no row has, for the rows about replying to, voting on, reporting
        // or marking nothing. WithoutBraces keeps it in the same plain form as the other ids
        // inside a JSON string.
        m_ids.insert(QStringLiteral("missing"), QUuid::createUuid().toString(QUuid::WithoutBraces));
        // The helpers return an empty id when an insert gives no row. Stopping here keeps a broken
        // setup from looking like a refusal in the rows that expect 403.
        QVERIFY(!m_ids.value(QStringLiteral("adaQuestion")).isEmpty());
        QVERIFY(!m_ids.value(QStringLiteral("boReply")).isEmpty());
    }

    // Qt Test runs this once, before init() has run for its rows, so the ids do not exist yet.
    // That is why paths and bodies carry placeholders instead of real values.
    void rulesOfWhoMayDoWhat_data()
    {
        QTest::addColumn<QString>("who");
        // A plain string literal streamed into a row is stored as a QString. This column holds a
        // QByteArray, so each row has to wrap its method explicitly.
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("body");
        QTest::addColumn<int>("status");

        const QString threads = QStringLiteral("/rest/v1/community_threads");
        const QString replies = QStringLiteral("/rest/v1/community_replies");
        const QString votes = QStringLiteral("/rest/v1/community_votes");
        const QString reports = QStringLiteral("/rest/v1/community_reports");
        // Builds a thread body that is valid apart from what a row wants to vary. The extra text
        // lands just before the closing brace, so it must begin with a comma, as in
        // ,"status":"open"; left out, it adds nothing.
        auto thread = [](const QString &type, const QString &extra = {}) {
            return QStringLiteral(R"({"type":"%1","title":"T","body":[{"type":"paragraph","text":"Hi"}]%2})").arg(type, extra);
        };
        // addRow() formats its name like printf, giving "a question thread" and so on, while
        // newRow() takes the name as it stands.
        for (const char *type : {"discussion", "question", "request", "showcase"})
            QTest::addRow("a %s thread", type) << "ada" << QByteArray("POST") << threads << thread(QLatin1String(type)) << 201;
        QTest::newRow("a news thread") << "ada" << QByteArray("POST") << threads << thread(QStringLiteral("news")) << 403;
        QTest::newRow("a type of no category") << "ada" << QByteArray("POST") << threads << thread(QStringLiteral("tips")) << 403;
        QTest::newRow("someone else as author") << "ada" << QByteArray("POST") << threads
                                                << thread(QStringLiteral("discussion"), QStringLiteral(R"(,"author_id":"{bo}")")) << 403;
        // A status is refused outright rather than ignored, unlike pinned or vote_count further
        // down. For a request, planned and open give 403 and under_review gives 201, the same
        // value the server fills in when none is sent.
        QTest::newRow("a request that is planned") << "ada" << QByteArray("POST") << threads
                                                   << thread(QStringLiteral("request"), QStringLiteral(R"(,"status":"planned")")) << 403;
        QTest::newRow("a request that is open") << "ada" << QByteArray("POST") << threads
                                                << thread(QStringLiteral("request"), QStringLiteral(R"(,"status":"open")")) << 403;
        QTest::newRow("a request under review") << "ada" << QByteArray("POST") << threads
                                                << thread(QStringLiteral("request"), QStringLiteral(R"(,"status":"under_review")")) << 201;
        // Here text is a list of spans instead of a string. In the raw literal the \/ stays as two
        // characters, and the JSON parser reads it as a plain slash.
        QTest::newRow("a body with a link span")
            << "ada" << QByteArray("POST") << threads
            << QStringLiteral(R"({"type":"discussion","title":"T","body":[{"type":"paragraph","text":[{"text":"x","href":"file:\/\/\/etc"}]}]})") << 403;
        // The type and text are fine here, so it is the additional href key alone that causes the
        // refusal.
        QTest::newRow("a paragraph with more keys")
            << "ada" << QByteArray("POST") << threads
            << QStringLiteral(R"({"type":"discussion","title":"T","body":[{"type":"paragraph","text":"x","href":"https:\/\/a.example"}]})") << 403;
        QTest::newRow("a picture block")
            << "ada" << QByteArray("POST") << threads
            << QStringLiteral(R"({"type":"discussion","title":"T","body":[{"type":"image","url":"https:\/\/a.example\/p.png"}]})") << 403;
        QTest::newRow("two paragraphs")
            << "ada" << QByteArray("POST") << threads
            << QStringLiteral(R"({"type":"discussion","title":"T","body":[{"type":"paragraph","text":"a"},{"type":"paragraph","text":"b"}]})") << 403;
        // Inside the raw literal \n is a backslash and an n, which the JSON parser turns into a
        // line break. The text is therefore two spaces and a newline: not empty, but nothing
        // except white space.
        QTest::newRow("a blank body") << "ada" << QByteArray("POST") << threads
                                      << QStringLiteral(R"({"type":"discussion","title":"T","body":[{"type":"paragraph","text":"  \n"}]})") << 403;
        // Texts that are too long give 400, whereas a body of the wrong shape gives 403. The two
        // codes separate a broken length limit from a broken permission rule, so they should not
        // be merged.
        QTest::newRow("a title of 161") << "ada" << QByteArray("POST") << threads
                                        << QStringLiteral(R"({"type":"discussion","title":"%1","body":[{"type":"paragraph","text":"a"}]})")
                                               .arg(QString(161, QLatin1Char('t')))
                                        << 400;
        QTest::newRow("details of 20001") << "ada" << QByteArray("POST") << threads
                                          << QStringLiteral(R"({"type":"discussion","title":"T","body":[{"type":"paragraph","text":"%1"}]})")
                                                 .arg(QString(20001, QLatin1Char('d')))
                                          << 400;
        QTest::newRow("signed out") << "anon" << QByteArray("POST") << threads << thread(QStringLiteral("discussion")) << 401;
        QTest::newRow("reading signed out") << "anon" << QByteArray("GET") << threads + QStringLiteral("?select=id") << QString() << 401;
        // Even the author gets 403 for a change, so ownership does not help here. The only write
        // to an existing thread that the tests see succeed for its author is the delete.
        QTest::newRow("changing one's own thread") << "ada" << QByteArray("PATCH") << threads + QStringLiteral("?id=eq.{adaQuestion}")
                                                   << QStringLiteral(R"({"title":"New"})") << 403;
        // UPSERT is not an HTTP method but a marker that the test body turns into a POST with a
        // merge header. The same body sent as a plain POST gives 201 in the first rows, so the
        // header makes the difference.
        QTest::newRow("an upsert of a thread") << "ada" << QByteArray("UPSERT") << threads << thread(QStringLiteral("discussion")) << 403;

        // Both placeholders are filled by one arg() call. The thread id passed in is itself a
        // placeholder such as {boThread}, resolved later by filled().
        const QString reply = QStringLiteral(R"({"thread_id":"%1","body":[{"type":"paragraph","text":"%2"}]})");
        QTest::newRow("a reply") << "ada" << QByteArray("POST") << replies << reply.arg(QStringLiteral("{boThread}"), QStringLiteral("Yes")) << 201;
        QTest::newRow("a reply to a locked thread") << "ada" << QByteArray("POST") << replies
                                                    << reply.arg(QStringLiteral("{locked}"), QStringLiteral("Yes")) << 403;
        QTest::newRow("a reply to no thread") << "ada" << QByteArray("POST") << replies
                                              << reply.arg(QStringLiteral("{missing}"), QStringLiteral("Yes")) << 403;
        // This row and the next sit on either side of the limit: 4000 characters are accepted with
        // 201 and 4001 are refused with 400.
        QTest::newRow("a reply of 4001") << "ada" << QByteArray("POST") << replies
                                         << reply.arg(QStringLiteral("{boThread}"), QString(4001, QLatin1Char('r'))) << 400;
        QTest::newRow("a reply of 4000") << "ada" << QByteArray("POST") << replies
                                         << reply.arg(QStringLiteral("{boThread}"), QString(4000, QLatin1Char('r'))) << 201;
        // Bo wrote this reply and still may not set is_answer directly. The mark is made through
        // the community_mark_answer call below, by the one who asked.
        QTest::newRow("a reply marked as the answer by its writer")
            << "bo" << QByteArray("PATCH") << replies + QStringLiteral("?id=eq.{boReply}") << QStringLiteral(R"({"is_answer":true})") << 403;

        const QString vote = QStringLiteral(R"({"target_type":"%1","target_id":"%2"})");
        QTest::newRow("a vote on a thread") << "ada" << QByteArray("POST") << votes << vote.arg(QStringLiteral("thread"), QStringLiteral("{boThread}")) << 201;
        QTest::newRow("a vote on a reply") << "ada" << QByteArray("POST") << votes << vote.arg(QStringLiteral("reply"), QStringLiteral("{boReply}")) << 201;
        QTest::newRow("a vote on nothing") << "ada" << QByteArray("POST") << votes << vote.arg(QStringLiteral("thread"), QStringLiteral("{missing}")) << 403;
        // The id exists, but it belongs to a thread while the type says reply. The two must agree,
        // so this is refused just like a vote on nothing.
        QTest::newRow("a vote of the wrong type") << "ada" << QByteArray("POST") << votes
                                                  << vote.arg(QStringLiteral("reply"), QStringLiteral("{boThread}")) << 403;
        QTest::newRow("a vote for someone else") << "ada" << QByteArray("POST") << votes
                                                 << QStringLiteral(R"({"user_id":"{bo}","target_type":"thread","target_id":"{boThread}"})") << 403;

        // The third placeholder has no quotes around it, so a row can pass JSON null. A row with a
        // real reason must bring its own quotes, as "\"Spam\"" does.
        const QString report = QStringLiteral(R"({"target_type":"%1","target_id":"%2","reason":%3})");
        QTest::newRow("a report") << "ada" << QByteArray("POST") << reports
                                  << report.arg(QStringLiteral("reply"), QStringLiteral("{boReply}"), QStringLiteral("\"Spam\"")) << 201;
        QTest::newRow("a report without a reason") << "ada" << QByteArray("POST") << reports
                                                   << report.arg(QStringLiteral("thread"), QStringLiteral("{boThread}"), QStringLiteral("null")) << 201;
        QTest::newRow("a report of nothing") << "ada" << QByteArray("POST") << reports
                                             << report.arg(QStringLiteral("thread"), QStringLiteral("{missing}"), QStringLiteral("null")) << 403;
        QTest::newRow("a reason of 501") << "ada" << QByteArray("POST") << reports
                                         << report.arg(QStringLiteral("thread"), QStringLiteral("{boThread}"),
                                                       QStringLiteral("\"%1\"").arg(QString(501, QLatin1Char('w'))))
                                         << 400;
        QTest::newRow("a report as someone else") << "ada" << QByteArray("POST") << reports
                                                  << QStringLiteral(R"({"reporter_id":"{bo}","target_type":"thread","target_id":"{boThread}"})") << 403;

        const QString mark = QStringLiteral("/rest/v1/rpc/community_mark_answer");
        QTest::newRow("the asker marks an answer") << "ada" << QByteArray("POST") << mark << QStringLiteral(R"({"p_reply_id":"{boReply}"})") << 204;
        // Bo wrote the reply but Ada asked the question, so writing the answer gives no right to
        // mark it.
        QTest::newRow("someone else marks it") << "bo" << QByteArray("POST") << mark << QStringLiteral(R"({"p_reply_id":"{boReply}"})") << 403;
        // Bo started this thread, so the refusal cannot come from his being someone else. It comes
        // from the thread being a discussion and not a question.
        QTest::newRow("a mark on a discussion") << "bo" << QByteArray("POST") << mark << QStringLiteral(R"({"p_reply_id":"{adaReplyOnBo}"})") << 403;
        QTest::newRow("a mark of no reply") << "ada" << QByteArray("POST") << mark << QStringLiteral(R"({"p_reply_id":"{missing}"})") << 403;
        QTest::newRow("a mark signed out") << "anon" << QByteArray("POST") << mark << QStringLiteral(R"({"p_reply_id":"{boReply}"})") << 401;

        QTest::newRow("a post written by a member")
            << "ada" << QByteArray("POST") << QStringLiteral("/rest/v1/posts") << QStringLiteral(R"({"slug":"s","title":"T","status":"published"})") << 403;
        // Ada may not write this table even for her own id. Names reach it through the profiles
        // table, as the test on names shows.
        QTest::newRow("a name written by a member") << "ada" << QByteArray("POST") << QStringLiteral("/rest/v1/community_profiles")
                                                    << QStringLiteral(R"({"id":"{ada}","display_name":"Admin"})") << 403;
    }

    // Sends one row's request as the named caller and compares only the status. Since init() has
    // run again for this row, rows may be added or reordered without affecting each other.
    void rulesOfWhoMayDoWhat()
    {
        QFETCH(QString, who);
        QFETCH(QByteArray, method);
        QFETCH(QString, path);
        QFETCH(QString, body);
        QFETCH(int, status);
        QList<QPair<QByteArray, QByteArray>> headers;
        // With resolution=merge-duplicates a POST updates a row that already exists instead of
        // failing, so it needs to be checked apart from a plain insert.
        if (method == "UPSERT") {
            method = "POST";
            headers.append(qMakePair(QByteArray("Prefer"), QByteArray("resolution=merge-duplicates")));
        }
        const auto reply = m_backend.request(method, filled(path), filled(body).toUtf8(), m_tokens.value(who), headers);
        // The response body becomes the failure message, so a wrong status is reported together
        // with the server's own explanation.
        QVERIFY2(reply.status == status, reply.body.constData());
    }

    void deletesReachOnlyOnesOwnRows()
    {
        // WHEN Ada deletes Bo's thread
        const auto others = deleteThread(QStringLiteral("ada"), m_ids.value(QStringLiteral("boThread")));
        // THEN nothing comes back and the thread stays
        QCOMPARE(others.status, 200);
        // The refusal is silent: the status is 200 as for a real delete, and only the empty list
        // shows that no row was reached. The read with the service key then confirms that the
        // thread is still stored.
        QCOMPARE(others.array(), QJsonArray());
        QCOMPARE(serviceRows(QStringLiteral("community_threads?id=eq.") + m_ids.value(QStringLiteral("boThread"))).size(), 1);

        // GIVEN Ada's vote on her question and a vote of Bo's on Bo's reply there
        QCOMPARE(vote(QStringLiteral("ada"), QStringLiteral("thread"), m_ids.value(QStringLiteral("adaQuestion"))), 201);
        // This vote belongs to Bo and sits on Bo's reply, two steps away from the deleted
        // question. It shows that the clean-up reaches rows that Ada herself does not own.
        QCOMPARE(vote(QStringLiteral("bo"), QStringLiteral("reply"), m_ids.value(QStringLiteral("boReply"))), 201);
        // WHEN Ada deletes her question
        const auto own = deleteThread(QStringLiteral("ada"), m_ids.value(QStringLiteral("adaQuestion")));
        // THEN its id comes back, and its replies and every vote on it or them go with it
        QCOMPARE(own.array().size(), 1);
        QCOMPARE(serviceRows(QStringLiteral("community_replies?thread_id=eq.") + m_ids.value(QStringLiteral("adaQuestion"))).size(), 0);
        // No filter is needed, as the two votes cast above are the only ones since the reset and
        // both hang on the question or its reply.
        QCOMPARE(serviceRows(QStringLiteral("community_votes?select=target_id")).size(), 0);
        // AND Bo's thread keeps Ada's reply
        QCOMPARE(serviceRows(QStringLiteral("community_replies?thread_id=eq.") + m_ids.value(QStringLiteral("boThread"))).size(), 1);
    }

    void votesAreOnePerMemberAndCountedByTheServer()
    {
        const QString target = m_ids.value(QStringLiteral("boThread"));
        // WHEN Ada votes twice and Bo once
        QCOMPARE(vote(QStringLiteral("ada"), QStringLiteral("thread"), target), 201);
        // Written out instead of calling vote(), which returns the status alone; the error code in
        // the body is needed here as well.
        const auto again = m_backend.request("POST", QStringLiteral("/rest/v1/community_votes"),
                                             compact(QJsonObject{{"target_type", "thread"}, {"target_id", target}}), m_tokens.value("ada"));
        QCOMPARE(vote(QStringLiteral("bo"), QStringLiteral("thread"), target), 201);
        // THEN the second fails as a duplicate and the thread counts two
        QCOMPARE(again.status, 409);
        // Checking the code as well as the status means that a 409 raised for some other reason
        // would not pass.
        QCOMPARE(again.object().value(QStringLiteral("code")).toString(), QStringLiteral("23505"));
        // Ada's first vote makes one, her refused second adds nothing and Bo's makes two. A count
        // raised before the duplicate was noticed would read three.
        QCOMPARE(threadField(target, QStringLiteral("vote_count")).toInt(), 2);
        // AND each member reads only their own votes
        const auto mine = m_backend.request("GET", QStringLiteral("/rest/v1/community_votes?select=user_id"), {}, m_tokens.value("ada"));
        // The query has no filter and the table holds two votes, so it is the server that leaves
        // Bo's out.
        QCOMPARE(mine.array().size(), 1);
        QCOMPARE(mine.array().first()[QStringLiteral("user_id")].toString(), m_ada);

        // WHEN Ada takes hers back twice
        const QString query = QStringLiteral("/rest/v1/community_votes?user_id=eq.%1&target_type=eq.thread&target_id=eq.%2").arg(m_ada, target);
        QCOMPARE(m_backend.request("DELETE", query, {}, m_tokens.value("ada")).status, 204);
        // The second delete matches nothing and still gives 204. The count must go from two to one
        // and stay there, not drop again to zero.
        QCOMPARE(m_backend.request("DELETE", query, {}, m_tokens.value("ada")).status, 204);
        // THEN one vote is left
        QCOMPARE(threadField(target, QStringLiteral("vote_count")).toInt(), 1);
    }

    void repliesKeepTheThreadsCountAndActivity()
    {
        const QString target = m_ids.value(QStringLiteral("boThread"));
        const QString before = threadField(target, QStringLiteral("last_activity_at")).toString();
        // Moves the backend's clock on by 60 before the reply. Without it the reply could carry
        // the same stamp as the earlier activity, and the strict comparison below would fail.
        QVERIFY(m_backend.advanceClock(60));
        newReply(QStringLiteral("bo"), target);
        // init() already put Ada's reply under this thread, so the new one makes two.
        QCOMPARE(threadField(target, QStringLiteral("reply_count")).toInt(), 2);
        // The stamps are compared as text, which follows time as long as both are written in the
        // same year-first format.
        QVERIFY(threadField(target, QStringLiteral("last_activity_at")).toString() > before);
        // A member's values for what the server keeps are ignored.
        const auto thread = m_backend.request(
            "POST", QStringLiteral("/rest/v1/community_threads?select=pinned,locked,vote_count,status"),
            compact(QJsonObject{{"type", "request"}, {"title", "T"}, {"body", paragraph("x")}, {"pinned", true}, {"locked", true}, {"vote_count", 99}}),
            m_tokens.value("ada"), {{"Prefer", "return=representation"}});
        // The insert succeeds although three of its fields are not the member's to set. They are
        // dropped without an error, so the stored row has to be read to see it: 99 votes were sent
        // and 0 are kept.
        QCOMPARE(thread.status, 201);
        const QJsonObject row = thread.array().first().toObject();
        QCOMPARE(row.value(QStringLiteral("pinned")).toBool(), false);
        QCOMPARE(row.value(QStringLiteral("locked")).toBool(), false);
        QCOMPARE(row.value(QStringLiteral("vote_count")).toInt(), 0);
        // No status was sent, so this is the server's own starting value for a request.
        QCOMPARE(row.value(QStringLiteral("status")).toString(), QStringLiteral("under_review"));
    }

    // Marks two replies one after the other, both as Ada, who asked the question. The second mark
    // has to clear the first, so that a question has one answer at a time.
    void markingAnAnswerReplacesTheEarlierOne()
    {
        const QString question = m_ids.value(QStringLiteral("adaQuestion"));
        const QString second = newReply(QStringLiteral("bo"), question);
        QCOMPARE(markAnswer(m_ids.value(QStringLiteral("boReply"))), 204);
        QCOMPARE(markAnswer(second), 204);
        // Descending order puts true before false, so the marked reply is at index 0 and the
        // cleared one at index 1.
        const QJsonArray rows = serviceRows(QStringLiteral("community_replies?select=id,is_answer&thread_id=eq.") + question
                                            + QStringLiteral("&order=is_answer.desc"));
        QCOMPARE(rows.size(), 2);
        QCOMPARE(rows.at(0)[QStringLiteral("id")].toString(), second);
        QCOMPARE(rows.at(0)[QStringLiteral("is_answer")].toBool(), true);
        QCOMPARE(rows.at(1)[QStringLiteral("is_answer")].toBool(), false);
        QCOMPARE(threadField(question, QStringLiteral("status")).toString(), QStringLiteral("answered"));
    }

    void reportsAreNeverReadBack()
    {
        const auto sent = m_backend.request("POST", QStringLiteral("/rest/v1/community_reports"),
                                            compact(QJsonObject{{"target_type", "thread"}, {"target_id", m_ids.value("boThread")}}),
                                            m_tokens.value("ada"));
        QCOMPARE(sent.status, 201);
        // Ada gets an empty list and no error, even for the report she has just sent.
        QCOMPARE(m_backend.request("GET", QStringLiteral("/rest/v1/community_reports?select=*"), {}, m_tokens.value("ada")).array(), QJsonArray());
        // The filter matches the report just stored, and the answer is 403. That differs from
        // deleting another member's thread, which gives 200 and an empty list.
        const QString all = QStringLiteral("/rest/v1/community_reports?target_type=eq.thread");
        QCOMPARE(m_backend.request("DELETE", all, {}, m_tokens.value("ada")).status, 403);
        // The request named no reporter, so the id found here was filled in by the server from the
        // caller's token.
        QCOMPARE(serviceRows(QStringLiteral("community_reports?select=reporter_id")).first()[QStringLiteral("reporter_id")].toString(), m_ada);
    }

    void namesFollowProfilesAndPostsShowOnlyWhenPublished()
    {
        // WHEN Bo names himself
        QCOMPARE(m_backend.requestJson("PATCH", QStringLiteral("/rest/v1/profiles?id=eq.") + m_bo, QJsonObject{{"display_name", "Bo"}},
                                       m_tokens.value("bo")).status, 204);
        // THEN Ada reads his name, but not his profile
        const auto names = m_backend.request("GET", QStringLiteral("/rest/v1/community_profiles?select=id,display_name&id=eq.") + m_bo, {},
                                             m_tokens.value("ada"));
        QCOMPARE(names.array().first()[QStringLiteral("display_name")].toString(), QStringLiteral("Bo"));
        // The same person is visible through community_profiles and hidden in profiles. The row is
        // left out of the result rather than refused with an error.
        QCOMPARE(m_backend.request("GET", QStringLiteral("/rest/v1/profiles?select=id&id=eq.") + m_bo, {}, m_tokens.value("ada")).array(),
                 QJsonArray());

        // GIVEN a published post and a draft
        for (const char *status : {"published", "draft"}) {
            // The slug repeats the status, so the one slug Ada reads back tells which of the two
            // posts she can see. Members may not write posts, hence the service key.
            const auto post = m_backend.requestJson("POST", QStringLiteral("/rest/v1/posts"),
                                                    QJsonObject{{"slug", QLatin1String(status)}, {"title", "T"}, {"status", QLatin1String(status)}},
                                                    m_backend.serviceKey());
            QCOMPARE(post.status, 201);
        }
        const auto posts = m_backend.request("GET", QStringLiteral("/rest/v1/posts?select=slug,id"), {}, m_tokens.value("ada"));
        QCOMPARE(posts.array().size(), 1);
        QCOMPARE(posts.array().first()[QStringLiteral("slug")].toString(), QStringLiteral("published"));
        // AND a view of it counts, as do views of a thread
        const QString postId = posts.array().first()[QStringLiteral("id")].toString();
        // A member cannot write the posts table, so the view is counted by a server call. The
        // count is then read with the service key and must be exactly one.
        QCOMPARE(m_backend.requestJson("POST", QStringLiteral("/rest/v1/rpc/increment_post_view"), QJsonObject{{"p_post_id", postId}},
                                       m_tokens.value("ada")).status, 204);
        QCOMPARE(serviceRows(QStringLiteral("posts?select=view_count&id=eq.") + postId).first()[QStringLiteral("view_count")].toInt(), 1);
        const QString thread = m_ids.value(QStringLiteral("boThread"));
        QCOMPARE(m_backend.requestJson("POST", QStringLiteral("/rest/v1/rpc/community_increment_thread_view"),
                                       QJsonObject{{"p_thread_id", thread}}, m_tokens.value("ada")).status, 204);
        QCOMPARE(threadField(thread, QStringLiteral("view_count")).toInt(), 1);
    }

private:
    // Replaces each {name} with its id. The ids contain no braces, so a replaced text cannot form
    // a new placeholder and the hash's unspecified order does not matter. The braces of the JSON
    // itself stay, as no key name follows them directly.
    QString filled(QString text) const
    {
        for (auto it = m_ids.begin(); it != m_ids.end(); ++it)
            text.replace(QLatin1Char('{') + it.key() + QLatin1Char('}'), it.value());
        return text;
    }

    // Posts as a member and asks for the new row back to learn its id. If no row comes back,
    // first() gives an undefined value and the result is an empty string. Qt's check macros return
    // without a value, so they cannot be used here and the caller has to check.
    QString newThread(const QString &who, const QString &type)
    {
        const auto reply = m_backend.request("POST", QStringLiteral("/rest/v1/community_threads?select=id"),
                                             compact(QJsonObject{{"type", type}, {"title", "Title"}, {"body", paragraph("Hello")}}),
                                             m_tokens.value(who), {{"Prefer", "return=representation"}});
        return reply.array().first()[QStringLiteral("id")].toString();
    }

    QString newReply(const QString &who, const QString &threadId)
    {
        const auto reply = m_backend.request("POST", QStringLiteral("/rest/v1/community_replies?select=id"),
                                             compact(QJsonObject{{"thread_id", threadId}, {"body", paragraph("Reply")}}), m_tokens.value(who),
                                             {{"Prefer", "return=representation"}});
        return reply.array().first()[QStringLiteral("id")].toString();
    }

    // Sends no user_id, so the vote counts for whoever owns the token. Only the status is
    // returned, which suits both expected successes and refusals.
    int vote(const QString &who, const QString &type, const QString &target)
    {
        return m_backend.request("POST", QStringLiteral("/rest/v1/community_votes"),
                                 compact(QJsonObject{{"target_type", type}, {"target_id", target}}), m_tokens.value(who))
            .status;
    }

    // Always acts as Ada, so it succeeds only for replies under a question she asked.
    int markAnswer(const QString &replyId)
    {
        return m_backend.requestJson("POST", QStringLiteral("/rest/v1/rpc/community_mark_answer"), QJsonObject{{"p_reply_id", replyId}},
                                     m_tokens.value("ada"))
            .status;
    }

    // Asks for the deleted rows back, since the status alone does not tell a real delete from one
    // that matched nothing. With this header the answer is 200 and a list; the plain deletes of
    // votes above give 204.
    BackendFixture::Reply deleteThread(const QString &who, const QString &id)
    {
        return m_backend.request("DELETE", QStringLiteral("/rest/v1/community_threads?select=id&id=eq.") + id, {}, m_tokens.value(who),
                                 {{"Prefer", "return=representation"}});
    }

    // Reads with the service key, so a check on stored rows is not mistaken about rows a member
    // merely cannot see. The query is appended as it stands and must start with the table name.
    QJsonArray serviceRows(const QString &query)
    {
        return m_backend.request("GET", QStringLiteral("/rest/v1/") + query, {}, m_backend.serviceKey()).array();
    }

    // Fetches a single column of one thread. An unknown id gives an undefined value, which toInt()
    // turns into 0 and toString() into an empty text.
    QJsonValue threadField(const QString &id, const QString &column)
    {
        return serviceRows(QStringLiteral("community_threads?select=%1&id=eq.%2").arg(column, id)).first()[column];
    }

    BackendFixture m_backend;
    QString m_ada;
    QString m_bo;
    // A name that is not in here gives an empty token, the same as "anon", so a misspelled caller
    // shows up as a 401.
    QHash<QString, QString> m_tokens;
    QHash<QString, QString> m_ids;
};

// Uses a QCoreApplication, so the test has an event loop but needs no display. The moc include
// below is needed because the Q_OBJECT class is declared in a source file.
QTEST_GUILESS_MAIN(TestBackendCommunity)
#include "tst_backend_community.moc"
