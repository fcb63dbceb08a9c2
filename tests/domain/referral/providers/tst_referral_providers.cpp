/*
 * Checks the referral summary and rewards notifiers: when they call the backend, which reply wins,
 * and what stays visible after a failure or a change of user. Most tests use HeldReferralCalls,
 * which records each call in order and leaves it unanswered until the test answers it by its
 * index, so replies can be delayed, reordered or failed at will. Creating a notifier for a
 * signed-in user already makes call 0, and later refreshes and cash-out requests take the next
 * numbers. The change of user runs against the real providers and the local backend, since there
 * the session itself matters.
 */
#include "core/session/session_providers.h"
#include "domain/referral/providers/referral_calls.h"
#include "domain/referral/providers/referral_events.h"
#include "domain/referral/providers/referral_notifier.h"
#include "domain/referral/providers/rewards_notifier.h"
#include "logging/log.h"

#include "await_task.h"
#include "backend_fixture.h"
#include "held_referral_calls.h"
#include "signed_in_scope.h"

#include <QCoreApplication>
#include <QCoroSignal>
#include <QJsonArray>
#include <QJsonObject>
#include <QTest>

#include <stdexcept>

using namespace corvella;
using namespace corvella::test;

// Lets CashoutResult be a column of a test table. The macro has to stand outside any namespace and
// before the type's first use in QVariant.
Q_DECLARE_METATYPE(corvella::CashoutResult)

namespace {

// An exception_ptr can only be read by throwing it again. The pointer must not be null, so callers
// check hasError() first. A failure not derived from std::exception is not caught and leaves the
// function.
QString errorText(const std::exception_ptr &failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception &error) {
        return QString::fromUtf8(error.what());
    }
    return {};
}

QJsonObject balance(qint64 amount)
{
    return QJsonObject{{"balanceMmk", amount}};
}

// Gives a record with one request still in status "requested". The id is what tells a new request
// from one that was open before.
QJsonObject withOpenCashout(const QString &id)
{
    return QJsonObject{{"cashouts", QJsonArray{QJsonObject{{"id", id}, {"amountMmk", 20000}, {"status", "requested"}}}}};
}

} // namespace

// The referral summary and the rewards record over calls the test answers, for a user of the stand-in.
class TestReferralProviders : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(m_backend.start()); }
    void init() { QVERIFY(m_backend.reset()); }

    void signedOutThereIsNoCall()
    {
        ProviderScope scope;
        auto client = std::make_unique<BackendClient>(standInClientOptions(m_backend));
        awaitTask(client->initialize());
        // A lambda holding a unique_ptr itself could not be copied, so the pointer is shared
        // instead. The move empties it, which means the client can be handed out only once.
        auto owned = std::make_shared<std::unique_ptr<BackendClient>>(std::move(client));
        scope.overrideWith(supabaseClientProvider, [owned](ProviderScope &) { return std::move(*owned); });
        HeldReferralCalls calls;
        // The notifiers are built directly on the held calls and take only the current user from
        // the scope.
        ReferralNotifier referral(calls, scope.read(currentUserProvider));
        RewardsNotifier rewards(calls, scope.read(currentUserProvider));
        QVERIFY(calls.calls.isEmpty());
        // Without a user the two differ: the summary is an empty value, while the rewards are an
        // error.
        QCOMPARE(referral.state().value, std::optional<ReferralSummary>(ReferralSummary()));
        QVERIFY(rewards.state().hasError());
        QCOMPARE(errorText(rewards.state().error), QStringLiteral("Signed out"));
        // An explicit refresh also ends without a call when nobody is signed in; the list of calls
        // is still empty after both.
        awaitTask(rewards.refresh());
        awaitTask(referral.refresh());
        QVERIFY(calls.calls.isEmpty());
    }

    void overlappingRefreshesFinishingInReverse()
    {
        ProviderScope scope;
        QString userId;
        provideSignedInClient(scope, m_backend, QStringLiteral("ada@example.com"), userId);
        HeldReferralCalls calls;
        RewardsNotifier rewards(calls, scope.read(currentUserProvider));
        // Call 0 was made by the constructor, so it has to be answered before there is a value.
        calls.answer(0, balance(100));
        QCOMPARE(rewards.state().value->balanceMmk, 100);
        // Two refreshes; the later one answers first.
        QCoro::Task<> first = rewards.refresh();
        QCoro::Task<> second = rewards.refresh();
        // Both refreshes have sent their call before either is answered: the first is call 1 and
        // the second is call 2.
        QCOMPARE(calls.calls.size(), 3);
        // The value of 100 stays readable while the refreshes are under way.
        QVERIFY(rewards.state().hasValue());
        calls.answer(2, balance(300));
        // The older call answers last with 200. It must not replace the 300 of the newer one, so
        // the order of asking decides and not the order of arrival.
        calls.answer(1, balance(200));
        QCOMPARE(rewards.state().value->balanceMmk, 300);
    }

    void aFailedRefreshKeepsTheValue()
    {
        ProviderScope scope;
        QString userId;
        provideSignedInClient(scope, m_backend, QStringLiteral("ada@example.com"), userId);
        HeldReferralCalls calls;
        RewardsNotifier rewards(calls, scope.read(currentUserProvider));
        calls.answer(0, balance(100));
        QCoro::Task<> refreshing = rewards.refresh();
        // Answering with std::nullopt makes the call fail.
        calls.answer(1, std::nullopt);
        // Error and value exist side by side after a failed refresh, so a view can report the
        // failure and still show the old balance.
        QVERIFY(rewards.state().hasError());
        QCOMPARE(rewards.state().value->balanceMmk, 100);
    }

    // An empty summaryError means the summary is not checked for that row. The error texts repeat
    // the refused reply as JSON, or only the error's own word if there is one.
    void refusedReplies_data()
    {
        QTest::addColumn<QJsonValue>("reply");
        QTest::addColumn<QString>("rewardsError");
        QTest::addColumn<QString>("summaryError");
        QTest::newRow("an error") << QJsonValue(QJsonObject{{"error", "not_allowed"}}) << "Rewards unavailable: not_allowed"
                                  << "";
        QTest::newRow("null") << QJsonValue(QJsonValue::Null) << "Rewards unavailable: null"
                              << "Unexpected referral summary response: null";
        QTest::newRow("a list") << QJsonValue(QJsonArray{1}) << "Rewards unavailable: [1]"
                                << "Unexpected referral summary response: [1]";
    }
    void refusedReplies()
    {
        QFETCH(QJsonValue, reply);
        QFETCH(QString, rewardsError);
        QFETCH(QString, summaryError);
        ProviderScope scope;
        QString userId;
        provideSignedInClient(scope, m_backend, QStringLiteral("ada@example.com"), userId);
        HeldReferralCalls calls;
        // Set before the notifiers are built, because their constructors already make the first
        // call.
        calls.answerAtOnce = reply;
        RewardsNotifier rewards(calls, scope.read(currentUserProvider));
        ReferralNotifier referral(calls, scope.read(currentUserProvider));
        QTRY_VERIFY(rewards.state().hasError());
        QCOMPARE(errorText(rewards.state().error), rewardsError);
        if (!summaryError.isEmpty()) {
            QTRY_VERIFY(referral.state().hasError());
            QCOMPARE(errorText(referral.state().error), summaryError);
        }
    }

    void anotherUserNeverSeesTheFirstUsersRecord()
    {
        // GIVEN Ada's record over the stand-in
        ProviderScope scope;
        QString adaId;
        BackendClient *client = provideSignedInClient(scope, m_backend, QStringLiteral("ada@example.com"), adaId);
        QVERIFY(!m_backend.addRewardEntry(adaId, QJsonObject{{"kind", "signup_bonus"}, {"amount_mmk", 2000}, {"status", "available"}})
                     .isEmpty());
        RewardsNotifier &rewards = scope.read(rewardsProvider);
        ReferralNotifier &referral = scope.read(referralProvider);
        QTRY_VERIFY(rewards.state().hasValue());
        QCOMPARE(rewards.state().value->balanceMmk, 2000);
        // The summary can hold a value while a load is still running, so the wait also asks for
        // the end of loading. Otherwise a reply for Ada could still be on its way at sign-out.
        QTRY_VERIFY(referral.state().hasValue() && !referral.state().isLoading());
        // WHEN Ada signs out and Bo signs in on the same client
        awaitTask(client->auth().signOut());
        // After a change of user the old value has to go. This is unlike a failed refresh for the
        // same user, which keeps it.
        QTRY_VERIFY(rewards.state().hasError() && !rewards.state().hasValue());
        QCOMPARE(errorText(rewards.state().error), QStringLiteral("Signed out"));
        QCOMPARE(referral.state().value, std::optional<ReferralSummary>(ReferralSummary()));
        // Signing in on the same client keeps the same notifiers, so they have to notice the new
        // user by themselves.
        QVERIFY(!signInWithEmailCode(*client, m_backend, QStringLiteral("bo@example.com")).isEmpty());
        // THEN neither shows Ada's data
        QTRY_VERIFY(rewards.state().hasValue());
        // Bo has no reward entry, so 0 is his own balance; 2000 would be Ada's.
        QCOMPARE(rewards.state().value->balanceMmk, 0);
        QVERIFY(rewards.state().value->myCode != std::nullopt);
        // AND a refresh refused by the stand-in keeps Bo's record readable
        QVERIFY(m_backend.injectFault(QJsonObject{{"rpc", "get_my_rewards"}, {"status", 503}, {"count", 1}}));
        awaitTask(rewards.refresh());
        QVERIFY(rewards.state().hasError());
        QCOMPARE(rewards.state().value->balanceMmk, 0);
    }

    // An object is judged by its error field. Any other reply says nothing about whether the
    // request was filed, so the refreshed record decides.
    void cashoutReplies_data()
    {
        QTest::addColumn<QJsonValue>("reply");
        // The record the refresh after the request brings; none when no refresh is expected.
        QTest::addColumn<QJsonValue>("refreshed");
        QTest::addColumn<CashoutResult>("result");
        // Undefined marks "no refresh expected". Null cannot serve for this, because it is used as
        // a real reply in this table.
        const QJsonValue none(QJsonValue::Undefined);
        const CashoutResult network{false, QStringLiteral("network"), std::nullopt};
        QTest::newRow("filed") << QJsonValue(QJsonObject{{"id", "c1"}}) << QJsonValue(withOpenCashout("c1"))
                               << CashoutResult{true, std::nullopt, std::nullopt};
        QTest::newRow("a null error counts as filed") << QJsonValue(QJsonObject{{"error", QJsonValue::Null}})
                                                      << QJsonValue(balance(0)) << CashoutResult{true, std::nullopt, std::nullopt};
        // The minimum is cut to a whole number, 30000.7 to 30000, and handed on with the reason.
        QTest::newRow("below the minimum") << QJsonValue(QJsonObject{{"error", true}, {"reason", "below_minimum"}, {"minMmk", 30000.7}})
                                           << none << CashoutResult{false, QStringLiteral("below_minimum"), 30000};
        // A refusal without a reason gives the default result, which is kept apart from the
        // "network" one.
        QTest::newRow("a refusal without a reason") << QJsonValue(QJsonObject{{"error", true}}) << none << CashoutResult{};
        QTest::newRow("a reason that is not text") << QJsonValue(QJsonObject{{"error", true}, {"reason", 5}}) << none << network;
        // Numbers as text are not accepted here, though Rewards accepts them for its balance. A
        // refusal that cannot be read is reported as "network".
        QTest::newRow("a minimum that is not a number")
            << QJsonValue(QJsonObject{{"error", true}, {"reason", "below_minimum"}, {"minMmk", "30000"}}) << none << network;
        // The record had c1 open before and shows c2 afterwards, so a request must have been filed
        // although the reply did not say so.
        QTest::newRow("not an object, a new open request") << QJsonValue(QJsonValue::Null) << QJsonValue(withOpenCashout("c2"))
                                                           << CashoutResult{true, std::nullopt, std::nullopt};
        // Only c1 is open, as before the request, so nothing shows that a new one was filed.
        QTest::newRow("not an object, the old open request") << QJsonValue(QJsonArray{}) << QJsonValue(withOpenCashout("c1"))
                                                             << network;
        QTest::newRow("not an object, nothing open") << QJsonValue(true) << QJsonValue(balance(0)) << network;
    }
    void cashoutReplies()
    {
        QFETCH(QJsonValue, reply);
        QFETCH(QJsonValue, refreshed);
        QFETCH(CashoutResult, result);
        // GIVEN a record with the open request c1, for a non-object reply to be told apart from
        ProviderScope scope;
        QString userId;
        provideSignedInClient(scope, m_backend, QStringLiteral("ada@example.com"), userId);
        HeldReferralCalls calls;
        RewardsNotifier rewards(calls, scope.read(currentUserProvider));
        calls.answer(0, withOpenCashout("c1"));
        // WHEN a request is answered
        std::optional<CashoutResult> outcome;
        // The lambda captures nothing and takes references as parameters. Captures would live in
        // the temporary lambda, which is gone after this statement while the coroutine is still
        // waiting; rewards and outcome live until the end of the test.
        QCoro::Task<> asking = [](RewardsNotifier &notifier, std::optional<CashoutResult> &into) -> QCoro::Task<> {
            into = co_await notifier.requestCashout(QStringLiteral(" Ada "), QStringLiteral("09 123-456"), 25000,
                                                    QStringLiteral("kbzpay"));
        }(rewards, outcome);
        // value() gives an empty text when there is no such call, so a request that was never sent
        // fails the comparison instead of reading past the end.
        QCOMPARE(calls.calls.value(1), QStringLiteral("request_reward_cashout"));
        // Name and number are sent just as typed, with their spaces and hyphen; the notifier does
        // not tidy them.
        QCOMPARE(calls.params.value(1), (QJsonObject{{"p_amount_mmk", 25000}, {"p_method", "kbzpay"},
                                                     {"p_account_name", " Ada "}, {"p_account_number", "09 123-456"}}));
        calls.answer(1, reply);
        // THEN a reply that may have filed it is followed by a refresh that ends before the outcome
        if (!refreshed.isUndefined()) {
            // The result is held back until the refresh has been answered, so a caller that sees
            // it can already read the new record.
            QVERIFY(!outcome);
            QCOMPARE(calls.calls.value(2), QStringLiteral("get_my_rewards"));
            calls.answer(2, refreshed);
        }
        QTRY_VERIFY(outcome);
        QCOMPARE(*outcome, result);
        // Call 0 is the first load and call 1 the request. A third exists only when the reply led
        // to a refresh.
        QCOMPARE(calls.calls.size(), refreshed.isUndefined() ? 2 : 3);
    }

    void aFailedCashoutCallIsANetworkFailure()
    {
        ProviderScope scope;
        QString userId;
        provideSignedInClient(scope, m_backend, QStringLiteral("ada@example.com"), userId);
        HeldReferralCalls calls;
        RewardsNotifier rewards(calls, scope.read(currentUserProvider));
        calls.answer(0, balance(0));
        std::optional<CashoutResult> outcome;
        QCoro::Task<> asking = [](RewardsNotifier &notifier, std::optional<CashoutResult> &into) -> QCoro::Task<> {
            into = co_await notifier.requestCashout(QStringLiteral("Ada"), QStringLiteral("09123456"), 20000,
                                                    QStringLiteral("kbzpay"));
        }(rewards, outcome);
        QStringList lines;
        setLogSink([&lines](const QString &line) { lines << line; });
        calls.answer(1, std::nullopt);
        QTRY_VERIFY(outcome);
        setLogSink({});
        QCOMPARE(*outcome, (CashoutResult{false, QStringLiteral("network"), std::nullopt}));
        // A call that failed outright is not followed by a refresh, unlike a reply that arrived
        // but was not an object.
        QCOMPARE(calls.calls.size(), 2);
        // The log says why, never to whom.
        QCOMPARE(lines, QStringList{QStringLiteral("[Rewards] cash-out request failed: 503 Service Unavailable")});
    }

    void theEventsPlatformComesFirst()
    {
        // "macOS" is filled in when the event names no platform; a platform given by the caller
        // replaces it, as "web" does below.
        QCOMPARE(referralEventProperties({}), (QVariantMap{{"platform", "macOS"}}));
        QCOMPARE(referralEventProperties({{"channel", "viber"}, {"platform", "web"}}),
                 (QVariantMap{{"platform", "web"}, {"channel", "viber"}}));
    }

private:
    BackendFixture m_backend;
};

// No window is needed, but an event loop is, for the coroutines and the network replies;
// QCoreApplication provides it.
QTEST_GUILESS_MAIN(TestReferralProviders)
#include "tst_referral_providers.moc"
