#include "backend_fixture.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>

using corvella::test::BackendFixture;

namespace {

struct Member
{
    QString token;
    QString id;
};

QString hoursFromNow(BackendFixture &backend, qint64 hours)
{
    Q_UNUSED(backend);
    return QDateTime::currentDateTimeUtc().addSecs(hours * 3600).toString(Qt::ISODateWithMs);
}

} // namespace

// The referral programme's two calls: the caller's own rows only, and the amounts the server computes.
class TestBackendRewards : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(m_backend.start()); }
    void init() { QVERIFY(m_backend.reset()); }

    void theRecordFollowsTheRules()
    {
        // GIVEN Ada with two friends, Bo (2 of 3 notes saved) and Cy (paid), and four ledger entries
        QVERIFY(m_backend.configureRewards(QJsonObject{{"unlock_notes", 3}}));
        const Member ada = member("ada@example.com");
        const Member bo = member("bo@example.com");
        const Member cy = member("cy@example.com");
        QVERIFY(m_backend.requestJson("PATCH", "/rest/v1/profiles?id=eq." + bo.id, QJsonObject{{"display_name", "Bo"}}, bo.token).status < 300);
        for (const char *title : {"one", "two"})
            QCOMPARE(m_backend.requestJson("POST", "/rest/v1/notes", QJsonObject{{"title", title}}, bo.token).status, 201);
        QVERIFY(!m_backend.addReferral(ada.id, bo.id).isEmpty());
        QVERIFY(!m_backend.addReferral(ada.id, cy.id, QJsonObject{{"status", "completed"}, {"paid", true}}).isEmpty());
        const QString releaseAt = hoursFromNow(m_backend, 48);
        QVERIFY(!m_backend.addRewardEntry(ada.id, entry("referral_payment", 5000, "available")).isEmpty());
        QVERIFY(!m_backend.addRewardEntry(ada.id, entry("signup_bonus", 2000, "available")).isEmpty());
        QVERIFY(!m_backend.addRewardEntry(ada.id, entry("redeem_cash", -1000, "available")).isEmpty());
        QVERIFY(!m_backend.addRewardEntry(ada.id, entry("referral_payment", 3000, "held", releaseAt)).isEmpty());
        // WHEN Ada asks
        const QJsonObject rewards = call("get_my_rewards", ada.token).object();
        QVERIFY2(rewards.contains("balanceMmk"), QJsonDocument(rewards).toJson().constData());
        // THEN the amounts are the server's
        QCOMPARE(rewards.value("balanceMmk").toInteger(), 6000);
        QCOMPARE(rewards.value("heldMmk").toInteger(), 3000);
        QCOMPARE(rewards.value("cashableMmk").toInteger(), 4000);
        QCOMPARE(rewards.value("nextRelease").toObject().value("amountMmk").toInteger(), 3000);
        QCOMPARE(rewards.value("unlockNotes").toInteger(), 3);
        QCOMPARE(rewards.value("entries").toArray().size(), 4);
        QCOMPARE(rewards.value("payoutMethods").toArray().size(), 2);
        QCOMPARE(rewards.value("config").toObject().value("referral_min_payout_mmk").toInteger(), 20000);
        const QJsonArray friends = rewards.value("friends").toArray();
        QCOMPARE(friends.size(), 2);
        QCOMPARE(friends.at(0).toObject().value("name").toString(), QStringLiteral("Bo"));
        QCOMPARE(friends.at(0).toObject().value("notes").toInteger(), 2);
        QCOMPARE(friends.at(0).toObject().value("paid"), QJsonValue(false));
        QVERIFY(friends.at(1).toObject().value("name").isString());
        QCOMPARE(friends.at(1).toObject().value("paid"), QJsonValue(true));
        QCOMPARE(friends.at(1).toObject().value("status").toString(), QStringLiteral("completed"));
        QVERIFY(rewards.value("myCode").isString());
        // AND moving the clock past the held time releases it
        QVERIFY(m_backend.advanceClock(48 * 3600));
        // A session made after the move: the first one has expired by then.
        const QJsonObject later = call("get_my_rewards", member("ada@example.com").token).object();
        QCOMPARE(later.value("heldMmk").toInteger(), 0);
        QCOMPARE(later.value("balanceMmk").toInteger(), 9000);
        QCOMPARE(later.value("cashableMmk").toInteger(), 7000);
        QVERIFY(later.value("nextRelease").isNull());
    }

    void theAmountRules_data()
    {
        QTest::addColumn<QJsonArray>("entries");
        QTest::addColumn<qint64>("advance");
        QTest::addColumn<qint64>("balance");
        QTest::addColumn<qint64>("held");
        QTest::addColumn<qint64>("cashable");
        // Times are hours from now; the clock moves by `advance` seconds before the call.
        QTest::newRow("released at the exact time") << QJsonArray{entryIn("referral_payment", 500, "held", 1)} << qint64(3600)
                                                    << qint64(500) << qint64(0) << qint64(500);
        QTest::newRow("held a second before") << QJsonArray{entryIn("referral_payment", 500, "held", 1)} << qint64(3599)
                                              << qint64(0) << qint64(500) << qint64(0);
        QTest::newRow("cash is capped at the balance")
            << QJsonArray{entryIn("referral_payment", 5000, "available", 0), entryIn("spent_on_plan", -4000, "available", 0)}
            << qint64(0) << qint64(1000) << qint64(0) << qint64(1000);
        QTest::newRow("returned cash counts, redeemed cash does not")
            << QJsonArray{entryIn("cash_returned", 800, "available", 0), entryIn("redeem_cash", -300, "available", 0),
                          entryIn("signup_bonus", 1000, "available", 0)}
            << qint64(0) << qint64(1500) << qint64(0) << qint64(500);
        QTest::newRow("nothing") << QJsonArray{} << qint64(0) << qint64(0) << qint64(0) << qint64(0);
    }
    void theAmountRules()
    {
        QFETCH(QJsonArray, entries);
        QFETCH(qint64, advance);
        QFETCH(qint64, balance);
        QFETCH(qint64, held);
        QFETCH(qint64, cashable);
        const Member ada = member("ada@example.com");
        for (const QJsonValue &line : entries) {
            QJsonObject seeded = line.toObject();
            const qint64 hours = seeded.take("in_hours").toInteger();
            if (seeded.value("status") == QJsonValue("held"))
                seeded.insert("available_at", hoursFromNow(m_backend, hours));
            QVERIFY(!m_backend.addRewardEntry(ada.id, seeded).isEmpty());
        }
        if (advance > 0)
            QVERIFY(m_backend.advanceClock(advance));
        // A session made after a move: the first one has expired by then.
        const QString token = advance > 0 ? member("ada@example.com").token : ada.token;
        const QJsonObject rewards = call("get_my_rewards", token).object();
        QVERIFY2(rewards.contains("balanceMmk"), QJsonDocument(rewards).toJson().constData());
        QCOMPARE(rewards.value("balanceMmk").toInteger(), balance);
        QCOMPARE(rewards.value("heldMmk").toInteger(), held);
        QCOMPARE(rewards.value("cashableMmk").toInteger(), cashable);
    }

    void anotherUserNeverSeesTheseRows()
    {
        const Member ada = member("ada@example.com");
        const Member bo = member("bo@example.com");
        QVERIFY(!m_backend.addReferral(ada.id, bo.id).isEmpty());
        QVERIFY(!m_backend.addRewardEntry(ada.id, entry("signup_bonus", 2000, "available")).isEmpty());
        const QJsonObject bos = call("get_my_rewards", bo.token).object();
        QCOMPARE(bos.value("balanceMmk").toInteger(), 0);
        QVERIFY(bos.value("entries").toArray().isEmpty());
        QVERIFY(bos.value("friends").toArray().isEmpty());
        QVERIFY(call("get_my_referral_summary", bo.token).object().value("referrals").toArray().isEmpty());
        // Ada's summary names Bo, with text fields as text or null.
        const QJsonObject adas = call("get_my_referral_summary", ada.token).object();
        const QJsonArray referrals = adas.value("referrals").toArray();
        QCOMPARE(referrals.size(), 1);
        QVERIFY(referrals.at(0).toObject().value("createdAt").isString());
        QVERIFY(referrals.at(0).toObject().value("refereeName").isNull());
        QVERIFY(referrals.at(0).toObject().value("rewardedAt").isNull());
        // Signed out, neither call answers.
        QCOMPARE(m_backend.requestJson("POST", "/rest/v1/rpc/get_my_rewards", QJsonObject{}).status / 100, 4);
        // REST never reaches the tables.
        QCOMPARE(m_backend.request("GET", "/rest/v1/reward_entries", {}, ada.token).status / 100, 4);
    }

private:
    Member member(const char *email)
    {
        const QJsonObject session = m_backend.signInSession(QString::fromLatin1(email));
        return {session.value("access_token").toString(), BackendFixture::userIdOf(session)};
    }
    static QJsonObject entry(const char *kind, qint64 amount, const char *status, const QString &availableAt = {})
    {
        QJsonObject line{{"kind", kind}, {"amount_mmk", amount}, {"status", status}};
        if (!availableAt.isEmpty())
            line.insert("available_at", availableAt);
        return line;
    }
    static QJsonObject entryIn(const char *kind, qint64 amount, const char *status, qint64 hours)
    {
        return QJsonObject{{"kind", kind}, {"amount_mmk", amount}, {"status", status}, {"in_hours", hours}};
    }
    QJsonDocument call(const char *procedure, const QString &token)
    {
        return m_backend.requestJson("POST", QStringLiteral("/rest/v1/rpc/") + QLatin1String(procedure), QJsonObject{}, token).json();
    }

    BackendFixture m_backend;
};

QTEST_GUILESS_MAIN(TestBackendRewards)
#include "tst_backend_rewards.moc"
