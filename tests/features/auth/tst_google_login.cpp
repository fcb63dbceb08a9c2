/*
 * Runs signInWithGoogle against a scripted Google chooser and a scripted token exchange, and
 * checks the text the person would see and how far the flow got. Each data row pairs a chooser
 * outcome with an exchange outcome. signIn turns that pair into a GoogleLoginDeps whose callbacks
 * write into a Run, and outcomes compares the Run with the counts of the row.
 */
#include "expected_device_word.h"
#include "await_task.h"
#include "backend_client/backend_errors.h"
#include "core/errors/error_kinds.h"
#include "features/auth/google_auth.h"
#include "google_sign_in/fake_google_sign_in.h"

#include <QtTest>

using namespace corvella;
using corvella::test::expectedDeviceWord;

namespace {

enum class Chooser { Account, NoIdToken, Cancel, Fails };
// Values other than Succeeds become exceptions thrown by the exchange callback. Rows that stop
// before the exchange pass Succeeds as a filler that is not read.
enum class Exchange { Succeeds, Transport, TimedOut, RateLimited, ServerError };

// The callbacks built in signIn hold a reference to this record, so it must outlive the sign-in
// task.
struct Run
{
    FakeGoogleSignIn google;
    // One entry per exchange call, so the size is the call count and the first entry shows which
    // tokens were handed over.
    QList<GoogleAccountTokens> exchanged;
    int codeClears = 0;
};

std::optional<QString> signIn(Run &run, bool available, Chooser chooser, Exchange exchange)
{
    switch (chooser) {
    case Chooser::Account: run.google.setResult(GoogleAccountTokens{QStringLiteral("id-token"), QStringLiteral("access")}); break;
    case Chooser::NoIdToken: run.google.setResult(GoogleAccountTokens{QString(), QStringLiteral("access")}); break;
    case Chooser::Cancel: run.google.setResult(FakeGoogleSignIn::Cancel{}); break;
    case Chooser::Fails: run.google.setResult(GoogleSignInError("the browser could not be opened")); break;
    }
    GoogleLoginDeps deps;
    deps.available = available;
    deps.flavorName = QStringLiteral("dev");
    deps.google = [&run]() -> GoogleSignIn & { return run.google; };
    // The captures live in the closure and not in the coroutine frame, so the closure must stay
    // alive until the task it returned has ended.
    deps.exchange = [&run, exchange](GoogleAccountTokens tokens) -> QCoro::Task<void> {
        // Recorded before any throw, so a failing exchange still counts as one call.
        run.exchanged.append(tokens);
        switch (exchange) {
        case Exchange::Succeeds: break;
        case Exchange::Transport: throw AuthRetryableFetchError(QStringLiteral("connection refused"));
        case Exchange::TimedOut: throw TimeoutError(QStringLiteral("no answer within 25000 ms"));
        case Exchange::RateLimited:
            throw AuthError(QStringLiteral("Too many requests"), QStringLiteral("429"), QStringLiteral("over_request_rate_limit"));
        case Exchange::ServerError: throw AuthError(QStringLiteral("Database error"), QStringLiteral("500"));
        }
        // Makes the lambda a coroutine. The exceptions above are therefore kept in the task and
        // surface when it is awaited, not at the call.
        co_return;
    };
    deps.clearPendingCode = [&run] { ++run.codeClears; };
    // Blocks until the task has ended, so the callbacks are done with run before the caller reads
    // it.
    return awaitTask(signInWithGoogle(std::move(deps)));
}

} // namespace

class TestGoogleLogin : public QObject
{
    Q_OBJECT

private slots:
    void outcomes_data()
    {
        QTest::addColumn<bool>("available");
        QTest::addColumn<Chooser>("chooser");
        QTest::addColumn<Exchange>("exchange");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("signIns");
        QTest::addColumn<int>("exchanges");
        QTest::addColumn<int>("codeClears");

        const QString unfinished = QStringLiteral("Google sign-in didn't finish. Try again, or use your email.");
        // The last three columns count sign-ins, exchanges and code clears. This is the row where
        // all three steps happen, hence 1, 1, 1.
        QTest::newRow("signed in") << true << Chooser::Account << Exchange::Succeeds << QString() << 1 << 1 << 1;
        QTest::newRow("unavailable flavour: text at once, no browser")
            << false << Chooser::Account << Exchange::Succeeds
            << QStringLiteral("Google sign-in isn't available in this %1 version yet. Use your email code instead.").arg(expectedDeviceWord()) << 0 << 0 << 0;
        // The chooser did run, so signIns is 1, but its empty ID token ends the flow before the
        // exchange.
        QTest::newRow("no ID token: no backend call") << true << Chooser::NoIdToken << Exchange::Succeeds << unfinished << 1 << 0 << 0;
        QTest::newRow("cancel: no text") << true << Chooser::Cancel << Exchange::Succeeds << QString() << 1 << 0 << 0;
        QTest::newRow("chooser failure") << true << Chooser::Fails << Exchange::Succeeds << unfinished << 1 << 0 << 0;
        // From here on the exchange is reached and throws: 1, 1, 0. The pending code survives, and
        // each kind of exception has its own text.
        QTest::newRow("transport failure") << true << Chooser::Account << Exchange::Transport
                                           << QStringLiteral("Connection lost. Please check your network and try again.") << 1 << 1 << 0;
        QTest::newRow("time-out") << true << Chooser::Account << Exchange::TimedOut
                                  << QStringLiteral("Request timed out. Please try again.") << 1 << 1 << 0;
        QTest::newRow("refused: rate limit") << true << Chooser::Account << Exchange::RateLimited
                                             << QStringLiteral("Too many tries. Wait a few minutes, then try again.") << 1 << 1 << 0;
        QTest::newRow("refused: server error") << true << Chooser::Account << Exchange::ServerError
                                               << QStringLiteral("Server error. Please try again.") << 1 << 1 << 0;
    }
    void outcomes()
    {
        QFETCH(bool, available);
        QFETCH(Chooser, chooser);
        QFETCH(Exchange, exchange);
        QFETCH(QString, text);
        QFETCH(int, signIns);
        QFETCH(int, exchanges);
        QFETCH(int, codeClears);
        Run run;

        const std::optional<QString> shown = signIn(run, available, chooser, exchange);

        // Folds a missing value into an empty string, so rows with no text accept either form.
        QCOMPARE(shown.value_or(QString()), text);
        QCOMPARE(run.google.signIns(), signIns);
        QCOMPARE(run.exchanged.size(), exchanges);
        // The pending e-mail code goes only with a session.
        QCOMPARE(run.codeClears, codeClears);
        // Without a sign-in there is no last one to ask about, as in the unavailable row.
        if (signIns > 0)
            QVERIFY2(run.google.signedOutBeforeLastSignIn(), "the chooser is asked for every time");
        // first() needs a non-empty list, so rows without an exchange skip the token check.
        if (exchanges > 0) {
            QCOMPARE(run.exchanged.first().idToken, QStringLiteral("id-token"));
            QCOMPARE(run.exchanged.first().accessToken, QStringLiteral("access"));
        }
    }
};

QTEST_GUILESS_MAIN(TestGoogleLogin)
#include "tst_google_login.moc"
