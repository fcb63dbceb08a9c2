/*
 * Seeds one set of announcement rows in the backend that BackendFixture starts, then checks what
 * different callers get from it. The rows are inserted once, before the first test, and the tests
 * share them, so a test that added or removed a row would upset the others' lists and counts. The
 * targeting test calls banners_for_me and compares titles in order, while the last test tries a
 * write with a user's token and then counts a plain table read.
 */
#include "backend_fixture.h"

#include <QJsonArray>
#include <QTest>

using corvella::test::BackendFixture;

// The home screen's announcement banners at the stand-in: seeded with the service key, read by anyone, and
// targeted by banners_for_me to this app's platform and version, in their sort order.
class TestBackendBanners : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(m_backend.start());
        const QJsonArray rows{
            banner("late", 2, {}),
            banner("first", 1, {}),
            banner("off", 0, {{"enabled", false}}),
            banner("android", 0, {{"platforms", QJsonArray{"android"}}}),
            banner("mac and android", 3, {{"platforms", QJsonArray{"android", "mac"}}}),
            banner("newer apps", 0, {{"min_version", "1.5"}}),
            banner("up to 1.4.2", 4, {{"max_version", "1.4.2+99"}}),
            banner("over", 0, {{"ends_at", "2020-01-01T00:00:00Z"}}),
            banner("to come", 0, {{"starts_at", "2999-01-01T00:00:00Z"}}),
        };
        // The array goes in as a single request, so one 201 covers all nine rows.
        QCOMPARE(m_backend.requestJson("POST", "/rest/v1/marketing_banners", rows, m_backend.serviceKey()).status, 201);
    }

    void targetsThePlatformAndVersion_data()
    {
        QTest::addColumn<QJsonValue>("version");
        QTest::addColumn<QStringList>("titles");
        // Build 12 is sent along, which keeps 1.4.2 under the upper limit 1.4.2+99, while the
        // minimum of 1.5 leaves "newer apps" out.
        QTest::newRow("1.4.2") << QJsonValue("1.4.2") << QStringList{"first", "late", "mac and android", "up to 1.4.2"};
        QTest::newRow("1.6") << QJsonValue("1.6") << QStringList{"newer apps", "first", "late", "mac and android"};
        // A null version is held to neither the minimum nor the maximum, so both version-limited
        // banners show.
        QTest::newRow("unknown version") << QJsonValue() << QStringList{"newer apps", "first", "late", "mac and android", "up to 1.4.2"};
    }
    void targetsThePlatformAndVersion()
    {
        QFETCH(QJsonValue, version);
        QFETCH(QStringList, titles);
        // Signed out: the anon key alone.
        const auto reply = m_backend.requestJson(
            "POST", "/rest/v1/rpc/banners_for_me",
            QJsonObject{{"p_platform", "mac"}, {"p_version", version}, {"p_build", 12}, {"p_locale", "my"}});
        QCOMPARE(reply.status, 200);
        QStringList shown;
        for (const QJsonValue &row : reply.array())
            shown << row.toObject().value("title").toString();
        QCOMPARE(shown, titles);
    }

    void clientsOnlyRead()
    {
        const QString token = m_backend.signInWithCode("banners@example.com");
        const auto write = m_backend.requestJson("POST", "/rest/v1/marketing_banners", QJsonObject{{"title", "mine"}}, token);
        QCOMPARE(write.status, 403);
        const auto read = m_backend.request("GET", "/rest/v1/marketing_banners?select=title&enabled=eq.true&order=sort_order");
        QCOMPARE(read.status, 200);
        // Nine seeded rows less the disabled one make 8. The expired, future and Android-only
        // banners count here, because a table read applies just the filters of its query.
        QCOMPARE(read.array().size(), 8);
    }

private:
    // The extra keys go in last, so one that repeated title or sort_order would replace it.
    static QJsonObject banner(const QString &title, int order, const QJsonObject &extra)
    {
        QJsonObject row{{"title", title}, {"sort_order", order}};
        for (auto it = extra.begin(); it != extra.end(); ++it)
            row.insert(it.key(), it.value());
        return row;
    }

    BackendFixture m_backend;
};

QTEST_GUILESS_MAIN(TestBackendBanners)
#include "tst_backend_banners.moc"
