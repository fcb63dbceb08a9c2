/*
 * Checks the order in which checkCodeInTurn tries its three ways and which failure it reports.
 * Each way is a small callback whose ending is picked by a word in the test table, and counters
 * show how far the chain went. The thrown error is then turned into the text for the user, so
 * every failing row covers both the choice of error and its wording.
 */
#include "await_task.h"
#include "backend_client/backend_errors.h"
#include "core/errors/error_helpers.h"
#include "core/errors/error_kinds.h"
#include "features/auth/email_code_auth.h"

#include <QtTest>

using namespace corvella;

namespace {

// How a way of the check ends: "ok", "refused" (auth error with status and code), "transport" (the auth
// client's retryable error), "timeout" (the route retry's time-out), "true"/"false" for the review.
std::exception_ptr failureFor(const QString &kind, const QString &tag)
{
    if (kind == QLatin1String("refused"))
        return std::make_exception_ptr(AuthError(tag + QStringLiteral(" refused"), QStringLiteral("403"), QStringLiteral("otp_expired")));
    // Gives the message "A limited" for tag A, with a status and code that differ from a plain
    // refusal, so a test can tell which way's error came out.
    if (kind == QLatin1String("limited"))
        return std::make_exception_ptr(AuthError(tag + QStringLiteral(" limited"), QStringLiteral("429"), QStringLiteral("over_request_rate_limit")));
    if (kind == QLatin1String("transport"))
        return std::make_exception_ptr(AuthRetryableFetchError(tag + QStringLiteral(" transport")));
    if (kind == QLatin1String("timeout"))
        return std::make_exception_ptr(TimeoutError(tag + QStringLiteral(" timeout")));
    // Any other word, "ok" included, gives a null pointer, which endAs() treats as success. A
    // misspelt kind in the table would therefore pass as an accepted code.
    return {};
}

// Takes its strings by value so that the coroutine owns them. The failure is thrown inside the
// coroutine and so arrives when the task is awaited.
QCoro::Task<void> endAs(QString kind, QString tag)
{
    const std::exception_ptr failure = failureFor(kind, tag);
    if (failure)
        std::rethrow_exception(failure);
    co_return;
}

} // namespace

class TestEmailCodeAuth : public QObject
{
    Q_OBJECT

private slots:
    void chain_data()
    {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<bool>("review");
        QTest::addColumn<int>("bCalls");
        QTest::addColumn<int>("reviewCalls");
        QTest::addColumn<QString>("thrown"); // empty: success; else the failing way's message
        QTest::addColumn<QString>("shown");

        const QString codeText = QStringLiteral("That code didn't work. Check the newest email, or send a new code.");
        QTest::newRow("e-mail code accepted") << "ok" << "ok" << false << 0 << 0 << QString() << QString();
        QTest::newRow("sign-up code accepted") << "refused" << "ok" << false << 1 << 0 << QString() << QString();
        // Both codes are refused, yet the row expects success, because the review callback answers
        // true.
        QTest::newRow("review account") << "refused" << "refused" << true << 1 << 1 << QString() << QString();
        // The two refusals differ on purpose: B fails last, but A's error is the one that must
        // come out.
        QTest::newRow("all refused: way A's error") << "limited" << "refused" << false << 1 << 1 << "A limited"
                                                   << QStringLiteral("Too many tries. Wait a few minutes, then try again.");
        QTest::newRow("refused code text") << "refused" << "refused" << false << 1 << 1 << "A refused" << codeText;
        QTest::newRow("transport failure still tries B and C")
            << "transport" << "refused" << false << 1 << 1 << "A transport"
            << QStringLiteral("Connection lost. Please check your network and try again.");
        // B and the review would both accept, so the zero counts prove that the chain stopped at
        // A.
        QTest::newRow("time-out of A ends the check") << "timeout" << "ok" << true << 0 << 0 << "A timeout"
                                                      << QStringLiteral("Request timed out. Please try again.");
        // Unlike a refusal by B, its time-out replaces A's error and ends the chain before a
        // review that would have accepted.
        QTest::newRow("time-out of B skips the review") << "refused" << "timeout" << true << 1 << 0 << "B timeout"
                                                        << QStringLiteral("Request timed out. Please try again.");
    }
    void chain()
    {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(bool, review);
        QFETCH(int, bCalls);
        QFETCH(int, reviewCalls);
        QFETCH(QString, thrown);
        QFETCH(QString, shown);

        int calledB = 0;
        int calledReview = 0;
        CodeCheckWays ways;
        ways.asEmailCode = [a] { return endAs(a, QStringLiteral("A")); };
        // The counter is captured by reference. This holds because awaitTask() below finishes the
        // chain before the local variables go away.
        ways.asSignupCode = [b, &calledB] {
            ++calledB;
            return endAs(b, QStringLiteral("B"));
        };
        // This lambda is itself a coroutine, so its captures live in the callback object and not
        // in the coroutine frame. The chain has to keep that object alive until the task ends,
        // which is why the ways are moved into it.
        ways.review = [review, &calledReview]() -> QCoro::Task<bool> {
            ++calledReview;
            co_return review;
        };

        std::exception_ptr failure;
        try {
            awaitTask(checkCodeInTurn(std::move(ways)));
        } catch (...) {
            // The failure is stored rather than checked here, so that the call counts are compared
            // for successful and failing rows alike.
            failure = std::current_exception();
        }

        QCOMPARE(calledB, bCalls);
        QCOMPARE(calledReview, reviewCalls);
        if (thrown.isEmpty()) {
            QVERIFY(!failure);
            return;
        }
        QVERIFY(failure);
        try {
            std::rethrow_exception(failure);
        } catch (const std::exception &e) {
            // Looks for the message as a part of what(), so any text the error class puts around
            // it does not matter.
            QVERIFY2(QString::fromUtf8(e.what()).contains(thrown), e.what());
        }
        QCOMPARE(authFriendlyMessage(failure, AuthStep::verifyCode), shown);
    }

    void reviewThatThrowsCountsAsFalse()
    {
        CodeCheckWays ways;
        ways.asEmailCode = [] { return endAs(QStringLiteral("refused"), QStringLiteral("A")); };
        ways.asSignupCode = [] { return endAs(QStringLiteral("refused"), QStringLiteral("B")); };
        ways.review = []() -> QCoro::Task<bool> {
            throw std::runtime_error("function failed");
            // Never reached, but it makes the lambda a coroutine. Without it the exception would
            // leave the call directly instead of arriving through the awaited task.
            co_return true;
        };
        // Expecting AuthError shows that the runtime_error from the review was swallowed and the
        // earlier refusal reported.
        QVERIFY_THROWS_EXCEPTION(AuthError, awaitTask(checkCodeInTurn(std::move(ways))));
    }
};

QTEST_GUILESS_MAIN(TestEmailCodeAuth)
#include "tst_email_code_auth.moc"
