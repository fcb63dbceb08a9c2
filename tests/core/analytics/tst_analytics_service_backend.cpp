#include "core/analytics/analytics_service.h"

#include "await_task.h"
#include "backend_fixture.h"
#include "signed_in_client.h"

#include <QTest>

using namespace corvella;
using namespace corvella::test;

// The events the backend keeps, against the stand-in: a row owned by the caller, never by someone else.
class TestAnalyticsServiceBackend : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(m_backend.start()); }

    void aRowLandsOwnedByTheCaller()
    {
        QVERIFY(m_backend.reset());
        QString adaId;
        std::unique_ptr<BackendClient> ada = signedInClient(m_backend, QStringLiteral("ada@example.com"), adaId);
        QString boId;
        std::unique_ptr<BackendClient> bo = signedInClient(m_backend, QStringLiteral("bo@example.com"), boId);

        awaitTask(AnalyticsService::track(*ada, adaId, QStringLiteral("profile_setup_completed"), {{"step", 2}}));
        // A row naming another user is refused; the call still returns.
        awaitTask(AnalyticsService::track(*bo, adaId, QStringLiteral("forged"), {}));

        const QJsonArray rows = m_backend.request("GET", QStringLiteral("/rest/v1/analytics_events?select=*"), {}, m_backend.serviceKey()).array();
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows.at(0)["user_id"].toString(), adaId);
        QCOMPARE(rows.at(0)["event"].toString(), QStringLiteral("profile_setup_completed"));
        QCOMPARE(rows.at(0)["properties"].toObject().value("step").toInt(), 2);
    }

private:
    BackendFixture m_backend;
};

QTEST_MAIN(TestAnalyticsServiceBackend)
#include "tst_analytics_service_backend.moc"
