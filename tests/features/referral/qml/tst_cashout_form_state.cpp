/*
 * Runs the cash-out form state against a rewards notifier whose backend calls are held until the
 * test answers them by index. Index 0 is the first load of the record, index 1 the cash-out
 * request and index 2 the reload after a filed request. The tests check which calls a submit
 * makes, what the done signal carries, and what still happens when the form is destroyed before
 * its answer.
 */
#include "core/session/session_providers.h"
#include "domain/referral/providers/referral_calls.h"
#include "domain/referral/providers/rewards_notifier.h"
#include "features/referral/qml/cashout_form_state.h"

#include "backend_fixture.h"
#include "held_referral_calls.h"
#include "signed_in_scope.h"

#include <QCoroSignal>
#include <QJsonArray>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTest>

#include <stdexcept>

using namespace corvella;
using namespace corvella::test;

namespace {

// The minimum of 21,000 differs from the 20,000 that applies to a record without a config, so the
// refusal text in outcomes() matches only if the configured figure is used.
const QJsonObject kCashable{{"cashableMmk", 25000}, {"config", QJsonObject{{"referral_min_payout_mmk", 21000}}}};

} // namespace

// The cash-out form's one request at a time, its outcome texts, and a form that went before its answer.
class TestCashoutFormState : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(m_backend.start()); }
    // Qt runs this before each test and each data row, so a row starts from a reset backend.
    void init() { QVERIFY(m_backend.reset()); }

    void outcomes_data()
    {
        QTest::addColumn<QJsonValue>("reply");
        QTest::addColumn<bool>("refreshes");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("ok");
        QTest::newRow("filed") << QJsonValue(QJsonObject{{"id", "c1"}}) << true << "25,000 Ks is on its way to your KBZPay." << true;
        QTest::newRow("below the configured minimum") << QJsonValue(QJsonObject{{"error", true}, {"reason", "below_minimum"}})
                                                      << false << "The smallest cash-out is 21,000 Ks." << false;
    }
    void outcomes()
    {
        QFETCH(QJsonValue, reply);
        QFETCH(bool, refreshes);
        QFETCH(QString, message);
        QFETCH(bool, ok);
        // GIVEN a record with 25,000 Ks of cash
        ProviderScope scope;
        QString userId;
        provideSignedInClient(scope, m_backend, QStringLiteral("ada@example.com"), userId);
        HeldReferralCalls calls;
        RewardsNotifier rewards(calls, scope.read(currentUserProvider));
        calls.answer(0, kCashable);
        CashoutFormState form;
        form.setSource(&rewards);
        QSignalSpy done(&form, &CashoutFormState::done);
        // WHEN the form is sent, and sent again while busy
        form.submit(QStringLiteral("Ada"), QStringLiteral("09 123"), QStringLiteral("25,000 Ks"), QStringLiteral("kbzpay"));
        QVERIFY(form.busy());
        form.submit(QStringLiteral("Ada"), QStringLiteral("09 123"), QStringLiteral("25,000 Ks"), QStringLiteral("kbzpay"));
        // The second submit adds no entry here, because a busy form does not start another
        // request.
        QCOMPARE(calls.calls, (QStringList{"get_my_rewards", "request_reward_cashout"}));
        QCOMPARE(calls.params.at(1).value("p_amount_mmk").toInteger(), 25000);
        calls.answer(1, reply);
        // A filed request makes the notifier load the record again, and that call is held too. A
        // refusal leaves the record as it was.
        if (refreshes)
            calls.answer(2, kCashable);
        // THEN one outcome comes, and the form may be sent again
        QTRY_COMPARE(done.size(), 1);
        QCOMPARE(done.at(0).at(0).toString(), message);
        QCOMPARE(done.at(0).at(1).toBool(), ok);
        QVERIFY(!form.busy());
    }

    void aFormThatWentHearsNothing()
    {
        ProviderScope scope;
        QString userId;
        provideSignedInClient(scope, m_backend, QStringLiteral("ada@example.com"), userId);
        HeldReferralCalls calls;
        RewardsNotifier rewards(calls, scope.read(currentUserProvider));
        calls.answer(0, kCashable);
        auto form = std::make_unique<CashoutFormState>();
        form->setSource(&rewards);
        int outcomes = 0;
        connect(form.get(), &CashoutFormState::done, this, [&outcomes] { ++outcomes; });
        form->submit(QStringLiteral("Ada"), QStringLiteral("09123456"), QStringLiteral("25000"), QStringLiteral("kbzpay"));
        // WHEN the page closes while the request runs
        form.reset();
        // The notifier outlives the form and still handles this answer.
        calls.answer(1, QJsonObject{{"id", "c1"}});
        // THEN the record is still reloaded, and nothing is announced
        QCOMPARE(calls.calls.value(2), QStringLiteral("get_my_rewards"));
        calls.answer(2, QJsonObject{{"cashouts", QJsonArray{QJsonObject{{"id", "c1"}, {"status", "requested"}}}}});
        // The value is tested before it is dereferenced. Waiting for the open cash-out also lets
        // the reload land first, so the zero count below is not just an early look.
        QTRY_VERIFY(rewards.state().value && rewards.state().value->openCashout());
        QCOMPARE(outcomes, 0);
    }

private:
    BackendFixture m_backend;
};

QTEST_GUILESS_MAIN(TestCashoutFormState)
#include "tst_cashout_form_state.moc"
