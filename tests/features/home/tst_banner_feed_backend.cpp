/*
 * Sends banner requests through a real client to a test backend and checks how each outcome is
 * sorted: a list, an error the backend reported, or a failure to get an answer. The rows are
 * inserted once before the first test and stay for all of them, so tests only read them. Faults
 * are injected per test and cleared before the next. Each test makes its own feed, and all but the
 * last share one client.
 */
#include "await_task.h"
#include "backend_fixture.h"
#include "backend_client/backend_client.h"
#include "features/home/banners/backend_banner_feed.h"
#include "signed_in_client.h"

#include <QJsonArray>
#include <QTest>

using namespace corvella;

namespace {

QStringList bannerTitles(const QJsonArray &list)
{
    QStringList titles;
    for (const QJsonValue &entry : list)
        titles << entry.toObject().value("title").toString();
    return titles;
}

} // namespace

// The banner requests at the stand-in: the per-user procedure and the plain table, an unknown procedure told
// apart from no answer, and a request given up at its deadline.
class TestBannerFeedBackend : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_backend.start());
        // Insertion order differs from sort_order, so a reply that is not sorted shows up. "Off"
        // has the lowest sort_order and would come first if disabled rows got through.
        const QJsonArray rows{
            QJsonObject{{"id", "00000000-0000-4000-8000-0000000000c1"}, {"title", "Second"}, {"enabled", true}, {"sort_order", 2}},
            QJsonObject{{"id", "00000000-0000-4000-8000-0000000000c2"}, {"title", "First"}, {"enabled", true}, {"sort_order", 1}},
            QJsonObject{{"id", "00000000-0000-4000-8000-0000000000c3"}, {"title", "Off"}, {"enabled", false}, {"sort_order", 0}},
            QJsonObject{{"id", "00000000-0000-4000-8000-0000000000c4"}, {"title", "Android"}, {"enabled", true},
                        {"sort_order", 3}, {"platforms", QJsonArray{"android"}}}};
        // Inserted with the service key instead of through the client under test; 201 is the HTTP
        // status for created.
        QCOMPARE(m_backend.requestJson("POST", "/rest/v1/marketing_banners", rows, m_backend.serviceKey()).status, 201);
        m_client = std::make_unique<BackendClient>(test::standInClientOptions(m_backend));
        awaitTask(m_client->initialize());
    }

    void init() { QVERIFY(m_backend.clearFaults()); }

    void theProcedureAnswersForThisApp()
    {
        BackendBannerFeed feed(m_client.get(), nullptr);
        const BannerReply reply = awaitTask(feed.bannersForMe({{"p_platform", "mac"}, {"p_version", "1.0.0"},
                                                               {"p_build", QJsonValue()}, {"p_locale", "en"}}));
        QCOMPARE(int(reply.kind), int(BannerReply::Kind::list));
        // For "mac" the Android row is dropped, "Off" is disabled, and sort_order 1 and 2 put
        // "First" ahead of "Second".
        QCOMPARE(bannerTitles(reply.list), (QStringList{"First", "Second"}));
        QVERIFY(!feed.userId().has_value());
    }

    void theTableGivesTheEnabledRowsInOrder()
    {
        BackendBannerFeed feed(m_client.get(), nullptr);
        const BannerReply reply = awaitTask(feed.enabledBanners());
        QCOMPARE(int(reply.kind), int(BannerReply::Kind::list));
        // The plain table does not filter by platform, so the Android row with sort_order 3 is in
        // the reply, and only "Off" is missing.
        QCOMPARE(bannerTitles(reply.list), (QStringList{"First", "Second", "Android"}));
    }

    void anUnknownProcedureIsTheBackendsOwnError()
    {
        // PGRST202 is PostgREST's code for a function it cannot find. Since the backend did
        // answer, the reply is a backendError that carries the message from the body.
        QVERIFY(m_backend.injectFault({{"rpc", "banners_for_me"}, {"status", 404},
                                       {"body", QJsonObject{{"code", "PGRST202"}, {"message", "Could not find the function"}}}}));
        BackendBannerFeed feed(m_client.get(), nullptr);
        const BannerReply reply = awaitTask(feed.bannersForMe({}));
        QCOMPARE(int(reply.kind), int(BannerReply::Kind::backendError));
        QVERIFY(reply.message.contains("Could not find the function"));
    }

    void aSlowAnswerIsGivenUpAtTheDeadline()
    {
        QVERIFY(m_backend.injectFault({{"rpc", "banners_for_me"}, {"delay_ms", 3000}}));
        // The deadline of 200 ms passes long before the answer held back for 3000 ms, so the reply
        // is a failure and not a late list.
        BackendBannerFeed feed(m_client.get(), nullptr, std::chrono::milliseconds(200));
        const BannerReply reply = awaitTask(feed.bannersForMe({}));
        QCOMPARE(int(reply.kind), int(BannerReply::Kind::failed));
        QCOMPARE(reply.message, QStringLiteral("timed out"));
    }

    void noServerIsAFailureNotABackendError()
    {
        // Only the address differs from the working client's options, so the failure comes from
        // the connection.
        BackendClientOptions options = test::standInClientOptions(m_backend);
        options.url = QUrl(QStringLiteral("http://127.0.0.1:1"));
        BackendClient unreachable(std::move(options));
        awaitTask(unreachable.initialize());
        BackendBannerFeed feed(&unreachable, nullptr);
        const BannerReply reply = awaitTask(feed.enabledBanners());
        QCOMPARE(int(reply.kind), int(BannerReply::Kind::failed));
    }

private:
    // Declared before the client, so it is destroyed after it.
    test::BackendFixture m_backend;
    std::unique_ptr<BackendClient> m_client;
};

QTEST_MAIN(TestBannerFeedBackend)
#include "tst_banner_feed_backend.moc"
