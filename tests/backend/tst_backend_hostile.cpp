#include "backend_fixture.h"

#include <QTcpSocket>
#include <QTest>

using corvella::test::BackendFixture;

namespace {

QString repeated(const QString &piece, int times, const QString &separator = QString())
{
    QStringList pieces;
    pieces.reserve(times);
    for (int i = 0; i < times; ++i)
        pieces << piece;
    return pieces.join(separator);
}

} // namespace

// Requests a hostile client would send: each gets a clear refusal (or a closed connection) while the server
// stays up and keeps answering everyone else.
class TestBackendHostile : public QObject
{
    Q_OBJECT

private:
    BackendFixture m_backend;
    QString m_token;

    // A plain request of an ordinary client, answered as usual.
    void verifyStillServing()
    {
        QVERIFY(m_backend.isRunning());
        const auto reply = m_backend.request("GET", "/rest/v1/notes?select=id&limit=1", {}, m_token);
        QCOMPARE(reply.status, 200);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_backend.start());
        m_token = m_backend.signInWithCode("plain@example.com");
        QVERIFY(!m_token.isEmpty());
    }

    void queriesBeyondTheParsersBoundsAreRefused_data()
    {
        QTest::addColumn<QString>("query");
        const QString leaf = QStringLiteral("title.eq.x");
        QTest::newRow("or nested 9,000 levels")
            << "/rest/v1/notes?or=(" + repeated("or(", 9000) + leaf + repeated(")", 9000) + ")";
        QTest::newRow("and nested 17 levels")
            << "/rest/v1/notes?and=(" + repeated("and(", 16) + leaf + repeated(")", 16) + ")";
        QTest::newRow("not.or nested deep")
            << "/rest/v1/notes?not.or=(" + repeated("not.or(", 3000) + leaf + repeated(")", 3000) + ")";
        QTest::newRow("embeds nested 7,000 levels")
            << "/rest/v1/profiles?select=" + repeated("devices(", 7000) + "*" + repeated(")", 7000);
        QTest::newRow("1,000 repeated filters") << "/rest/v1/notes?" + repeated("title=eq.x", 1000, "&");
        QTest::newRow("and of 3,000") << "/rest/v1/notes?and=(" + repeated(leaf, 3000, ",") + ")";
        QTest::newRow("or of 5,000") << "/rest/v1/notes?or=(" + repeated(leaf, 5000, ",") + ")";
        QTest::newRow("order of 5,000 terms") << "/rest/v1/notes?order=" + repeated("title", 5000, ",");
        QTest::newRow("in of 5,000 values") << "/rest/v1/notes?id=in.(" + repeated("x", 5000, ",") + ")";
        QTest::newRow("select of 5,000 columns") << "/rest/v1/notes?select=" + repeated("id", 5000, ",");
    }
    void queriesBeyondTheParsersBoundsAreRefused()
    {
        QFETCH(QString, query);
        const auto reply = m_backend.request("GET", query, {}, m_token);
        QCOMPARE(reply.status, 400);
        QCOMPARE(reply.object().value("code").toString(), QStringLiteral("PGRST100"));
        QVERIFY(!reply.object().value("message").toString().isEmpty());
        verifyStillServing();
    }

    void queriesWithinTheBoundsStillWork_data()
    {
        QTest::addColumn<QString>("query");
        const QString leaf = QStringLiteral("title.eq.x");
        QTest::newRow("or nested 15 levels")
            << "/rest/v1/notes?or=(" + repeated("or(", 14) + leaf + repeated(")", 14) + ")";
        QTest::newRow("or of 100") << "/rest/v1/notes?or=(" + repeated(leaf, 100, ",") + ")";
        QTest::newRow("in of 100 values") << "/rest/v1/notes?id=in.(" + repeated("x", 100, ",") + ")";
        QTest::newRow("parentheses inside quotes")
            << "/rest/v1/notes?or=(title.eq.\"" + repeated("(", 40) + "\",title.eq.y)";
    }
    void queriesWithinTheBoundsStillWork()
    {
        QFETCH(QString, query);
        const auto reply = m_backend.request("GET", query, {}, m_token);
        QCOMPARE(reply.status, 200);
        QCOMPARE(reply.array().size(), 0);
    }
};

QTEST_GUILESS_MAIN(TestBackendHostile)
#include "tst_backend_hostile.moc"
