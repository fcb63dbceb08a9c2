/*
 * Runs the community service against a live test backend, from the calls a screen would make down
 * to the HTTP requests and the rows they leave. Before each test the backend is reset, Ada is
 * signed in, and a fresh service is built over a client whose requests are recorded. Tests act as
 * Ada through the service, as Bo through his own token, and with the service key to plant or read
 * rows a member could not. Results are checked both by what the calls return and by how many
 * requests reached a table.
 */
#include "domain/community/backend_community_service.h"
#include "domain/community/community_guide_cache.h"
#include "domain/community/community_state_error.h"

#include "await_task.h"
#include "backend_client/backend_errors.h"
#include "backend_fixture.h"
#include "signed_in_client.h"

#include <QJsonArray>
#include <QTest>
#include <QUrlQuery>

using namespace corvella;
using namespace corvella::test;

namespace {

// Passes requests on and keeps their addresses, to count what reached each table.
class RecordingHttpClient final : public HttpClient
{
public:
    QNetworkReply *send(HttpRequest request) override
    {
        // The address is noted before the request is moved on, as it may not be read afterwards.
        // It is kept even when the request later fails.
        urls.append(request.request.url());
        return m_inner.send(std::move(request));
    }
    QList<QUrl> to(const QString &table) const
    {
        QList<QUrl> found;
        for (const QUrl &url : urls) {
            // Only the path is compared, so filters in the query do not matter, and the leading
            // slash keeps a table whose name merely ends the same from matching.
            if (url.path().endsWith(QLatin1Char('/') + table))
                found << url;
        }
        return found;
    }
    // Addresses stay in the order sent. Tests clear the list to count from a given point, or
    // compare its size before and after a call.
    QList<QUrl> urls;

private:
    NetworkHttpClient m_inner;
};

// The number of values of the url's `in` filter on the column.
int inValues(const QUrl &url, const QString &column)
{
    // The count is commas plus one: "in.(a,b,c)" gives 3, and an address without such a filter
    // gives 0. This holds for plain ids; a value with a comma inside would count twice.
    const QString filter = QUrlQuery(url).queryItemValue(column, QUrl::FullyDecoded);
    return filter.startsWith(QLatin1String("in.(")) ? int(filter.count(QLatin1Char(',')) + 1) : 0;
}

// Thread and reply bodies are stored as a list of blocks, so rows posted past the service need
// this shape, here with a single paragraph.
QJsonArray paragraph(const QString &text) { return QJsonArray{QJsonObject{{"type", "paragraph"}, {"text", text}}}; }

template<typename T>
QString failureOf(QCoro::Task<T> task)
{
    try {
        // The result is thrown away, because only the failure matters. An empty return therefore
        // means that the task succeeded.
        awaitTask(std::move(task));
    } catch (const PostgrestError &error) {
        // A database error is told by its code, such as 42501, and by its message when it has
        // none. This handler has to stay first: one for std::exception ahead of it would also take
        // any error derived from that class.
        return error.code().isEmpty() ? QString::fromUtf8(error.what()) : error.code();
    } catch (const std::exception &error) {
        return QString::fromUtf8(error.what());
    }
    return {};
}

} // namespace

// The community service against the stand-in: the shapes of its reads, what it settles itself, and the
// server's refusals reaching the caller.
class TestCommunityService : public QObject
{
    Q_OBJECT

private slots:
    // The backend is started once for the whole run. If this check fails, Qt Test runs none of the
    // test functions.
    void initTestCase() { QVERIFY(m_backend.start()); }

    // Runs before each test function. The order matters: the reset comes before the sign-in, so
    // that Ada's account belongs to the clean state, and the recorder has to exist before the
    // client that sends through it.
    void init()
    {
        QVERIFY(m_backend.reset());
        m_http = std::make_shared<RecordingHttpClient>();
        m_client = signedInClient(m_backend, QStringLiteral("ada@example.com"), m_ada, m_http);
        QVERIFY(!m_ada.isEmpty());
        m_cache = std::make_unique<CommunityGuideCache>();
        m_service = std::make_unique<BackendCommunityService>(*m_client, *m_cache);
    }

    void aMemberPostsVotesReportsMarksAndDeletes()
    {
        // GIVEN a thread of each member type
        QStringList ids;
        // The order fixes the indexes used below: 0 is the discussion, 1 the question, 2 the
        // request and 3 the showcase.
        for (const char *type : {"discussion", "question", "request", "showcase"}) {
            const std::optional<QString> id = awaitTask(m_service->createThread(QStringLiteral("Body"), QStringLiteral("Title"), QLatin1String(type)));
            QVERIFY(id);
            ids << *id;
        }
        const std::optional<CommunityThread> request = awaitTask(m_service->fetchThread(ids.at(2)));
        // The service is never told a status: a new request starts under review, and a question
        // starts open.
        QCOMPARE(request->status, QStringLiteral("under_review"));
        QCOMPARE(awaitTask(m_service->fetchThread(ids.at(1)))->status, QStringLiteral("open"));

        // WHEN Ada votes twice, and takes back a vote never given
        awaitTask(m_service->setVote(ids.at(0), QStringLiteral("thread"), true));
        // A vote is set to a state and not added, so repeating it leaves the count at 1. Taking
        // back a vote that was never given must pass without an error.
        awaitTask(m_service->setVote(ids.at(0), QStringLiteral("thread"), true));
        awaitTask(m_service->setVote(ids.at(1), QStringLiteral("thread"), false));
        // THEN one vote counts
        QCOMPARE(awaitTask(m_service->fetchThread(ids.at(0)))->voteCount, 1);
        QCOMPARE(awaitTask(m_service->fetchMyVotes({ids.at(0), ids.at(1)})), QSet<QString>{ids.at(0)});

        // WHEN she reports a thread; THEN the row is the staff's to read
        awaitTask(m_service->report(QString(), ids.at(3), QStringLiteral("thread")));
        // The report is read back with the service key, past the member's own rights. The empty
        // reason given above must be stored as null and not as an empty text.
        const auto reports = m_backend.request("GET", QStringLiteral("/rest/v1/community_reports?select=reason,reporter_id"), {}, m_backend.serviceKey());
        QCOMPARE(reports.array().size(), 1);
        QVERIFY(reports.array().first()[QStringLiteral("reason")].isNull());

        // WHEN Bo answers her question and she marks it
        const QString boToken = m_backend.signInWithCode(QStringLiteral("bo@example.com"));
        // The service acts as Ada, so Bo's reply is posted directly with his token. Ada's own
        // reply comes second, which makes two.
        QCOMPARE(m_backend.requestJson("POST", QStringLiteral("/rest/v1/community_replies"),
                                       QJsonObject{{"thread_id", ids.at(1)}, {"body", paragraph("Try this")}}, boToken).status, 201);
        awaitTask(m_service->createReply(QStringLiteral("Thanks"), ids.at(1)));
        QList<CommunityReply> replies = awaitTask(m_service->fetchReplies(ids.at(1)));
        QCOMPARE(replies.size(), 2);
        awaitTask(m_service->markAnswer(replies.at(0).id));
        // THEN the answer comes first
        replies = awaitTask(m_service->fetchReplies(ids.at(1)));
        QVERIFY(replies.at(0).isAnswer);
        // Marking a reply changes two rows: the reply becomes the answer, and the question moves
        // from open to answered.
        QCOMPARE(awaitTask(m_service->fetchThread(ids.at(1)))->status, QStringLiteral("answered"));

        // WHEN she deletes her question; THEN its replies go too
        awaitTask(m_service->deleteThread(ids.at(1)));
        // A thread that is gone reads as no value, and its replies as an empty list; neither read
        // throws.
        QCOMPARE(awaitTask(m_service->fetchThread(ids.at(1))), std::nullopt);
        QCOMPARE(awaitTask(m_service->fetchReplies(ids.at(1))).size(), 0);
    }

    void refusalsReachTheCaller()
    {
        // GIVEN Bo's thread and a locked one
        const QString boToken = m_backend.signInWithCode(QStringLiteral("bo@example.com"));
        // Asking for the representation makes the server send back the new row, from which the id
        // is taken.
        const auto bos = m_backend.requestJson("POST", QStringLiteral("/rest/v1/community_threads?select=id"),
                                               QJsonObject{{"type", "discussion"}, {"title", "Bo"}, {"body", paragraph("x")}}, boToken,
                                               {{"Prefer", "return=representation"}});
        const QString bosThread = bos.array().first()[QStringLiteral("id")].toString();
        // The locked thread is Ada's own, so the refused reply further down shows that the lock
        // also holds for the thread's author.
        const QString locked = serviceThread(QJsonObject{{"type", "discussion"}, {"title", "L"}, {"locked", true}, {"author_id", m_ada}});

        // Here the caller gets the service's own message rather than a database code. The next
        // line passes a thread's id as a reply id, so it matches no reply and ends the same way.
        QCOMPARE(failureOf(m_service->deleteThread(bosThread)), QStringLiteral("community: thread not deleted"));
        QCOMPARE(failureOf(m_service->deleteReply(bosThread)), QStringLiteral("community: reply not deleted"));
        // 42501 is PostgreSQL's code for insufficient privilege. Members may not start "news",
        // answer in a locked thread or mark an answer by an id that is not a reply to their
        // question.
        QCOMPARE(failureOf(m_service->createThread(QStringLiteral("b"), QStringLiteral("t"), QStringLiteral("news"))), QStringLiteral("42501"));
        QCOMPARE(failureOf(m_service->createReply(QStringLiteral("b"), locked)), QStringLiteral("42501"));
        QCOMPARE(failureOf(m_service->markAnswer(bosThread)), QStringLiteral("42501"));
        QVERIFY(awaitTask(m_service->fetchThread(bosThread)));

        // Signed out, writes fail before any request, and no votes are asked for.
        awaitTask(m_client->auth().signOut());
        // The count is taken after the sign-out, so that any request the sign-out itself sends is
        // not held against the calls below.
        const qsizetype sent = m_http->urls.size();
        QCOMPARE(failureOf(m_service->setVote(bosThread, QStringLiteral("thread"), true)), QStringLiteral("community: not signed in"));
        QCOMPARE(failureOf(m_service->createReply(QStringLiteral("b"), bosThread)), QStringLiteral("community: not signed in"));
        // Reading votes while signed out gives an empty set and not a failure, unlike the two
        // writes above.
        QCOMPARE(awaitTask(m_service->fetchMyVotes({bosThread})), QSet<QString>());
        QCOMPARE(m_http->urls.size(), sent);
    }

    void threadPagesInTheirOrder()
    {
        // GIVEN 31 discussions: two pinned, two sharing an activity time, one without any
        QStringList expected;
        const QString shared = QStringLiteral("2026-01-10T10:00:00.000000+00:00");
        QList<QJsonObject> rows;
        for (int i = 0; i < 31; ++i) {
            // The day is i % 28 + 1, so row 0 falls on the 1st, row 27 on the 28th, and row 28
            // starts again at the 1st. This keeps each date valid.
            QJsonObject row{{"type", "discussion"}, {"title", QString::number(i)}, {"author_id", m_ada},
                            {"last_activity_at", QStringLiteral("2026-01-%1T00:00:00Z").arg(i % 28 + 1, 2, 10, QLatin1Char('0'))}};
            // The number is padded with zeros to twelve digits, so ids sort as text in the same
            // order as the row numbers.
            row.insert(QStringLiteral("id"), QStringLiteral("00000000-0000-4000-8000-%1").arg(i, 12, 10, QLatin1Char('0')));
            rows << row;
        }
        // Rows 3 and 4 fall on the 4th and 5th, so among the pinned ones 4 comes before 3.
        rows[3].insert(QStringLiteral("pinned"), true);
        rows[4].insert(QStringLiteral("pinned"), true);
        // Rows 6 and 7 get the same time, which leaves only the id to decide between them. The
        // later id is changed first, but both rows are stored in index order.
        rows[7].insert(QStringLiteral("last_activity_at"), shared);
        rows[6].insert(QStringLiteral("last_activity_at"), shared);
        rows[5].insert(QStringLiteral("last_activity_at"), QJsonValue::Null);
        for (const QJsonObject &row : std::as_const(rows))
            serviceThread(row);
        // A question is added to show that the type filter works: if it leaked in, the second page
        // would hold two threads and not one.
        serviceThread(QJsonObject{{"type", "question"}, {"title", "elsewhere"}, {"author_id", m_ada}});

        // WHEN the first page and the next are read
        const QList<CommunityThread> first = awaitTask(m_service->fetchThreads(QStringLiteral("discussion"), 30, 0));
        const QList<CommunityThread> next = awaitTask(m_service->fetchThreads(QStringLiteral("discussion"), 30, 30));
        // THEN 30 and 1 come, pinned first (newest activity first), ties by id, no activity last
        QCOMPARE(first.size(), 30);
        QCOMPARE(next.size(), 1);
        QCOMPARE(first.at(0).title, QStringLiteral("4"));
        QCOMPARE(first.at(1).title, QStringLiteral("3"));
        // Row 5 has no activity time. Were missing times sorted first, it would lead the unpinned
        // threads on the first page.
        QCOMPARE(next.at(0).title, QStringLiteral("5"));
        // The place of row 6 depends on how many rows have later activity, so it is looked up, and
        // only its neighbour is checked.
        const qsizetype six = std::find_if(first.begin(), first.end(), [](const CommunityThread &t) { return t.title == QLatin1String("6"); })
                              - first.begin();
        QCOMPARE(first.at(six + 1).title, QStringLiteral("7"));
    }

    void repliesAreReadInPagesOf200()
    {
        const QString thread = serviceThread(QJsonObject{{"type", "discussion"}, {"title", "Busy"}, {"author_id", m_ada}});
        QJsonArray rows;
        // 399 is one short of two full pages. The rows go in as one array with the service key and
        // past the recorder, so only the service's own reads are counted.
        for (int i = 0; i < 399; ++i)
            rows.append(QJsonObject{{"thread_id", thread}, {"author_id", m_ada}, {"body", paragraph(QString::number(i))}});
        QCOMPARE(m_backend.requestJson("POST", QStringLiteral("/rest/v1/community_replies"), rows, m_backend.serviceKey()).status, 201);

        QCOMPARE(awaitTask(m_service->fetchReplies(thread)).size(), 399);
        // The read stops at the first page that is not full: 200 and then 199 make two requests.
        QCOMPARE(m_http->to(QStringLiteral("community_replies")).size(), 2);

        QCOMPARE(m_backend.requestJson("POST", QStringLiteral("/rest/v1/community_replies"),
                                       QJsonObject{{"thread_id", thread}, {"author_id", m_ada}, {"body", paragraph("last")}},
                                       m_backend.serviceKey()).status, 201);
        m_http->urls.clear();
        QCOMPARE(awaitTask(m_service->fetchReplies(thread)).size(), 400);
        // With 400 replies both pages are full, so only a third, empty page can show that the end
        // is reached.
        QCOMPARE(m_http->to(QStringLiteral("community_replies")).size(), 3);
    }

    void authorsAndVotesAreAskedForInChunks()
    {
        QStringList ids;
        for (int i = 0; i < 250; ++i)
            ids << newId();
        // The first id is repeated, giving 251 entries but 250 different ones. If duplicates were
        // sent, the last chunk would hold 51 and not 50.
        ids.insert(1, ids.at(0));
        awaitTask(m_service->fetchAuthors(ids));
        QList<int> sizes;
        for (const QUrl &url : m_http->to(QStringLiteral("community_profiles")))
            sizes << inValues(url, QStringLiteral("id"));
        QCOMPARE(sizes, (QList<int>{100, 100, 50}));

        m_http->urls.clear();
        const QString a = newId();
        const QString b = newId();
        const QHash<QString, CommunityAuthor> authors = awaitTask(m_service->fetchAuthors({a, a, QString(), b, m_ada}));
        QCOMPARE(m_http->to(QStringLiteral("community_profiles")).size(), 1);
        // Five entries shrink to three values: the second a and the empty id are dropped. Only Ada
        // has a profile, so the two made-up ids are simply absent from the result.
        QCOMPARE(inValues(m_http->to(QStringLiteral("community_profiles")).first(), QStringLiteral("id")), 3);
        QCOMPARE(authors.keys(), QStringList{m_ada});
        QCOMPARE(awaitTask(m_service->fetchAuthors({QString()})).size(), 0);
        // The count is still 1, because a list with nothing but empty ids must not cause a
        // request. The votes below follow the same rule for an empty list.
        QCOMPARE(m_http->to(QStringLiteral("community_profiles")).size(), 1);

        m_http->urls.clear();
        awaitTask(m_service->fetchMyVotes(ids));
        QCOMPARE(m_http->to(QStringLiteral("community_votes")).size(), 3);
        QCOMPARE(awaitTask(m_service->fetchMyVotes({})), QSet<QString>());
        QCOMPARE(m_http->to(QStringLiteral("community_votes")).size(), 3);
    }

    void hostileIdsAndSlugsStayOneValue()
    {
        // GIVEN a draft "x" and a published post whose slug holds list marks
        servicePost(QJsonObject{{"slug", "x"}, {"title", "Draft"}, {"status", "draft"}});
        servicePost(QJsonObject{{"slug", "a,b)\""}, {"title", "Odd"}, {"status", "published"}, {"locale", "my"}});
        // If the ampersand were sent as it stands, the rest of the slug would turn into a filter
        // of its own. The next line shows that the draft cannot be read by its plain slug either.
        QCOMPARE(awaitTask(m_service->fetchPost(QStringLiteral("x&status=draft"), QStringLiteral("en"))), std::nullopt);
        QCOMPARE(awaitTask(m_service->fetchPost(QStringLiteral("x"), QStringLiteral("en"))), std::nullopt);
        // The post exists only in Burmese and is asked for in English, so this read also relies on
        // the fallback to another language.
        QCOMPARE(awaitTask(m_service->fetchPost(QStringLiteral("a,b)\""), QStringLiteral("en")))->value(QStringLiteral("title")).toString(),
                 QStringLiteral("Odd"));
        // Ids reach the server as one value each, whatever marks they hold.
        QCOMPARE(awaitTask(m_service->fetchThread(QStringLiteral("x&status=eq.open"))), std::nullopt);
        const QUrlQuery thread(m_http->to(QStringLiteral("community_threads")).last());
        QCOMPARE(thread.queryItemValue(QStringLiteral("id"), QUrl::FullyDecoded), QStringLiteral("eq.x&status=eq.open"));
        QVERIFY(!thread.hasQueryItem(QStringLiteral("status")));
        // The outcome is ignored on purpose, since these texts are no real ids and the server may
        // refuse them. Only the address that was sent is checked.
        failureOf(m_service->fetchAuthors({QStringLiteral("a,b)"), QStringLiteral("c\"")}));
        const QUrlQuery authors(m_http->to(QStringLiteral("community_profiles")).last());
        // Each value is wrapped in double quotes, so the comma and bracket in the first do not end
        // it, and the quote inside the second gets a backslash.
        QCOMPARE(authors.queryItemValue(QStringLiteral("id"), QUrl::FullyDecoded), QStringLiteral("in.(\"a,b)\",\"c\\\"\")"));
    }

    void guidesAreKeptPerLanguage()
    {
        servicePost(QJsonObject{{"slug", "g"}, {"title", "Guide"}, {"locale", "en"}, {"status", "published"},
                                {"published_at", "2026-01-01T00:00:00Z"}});
        servicePost(QJsonObject{{"slug", "g"}, {"title", "လမ်းညွှန်"}, {"locale", "my"}, {"status", "published"},
                                {"published_at", "2026-01-02T00:00:00Z"}});
        // Before the first read there is no list at all, which differs from a list that was read
        // and found empty.
        QCOMPARE(m_service->lastGuides(QStringLiteral("my")), std::nullopt);
        QCOMPARE(awaitTask(m_service->fetchGuides(QStringLiteral("my"))).first().title, QStringLiteral("လမ်းညွှန်"));
        QCOMPARE(awaitTask(m_service->fetchGuides(QStringLiteral("en"))).first().title, QStringLiteral("Guide"));
        // A failed read keeps the last list.
        QVERIFY(m_backend.injectFault(QJsonObject{{"table", "posts"}, {"status", 503}}));
        QVERIFY(!failureOf(m_service->fetchGuides(QStringLiteral("my"))).isEmpty());
        // The list last read was the English one, and the Burmese one is still there: each
        // language has its own entry, and the failed read has not cleared it.
        QCOMPARE(m_service->lastGuides(QStringLiteral("my"))->first().title, QStringLiteral("လမ်းညွှန်"));
        // And a post's view counts once, without waiting.
        QVERIFY(m_backend.clearFaults());
        const auto row = awaitTask(m_service->fetchPost(QStringLiteral("g"), QStringLiteral("my")));
        m_service->incrementPostView(row->value(QStringLiteral("id")).toString());
        // The call above returns nothing to wait for. QTRY_COMPARE keeps the event loop running
        // and asks again until the count is 1 or its time is up. The language filter picks one of
        // the two rows that share the slug.
        QTRY_COMPARE(m_backend.request("GET", QStringLiteral("/rest/v1/posts?select=view_count&locale=eq.my"), {}, m_backend.serviceKey())
                         .array().first()[QStringLiteral("view_count")].toInt(),
                     1);
    }

private:
    // Stores a thread with the service key, which lets callers set fields such as pinned, locked
    // or the activity time. Body and status are filled in only when missing, and the new row's id
    // is returned.
    QString serviceThread(QJsonObject row)
    {
        if (!row.contains(QStringLiteral("body")))
            row.insert(QStringLiteral("body"), paragraph(QStringLiteral("Body")));
        if (!row.contains(QStringLiteral("status")))
            row.insert(QStringLiteral("status"), QStringLiteral("open"));
        const auto reply = m_backend.requestJson("POST", QStringLiteral("/rest/v1/community_threads?select=id"), row, m_backend.serviceKey(),
                                                 {{"Prefer", "return=representation"}});
        return reply.array().first()[QStringLiteral("id")].toString();
    }

    void servicePost(const QJsonObject &row)
    {
        // A failed check here marks the test as failed but returns only from this helper, so the
        // calling test goes on.
        QCOMPARE(m_backend.requestJson("POST", QStringLiteral("/rest/v1/posts"), row, m_backend.serviceKey()).status, 201);
    }

    // Members are destroyed in reverse order: the service goes before the cache and the client it
    // was built from, and the backend goes last. Keep this order when adding members.
    BackendFixture m_backend;
    std::shared_ptr<RecordingHttpClient> m_http;
    std::unique_ptr<BackendClient> m_client;
    std::unique_ptr<CommunityGuideCache> m_cache;
    std::unique_ptr<BackendCommunityService> m_service;
    // Ada's user id, filled in by the sign-in before each test and used as the author of planted
    // threads and replies.
    QString m_ada;
};

QTEST_GUILESS_MAIN(TestCommunityService)
#include "tst_community_service.moc"
