/*
 * Drives a real backend over HTTP to check how reward ledger lines turn into balance, held and
 * cashable amounts, and how cash-out requests are filed, refused and settled. A test signs users
 * in, seeds ledger lines and referrals through the fixture, then calls a stored procedure with the
 * user's token and compares the JSON reply. The tests share one backend, started once and reset
 * before each test, so none can count on rows from another. Where time matters, lines are seeded
 * first, then the server's clock is moved, then the user signs in again before the call.
 */
#include "backend_fixture.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTest>

using corvella::test::BackendFixture;

namespace {

// One signed-in session: the token authorises calls as this user, while the id names the same user
// when rows are seeded through the fixture.
struct Member
{
    QString token;
    QString id;
};

// Gives a UTC time in ISO format with milliseconds. It reads the test process's clock, which
// advanceClock() does not move, so it has to be called before the move: a line held for 48 hours
// is then released by moving the server 48 * 3600 seconds.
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
    // A failed start fails initTestCase(), and Qt Test then runs none of the tests.
    void initTestCase() { QVERIFY(m_backend.start()); }
    void init() { QVERIFY(m_backend.reset()); }

    void theRecordFollowsTheRules()
    {
        // GIVEN Ada with two friends, Bo (2 of 3 notes saved) and Cy (paid), and four ledger entries
        QVERIFY(m_backend.configureRewards(QJsonObject{{"unlock_notes", 3}}));
        const Member ada = member("ada@example.com");
        const Member bo = member("bo@example.com");
        const Member cy = member("cy@example.com");
        // Bo gets a display name and Cy gets none, so the friends list is checked with both.
        QVERIFY(m_backend.requestJson("PATCH", "/rest/v1/profiles?id=eq." + bo.id, QJsonObject{{"display_name", "Bo"}}, bo.token).status < 300);
        // Two notes against an unlock_notes of 3 leave Bo one short, which gives the friends list
        // a partial count to report.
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
        // toInteger() turns a missing field into 0, so presence is checked first; on failure the
        // whole reply is printed.
        QVERIFY2(rewards.contains("balanceMmk"), QJsonDocument(rewards).toJson().constData());
        // THEN the amounts are the server's
        QCOMPARE(rewards.value("balanceMmk").toInteger(), 6000);
        // Held money is counted apart from the balance, which is 5000 + 2000 - 1000 = 6000 without
        // this 3000.
        QCOMPARE(rewards.value("heldMmk").toInteger(), 3000);
        // The signup bonus counts towards the balance but cannot be cashed: 5000 - 1000 = 4000.
        QCOMPARE(rewards.value("cashableMmk").toInteger(), 4000);
        QCOMPARE(rewards.value("nextRelease").toObject().value("amountMmk").toInteger(), 3000);
        QCOMPARE(rewards.value("unlockNotes").toInteger(), 3);
        QCOMPARE(rewards.value("entries").toArray().size(), 4);
        // This test sets neither the payout methods nor the minimum, so both come from the
        // backend's own settings. The cash-out tests are built on the same 20000.
        QCOMPARE(rewards.value("payoutMethods").toArray().size(), 2);
        QCOMPARE(rewards.value("config").toObject().value("referral_min_payout_mmk").toInteger(), 20000);
        const QJsonArray friends = rewards.value("friends").toArray();
        QCOMPARE(friends.size(), 2);
        // Friends are expected in the order their referrals were added, so Bo is at 0 and Cy at 1.
        QCOMPARE(friends.at(0).toObject().value("name").toString(), QStringLiteral("Bo"));
        QCOMPARE(friends.at(0).toObject().value("notes").toInteger(), 2);
        // Compared as a JSON value because toBool() would also read a missing field as false.
        QCOMPARE(friends.at(0).toObject().value("paid"), QJsonValue(false));
        // Cy never set a display name, yet the list must still carry text here and not null.
        QVERIFY(friends.at(1).toObject().value("name").isString());
        QCOMPARE(friends.at(1).toObject().value("paid"), QJsonValue(true));
        QCOMPARE(friends.at(1).toObject().value("status").toString(), QStringLiteral("completed"));
        QVERIFY(rewards.value("myCode").isString());
        // AND moving the clock past the held time releases it
        QVERIFY(m_backend.advanceClock(48 * 3600));
        // A session made after the move: the first one has expired by then.
        const QJsonObject later = call("get_my_rewards", member("ada@example.com").token).object();
        // The released 3000 moves into both other sums: 6000 + 3000 = 9000 for the balance and
        // 4000 + 3000 = 7000 for the cash.
        QCOMPARE(later.value("heldMmk").toInteger(), 0);
        QCOMPARE(later.value("balanceMmk").toInteger(), 9000);
        QCOMPARE(later.value("cashableMmk").toInteger(), 7000);
        // isNull() is false for a missing key, so the reply must keep nextRelease and set it to
        // null.
        QVERIFY(later.value("nextRelease").isNull());
    }

    // The rows pin down the arithmetic. The balance sums the lines that are available or past
    // their release time; the cash sums just the referral payments, returned cash and redeemed
    // cash among them, and may not exceed the balance.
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
        // One second short of the 3600 in the row above, so the line still counts as held and adds
        // nothing to the balance or the cash.
        QTest::newRow("held a second before") << QJsonArray{entryIn("referral_payment", 500, "held", 1)} << qint64(3599)
                                              << qint64(0) << qint64(500) << qint64(0);
        // Spending on a plan lowers the balance but not the cash sum: the cash lines give 5000,
        // the balance is 5000 - 4000 = 1000, and the smaller of the two is the answer.
        QTest::newRow("cash is capped at the balance")
            << QJsonArray{entryIn("referral_payment", 5000, "available", 0), entryIn("spent_on_plan", -4000, "available", 0)}
            << qint64(0) << qint64(1000) << qint64(0) << qint64(1000);
        // The balance is 800 - 300 + 1000 = 1500. The cash leaves out the signup bonus: 800 - 300
        // = 500.
        QTest::newRow("returned cash counts, redeemed cash does not")
            << QJsonArray{entryIn("cash_returned", 800, "available", 0), entryIn("redeem_cash", -300, "available", 0),
                          entryIn("signup_bonus", 1000, "available", 0)}
            << qint64(0) << qint64(1500) << qint64(0) << qint64(500);
        // An empty ledger must give zeros, not absent fields.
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
            // in_hours exists for this test alone. take() removes it while reading it, so the line
            // handed to the fixture holds ledger fields and nothing else.
            const qint64 hours = seeded.take("in_hours").toInteger();
            // A release time is added to held lines only; for available ones the hours are
            // ignored.
            if (seeded.value("status") == QJsonValue("held"))
                seeded.insert("available_at", hoursFromNow(m_backend, hours));
            QVERIFY(!m_backend.addRewardEntry(ada.id, seeded).isEmpty());
        }
        // Rows with an advance of 0 leave the clock alone and go on with the first token.
        if (advance > 0)
            QVERIFY(m_backend.advanceClock(advance));
        // A session made after a move: the first one has expired by then.
        const QString token = advance > 0 ? member("ada@example.com").token : ada.token;
        const QJsonObject rewards = call("get_my_rewards", token).object();
        // Several rows expect 0, which a failed call without these fields would also seem to give.
        QVERIFY2(rewards.contains("balanceMmk"), QJsonDocument(rewards).toJson().constData());
        QCOMPARE(rewards.value("balanceMmk").toInteger(), balance);
        QCOMPARE(rewards.value("heldMmk").toInteger(), held);
        QCOMPARE(rewards.value("cashableMmk").toInteger(), cashable);
    }

    // Bo is the friend in Ada's referral, so a row that mentions him exists, yet it must show up
    // in Ada's lists and not in his.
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
        // Bo has no display name here. Unlike the friends list of get_my_rewards, the summary
        // reports that as null.
        QVERIFY(referrals.at(0).toObject().value("refereeName").isNull());
        QVERIFY(referrals.at(0).toObject().value("rewardedAt").isNull());
        // Signed out, neither call answers.
        QCOMPARE(m_backend.requestJson("POST", "/rest/v1/rpc/get_my_rewards", QJsonObject{}).status / 100, 4);
        // REST never reaches the tables.
        QCOMPARE(m_backend.request("GET", "/rest/v1/reward_entries", {}, ada.token).status / 100, 4);
    }

    // The checks run in the order open request, name, number, method, minimum, cash. The early
    // rows break later rules as well, so a changed order shows up as a different reason.
    void aCashoutRequestIsCheckedInOrder_data()
    {
        QTest::addColumn<bool>("openFirst");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("method");
        QTest::addColumn<qint64>("amount");
        QTest::addColumn<QString>("reason");
        // Ada has 30,000 Ks of cash; each row breaks the rules from its own one on, so only the first counts.
        QTest::newRow("an open request first") << true << "" << "1" << "nope" << qint64(1) << "open_request";
        QTest::newRow("a blank name") << false << "  " << "1" << "nope" << qint64(1) << "bad_name";
        // Spaces and dashes do not count, which leaves the five digits 09123.
        QTest::newRow("a short number") << false << "Ada" << "09-12 3" << "nope" << qint64(1) << "bad_number";
        QTest::newRow("a number of 16 digits") << false << "Ada" << "0912345678901234" << "kbzpay" << qint64(25000) << "bad_number";
        QTest::newRow("letters in the number") << false << "Ada" << "09abc45678" << "kbzpay" << qint64(25000) << "bad_number";
        // The separators are accepted in this number, so the check gets past it and stops at the
        // method.
        QTest::newRow("an unknown method") << false << "Ada" << "09 123-456 78" << "nope" << qint64(1) << "bad_method";
        // One below the minimum of 20000, and well within the cash, so no other rule can be the
        // cause.
        QTest::newRow("below the minimum") << false << "Ada" << "09123456" << "kbzpay" << qint64(19999) << "below_minimum";
        QTest::newRow("above the cash") << false << "Ada" << "09123456" << "aya_pay" << qint64(30001) << "insufficient_cash";
        // The upper bound is inclusive: 30000 of 30000 may be requested, while 30001 in the row
        // above may not. The empty reason marks a row that must be accepted.
        QTest::newRow("all of the cash") << false << "Ada" << "09 123-456" << "aya_pay" << qint64(30000) << "";
    }
    void aCashoutRequestIsCheckedInOrder()
    {
        QFETCH(bool, openFirst);
        QFETCH(QString, name);
        QFETCH(QString, number);
        QFETCH(QString, method);
        QFETCH(qint64, amount);
        QFETCH(QString, reason);
        const Member ada = member("ada@example.com");
        // With openFirst the earlier request takes 20000 of the 50000, so 30000 of cash is left in
        // either case.
        QVERIFY(!m_backend.addRewardEntry(ada.id, entry("referral_payment", openFirst ? 50000 : 30000, "available")).isEmpty());
        if (openFirst)
            QVERIFY(!cashout(ada.token, 20000, "kbzpay", "Ada", "09123456").contains("error"));
        const QJsonObject reply = cashout(ada.token, amount, method, name, number);
        if (reason.isEmpty()) {
            QVERIFY2(!reply.contains("error"), QJsonDocument(reply).toJson().constData());
            return;
        }
        QVERIFY2(reply.value("error") == QJsonValue(true), QJsonDocument(reply).toJson().constData());
        QCOMPARE(reply.value("reason").toString(), reason);
        // The minimum is sent along with the below_minimum refusal and with no other.
        QCOMPARE(reply.contains("minMmk"), reason == u"below_minimum");
        if (reply.contains("minMmk"))
            QCOMPARE(reply.value("minMmk").toInteger(), 20000);
    }

    void aFiledCashoutLeavesTheBalanceAndCanBeDeclined()
    {
        // GIVEN Ada with 25,000 Ks of cash
        const Member ada = member("ada@example.com");
        QVERIFY(!m_backend.addRewardEntry(ada.id, entry("referral_payment", 25000, "available")).isEmpty());
        // WHEN she asks for all of it
        const QJsonObject filed = cashout(ada.token, 25000, "kbzpay", "Ada Lovelace", "09 123 456 789");
        QVERIFY2(!filed.contains("error"), QJsonDocument(filed).toJson().constData());
        // THEN the record shows one open request and a redeem_cash line, and the account is nowhere in it
        const QJsonObject after = call("get_my_rewards", ada.token).object();
        const QJsonArray cashouts = after.value("cashouts").toArray();
        QCOMPARE(cashouts.size(), 1);
        QCOMPARE(cashouts.at(0).toObject().value("status").toString(), QStringLiteral("requested"));
        QCOMPARE(cashouts.at(0).toObject().value("amountMmk").toInteger(), 25000);
        QCOMPARE(after.value("balanceMmk").toInteger(), 0);
        QCOMPARE(after.value("cashableMmk").toInteger(), 0);
        // The newest ledger line comes first: filing the request added this one after the seeded
        // payment.
        QCOMPARE(after.value("entries").toArray().at(0).toObject().value("kind").toString(), QStringLiteral("redeem_cash"));
        QCOMPARE(after.value("entries").toArray().at(0).toObject().value("amountMmk").toInteger(), -25000);
        // Searching the serialised reply covers every nested field, so the account name or number
        // fails the test wherever it might appear.
        const QByteArray written = QJsonDocument(after).toJson();
        QVERIFY(!written.contains("Lovelace") && !written.contains("123 456"));
        QCOMPARE(m_backend.request("GET", "/rest/v1/reward_cashout_accounts", {}, ada.token).status / 100, 4);
        // AND a second request is refused while it is open
        QCOMPARE(cashout(ada.token, 20000, "kbzpay", "Ada", "09123456").value("reason").toString(), QStringLiteral("open_request"));
        // WHEN it is declined
        const QString id = cashouts.at(0).toObject().value("id").toString();
        // Settling works once. After the decline has returned the money, marking the same request
        // paid must fail, or the amount would leave twice.
        QVERIFY(m_backend.settleCashout(id, QStringLiteral("declined"), QStringLiteral("the name did not match")));
        QVERIFY(!m_backend.settleCashout(id, QStringLiteral("paid")));
        // THEN the money is back and a new request may be filed
        const QJsonObject declined = call("get_my_rewards", ada.token).object();
        QCOMPARE(declined.value("cashouts").toArray().at(0).toObject().value("status").toString(), QStringLiteral("declined"));
        QCOMPARE(declined.value("cashouts").toArray().at(0).toObject().value("reason").toString(), QStringLiteral("the name did not match"));
        QCOMPARE(declined.value("entries").toArray().at(0).toObject().value("kind").toString(), QStringLiteral("cash_returned"));
        // The ledger keeps all three lines: 25000 - 25000 + 25000 = 25000.
        QCOMPARE(declined.value("cashableMmk").toInteger(), 25000);
        QVERIFY(!cashout(ada.token, 20000, "aya_pay", "Ada", "09123456").contains("error"));
    }

    void twoRequestsAtOnceLeaveOneOpen()
    {
        // 60000 would cover three requests of 20000, so a refusal of the second cannot come from a
        // lack of cash.
        const Member ada = member("ada@example.com");
        QVERIFY(!m_backend.addRewardEntry(ada.id, entry("referral_payment", 60000, "available")).isEmpty());
        // Both are on the wire before either is answered.
        QNetworkAccessManager network;
        QList<QNetworkReply *> replies;
        for (int i = 0; i < 2; ++i) {
            // requestJson() hands back a finished reply, which would put the two requests one
            // after the other. They are built by hand here, with the same headers and body, so
            // that both can be pending together.
            QNetworkRequest request(m_backend.url().resolved(QUrl(QStringLiteral("/rest/v1/rpc/request_reward_cashout"))));
            request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
            request.setRawHeader("apikey", m_backend.anonKey().toUtf8());
            request.setRawHeader("Authorization", "Bearer " + ada.token.toUtf8());
            replies << network.post(request, QJsonDocument(cashoutParams(20000, "kbzpay", "Ada", "09123456")).toJson());
        }
        // The macro runs the event loop while it waits; without that neither request would
        // progress.
        QTRY_VERIFY(replies.at(0)->isFinished() && replies.at(1)->isFinished());
        int filed = 0;
        // Either request may win, so the successes are counted and no particular reply is expected
        // to be the refused one.
        for (QNetworkReply *reply : replies)
            filed += QJsonDocument::fromJson(reply->readAll()).object().contains("error") ? 0 : 1;
        qDeleteAll(replies);
        QCOMPARE(filed, 1);
        // The stored record must agree with the replies: a refused request leaves no row behind.
        QCOMPARE(call("get_my_rewards", ada.token).object().value("cashouts").toArray().size(), 1);
    }

private:
    // Signs in anew on each call. Calling it again with the same address gives the same user a
    // fresh token, which is how tests carry on after moving the clock.
    Member member(const char *email)
    {
        const QJsonObject session = m_backend.signInSession(QString::fromLatin1(email));
        return {session.value("access_token").toString(), BackendFixture::userIdOf(session)};
    }
    // Builds a ledger line as the fixture takes it. Without a release time the available_at field
    // is left out, not sent empty.
    static QJsonObject entry(const char *kind, qint64 amount, const char *status, const QString &availableAt = {})
    {
        QJsonObject line{{"kind", kind}, {"amount_mmk", amount}, {"status", status}};
        if (!availableAt.isEmpty())
            line.insert("available_at", availableAt);
        return line;
    }
    // Data functions run once, before the init() of their first row, so a fixed time made there
    // would age. The offset in hours is stored instead and turned into a time when the row runs.
    static QJsonObject entryIn(const char *kind, qint64 amount, const char *status, qint64 hours)
    {
        return QJsonObject{{"kind", kind}, {"amount_mmk", amount}, {"status", status}, {"in_hours", hours}};
    }
    // Shared by cashout() and the test that posts two requests at once, so both send the same
    // parameter names.
    static QJsonObject cashoutParams(qint64 amount, const QString &method, const QString &name, const QString &number)
    {
        return QJsonObject{{"p_amount_mmk", amount}, {"p_method", method}, {"p_account_name", name}, {"p_account_number", number}};
    }
    // Returns the body alone: callers tell a refusal by its error field, not by the HTTP status.
    QJsonObject cashout(const QString &token, qint64 amount, const QString &method, const QString &name, const QString &number)
    {
        return m_backend.requestJson("POST", QStringLiteral("/rest/v1/rpc/request_reward_cashout"),
                                     cashoutParams(amount, method, name, number), token).object();
    }
    // Posts an empty object because these procedures take no user parameter; the token alone
    // decides whose rows come back.
    QJsonDocument call(const char *procedure, const QString &token)
    {
        return m_backend.requestJson("POST", QStringLiteral("/rest/v1/rpc/") + QLatin1String(procedure), QJsonObject{}, token).json();
    }

    BackendFixture m_backend;
};

// Runs under a QCoreApplication: the network code needs an event loop but no display.
QTEST_GUILESS_MAIN(TestBackendRewards)
#include "tst_backend_rewards.moc"
