/*
 * Exercises sending and checking e-mail codes with a real client against a local backend. Codes
 * are read from the backend's outbox, and time passes by moving the backend's clock, so expiry and
 * rate limits need no real waiting. Failures are compared as the text a user would see, and the
 * client's session shows whether a sign-in took place. Each test builds its own fixture, so limits
 * and accounts do not carry over.
 */
#include "await_task.h"
#include "backend_client/backend_client.h"
#include "backend_fixture.h"
#include "core/errors/error_helpers.h"
#include "features/auth/email_code_auth.h"

#include <QtTest>

using namespace corvella;

namespace {

// Destroyed in reverse order, so the auth object goes before the client it reaches through its
// callback, and the client before the backend.
struct EmailCodeFixture
{
    test::BackendFixture backend;
    std::unique_ptr<BackendClient> client;
    std::unique_ptr<BackendEmailCodeAuth> auth;

    bool start()
    {
        if (!backend.start())
            return false;
        BackendClientOptions options;
        options.url = backend.url();
        options.publicKey = backend.anonKey();
        // Keeps automatic token refreshes from adding requests of their own, particularly in tests
        // that move the clock.
        options.auth.autoRefreshToken = false;
        client = std::make_unique<BackendClient>(options);
        awaitTask(client->initialize());
        // Operations run directly through the second callback, with no retry around them, so a
        // test sees the first failure as it happened.
        auth = std::make_unique<BackendEmailCodeAuth>([this]() -> BackendClient & { return *client; },
                                                      [](std::function<QCoro::Task<void>()> call) { return call(); });
        return true;
    }

    // The text the code screen shows for the failure of the call.
    template<class Call>
    QString failureText(Call call, AuthStep step)
    {
        // The call has to wait for its task itself, as with awaitTask(); a task that is merely
        // started would keep its exception and nothing would be caught here.
        try {
            call();
        } catch (...) {
            return authFriendlyMessage(std::current_exception(), step);
        }
        // An unexpected success gives an empty string, which then fails the comparison with the
        // expected text.
        return QString();
    }
};

const QString kSignInEmail = QStringLiteral("ada@example.com");

} // namespace

// The e-mail code operations against the stand-in backend, with the codes read from its mail outbox.
class TestEmailCodeSignInIntegration : public QObject
{
    Q_OBJECT

private slots:
    void codeFromTheOutboxSignsIn()
    {
        EmailCodeFixture f;
        QVERIFY(f.start());

        // GIVEN a code e-mailed to a new address
        awaitTask(f.auth->sendCode(kSignInEmail));
        const QString code = f.backend.latestCode(kSignInEmail);
        QCOMPARE(code.size(), 6);

        // WHEN the six digits are checked
        awaitTask(f.auth->verifyCode(kSignInEmail, code));

        // THEN the client holds a session for that address
        QVERIFY(f.client->auth().currentSession());
        // The address was unknown before, so this also shows that checking the code is enough to
        // create the account's session.
        QCOMPARE(f.client->auth().currentSession()->user.email, kSignInEmail);
    }

    void wrongOrExpiredCodeShowsTheCodeText_data()
    {
        QTest::addColumn<bool>("expire");
        QTest::newRow("wrong code") << false;
        QTest::newRow("expired code") << true;
    }
    void wrongOrExpiredCodeShowsTheCodeText()
    {
        QFETCH(bool, expire);
        EmailCodeFixture f;
        QVERIFY(f.start());
        awaitTask(f.auth->sendCode(kSignInEmail));
        // For the expired case this code stays correct and only the clock moves, by 2 * 3600 =
        // 7200 seconds. For the wrong case it becomes "000000", or "111111" if the mailed code
        // happens to be "000000", so it can never match by chance.
        QString code = f.backend.latestCode(kSignInEmail);
        if (expire)
            QVERIFY(f.backend.advanceClock(2 * 3600));
        else
            code = code == QLatin1String("000000") ? QStringLiteral("111111") : QStringLiteral("000000");

        const QString text = f.failureText([&] { awaitTask(f.auth->verifyCode(kSignInEmail, code)); }, AuthStep::verifyCode);

        QCOMPARE(text, QStringLiteral("That code didn't work. Check the newest email, or send a new code."));
        // A refused code must leave the client signed out.
        QVERIFY(!f.client->auth().currentSession());
    }

    void secondRequestWithinAMinuteNamesTheWait()
    {
        EmailCodeFixture f;
        QVERIFY(f.start());
        awaitTask(f.auth->sendCode(kSignInEmail));

        // Follows the first send at once, so the backend is still inside its waiting time for this
        // address.
        const QString text = f.failureText([&] { awaitTask(f.auth->sendCode(kSignInEmail)); }, AuthStep::sendCode);

        // The number of seconds left depends on how long the first request took, so only the words
        // around it are compared.
        QVERIFY2(text.startsWith(QStringLiteral("Wait ")) && text.endsWith(QStringLiteral(" seconds, then ask for a new code.")),
                 qPrintable(text));
    }

    void malformedAddressIsRejected()
    {
        EmailCodeFixture f;
        QVERIFY(f.start());
        // The domain has no dot, and the refusal must be worded as an address problem, not as a
        // failed send.
        const QString text = f.failureText([&] { awaitTask(f.auth->sendCode(QStringLiteral("ada@example"))); }, AuthStep::sendCode);
        QCOMPARE(text, QStringLiteral("That email address doesn't look right. Check it and try again."));
    }

    void reviewSignInFollowsTheDeployment()
    {
        EmailCodeFixture f;
        QVERIFY(f.start());
        const QString reviewer = QStringLiteral("reviewer@example.com");
        const QString reviewCode = QStringLiteral("482913");

        // GIVEN no configuration: the review path is off
        QVERIFY(!awaitTask(tryReviewSignIn(*f.client, reviewer, reviewCode)));

        // WHEN the deployment lists the account
        f.backend.configureReviewSignIn({{reviewer, reviewCode}});

        // THEN another code still fails, with the e-mail code's text
        const QString text = f.failureText([&] { awaitTask(f.auth->verifyCode(reviewer, QStringLiteral("111111"))); },
                                           AuthStep::verifyCode);
        // All three ways have refused by now, and the text is still the one for the e-mailed code,
        // so the user learns nothing about a third way.
        QCOMPARE(text, QStringLiteral("That code didn't work. Check the newest email, or send a new code."));
        QVERIFY(!f.client->auth().currentSession());

        // AND the listed code signs in through the third way
        awaitTask(f.auth->verifyCode(reviewer, reviewCode));
        QVERIFY(f.client->auth().currentSession());
        QCOMPARE(f.client->auth().currentSession()->user.email, reviewer);
    }

    void reviewSignInIsRateLimited()
    {
        EmailCodeFixture f;
        QVERIFY(f.start());
        const QString reviewer = QStringLiteral("reviewer@example.com");
        // The second argument allows three attempts a minute, which keeps the loop below short.
        f.backend.configureReviewSignIn({{reviewer, QStringLiteral("482913")}}, 3);

        // Wrong codes use up the allowance: attempts one to three fail on the code, and the fourth
        // fails although its code is right.
        for (int i = 0; i < 3; ++i)
            QVERIFY(!awaitTask(tryReviewSignIn(*f.client, reviewer, QStringLiteral("000001"))));
        // The right code is refused too once the minute's attempts are used up.
        QVERIFY(!awaitTask(tryReviewSignIn(*f.client, reviewer, QStringLiteral("482913"))));
        // One second more than the minute, after which the same right code is accepted. The
        // earlier refusal was therefore due to the limit alone.
        QVERIFY(f.backend.advanceClock(61));
        QVERIFY(awaitTask(tryReviewSignIn(*f.client, reviewer, QStringLiteral("482913"))));
    }
};

QTEST_GUILESS_MAIN(TestEmailCodeSignInIntegration)
#include "tst_email_code_sign_in_integration.moc"
