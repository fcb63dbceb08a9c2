/*
 * Checks three decisions around a lost session: whether a failed refresh means the session is dead
 * or its state unknown, what to do with kept work when a user signs in, and how the uid of that
 * kept work is stored. The first two are table-driven: a _data function fills the rows and Qt Test
 * runs the function of the same name once for each. Failure classification is entered twice, with
 * hand-filled ClassifiedError values and with exceptions as thrown by the client. The uid tests go
 * through an in-memory keychain, where failures end as log lines and not as exceptions.
 */
#include "core/auth/session_recovery.h"

#include "backend_client/backend_errors.h"
#include "keychain/in_memory_keychain_store.h"
#include "logging/log.h"
#include "optional_text_metatype.h"

#include <QTest>
#include <qcorotask.h>

using namespace corvella;

// The test tables store values of these types, so each needs a metatype before addColumn or QFETCH
// names it. The macro has to stand at global scope, outside any namespace.
Q_DECLARE_METATYPE(corvella::ClassifiedError)
Q_DECLARE_METATYPE(corvella::SessionCheck)
Q_DECLARE_METATYPE(corvella::KeptWorkAction)
Q_DECLARE_METATYPE(std::exception_ptr)

namespace {

// Fixes the type name so that rows differ only in status and kind. The status stays text, because
// a value that is not a number is one of the cases.
ClassifiedError authError(std::optional<QString> status, ErrorKind kind = ErrorKind::authService)
{
    ClassifiedError error;
    error.kind = kind;
    error.typeName = QStringLiteral("AuthException");
    error.status = std::move(status);
    return error;
}

} // namespace

class TestSessionRecovery : public QObject
{
    Q_OBJECT

private slots:
    void classifyRefreshFailure_data();
    void classifyRefreshFailure();
    void classifyClientErrors_data();
    void classifyClientErrors();
    void keptWorkActionOnSignIn_data();
    void keptWorkActionOnSignIn();
    void keptWorkUidRoundTrip();
    void keptWorkUidFailures();
};

void TestSessionRecovery::classifyRefreshFailure_data()
{
    QTest::addColumn<ClassifiedError>("error");
    QTest::addColumn<SessionCheck>("verdict");

    ClassifiedError socket;
    socket.kind = ErrorKind::socket;
    ClassifiedError timeout;
    timeout.kind = ErrorKind::timeout;
    // A 401 from a function call must not condemn the session: this row expects unknown, while the
    // same 401 as an auth status expects dead.
    ClassifiedError function;
    function.kind = ErrorKind::function;
    function.functionStatus = 401;
    // Apart from its type name this equals the "no status" row. The name alone moves the verdict
    // from unknown to dead.
    ClassifiedError missing = authError(std::nullopt);
    missing.typeName = authSessionMissingTypeName;

    QTest::newRow("network error") << socket << SessionCheck::unknown;
    QTest::newRow("time-out") << timeout << SessionCheck::unknown;
    QTest::newRow("auth service unreachable") << authError(std::nullopt, ErrorKind::retryableFetch)
                                              << SessionCheck::unknown;
    QTest::newRow("session missing") << missing << SessionCheck::dead;
    QTest::newRow("not an auth error") << function << SessionCheck::unknown;
    QTest::newRow("no status") << authError(std::nullopt) << SessionCheck::unknown;
    QTest::newRow("status not a number") << authError(QStringLiteral("bad")) << SessionCheck::unknown;
    // The rows mark out the range: 400 to 499 is dead, with 399 and 500 just outside it. Inside
    // the range 408 and 429 are exceptions, since a time-out or a rate limit says nothing about
    // the token.
    QTest::newRow("400") << authError(QStringLiteral("400")) << SessionCheck::dead;
    QTest::newRow("401") << authError(QStringLiteral("401")) << SessionCheck::dead;
    QTest::newRow("403") << authError(QStringLiteral("403")) << SessionCheck::dead;
    QTest::newRow("499") << authError(QStringLiteral("499")) << SessionCheck::dead;
    QTest::newRow("408") << authError(QStringLiteral("408")) << SessionCheck::unknown;
    QTest::newRow("429") << authError(QStringLiteral("429")) << SessionCheck::unknown;
    QTest::newRow("500") << authError(QStringLiteral("500")) << SessionCheck::unknown;
    QTest::newRow("399") << authError(QStringLiteral("399")) << SessionCheck::unknown;
}

void TestSessionRecovery::classifyRefreshFailure()
{
    QFETCH(ClassifiedError, error);
    QFETCH(SessionCheck, verdict);
    // The qualifier is needed: inside this class the plain name finds the test slot and not the
    // function under test.
    QCOMPARE(corvella::classifyRefreshFailure(error), verdict);
}

// The failures the backend client really raises when a refresh goes wrong.
void TestSessionRecovery::classifyClientErrors_data()
{
    // An exception_ptr column lets one table hold exceptions of different classes.
    QTest::addColumn<std::exception_ptr>("error");
    QTest::addColumn<SessionCheck>("verdict");

    QTest::newRow("no session to refresh") << std::make_exception_ptr(AuthSessionMissingError())
                                           << SessionCheck::dead;
    QTest::newRow("auth service unreachable")
        << std::make_exception_ptr(AuthRetryableFetchError(QStringLiteral("connection refused")))
        << SessionCheck::unknown;
    QTest::newRow("refresh token revoked")
        << std::make_exception_ptr(AuthError(QStringLiteral("Invalid Refresh Token"), QStringLiteral("400")))
        << SessionCheck::dead;
    QTest::newRow("rate limited")
        << std::make_exception_ptr(AuthError(QStringLiteral("Too many requests"), QStringLiteral("429")))
        << SessionCheck::unknown;
    QTest::newRow("function refused")
        << std::make_exception_ptr(FunctionError(FunctionError::Kind::http, 401, QString(), std::nullopt))
        << SessionCheck::unknown;
}

void TestSessionRecovery::classifyClientErrors()
{
    QFETCH(std::exception_ptr, error);
    QFETCH(SessionCheck, verdict);
    QCOMPARE(corvella::classifyRefreshFailure(error), verdict);
}

void TestSessionRecovery::keptWorkActionOnSignIn_data()
{
    QTest::addColumn<std::optional<QString>>("kept");
    QTest::addColumn<KeptWorkAction>("action");
    QTest::newRow("none kept") << std::optional<QString>() << KeptWorkAction::none;
    // An optional that holds an empty string counts as nothing kept, just like one without a
    // value.
    QTest::newRow("empty kept") << std::optional<QString>(QString()) << KeptWorkAction::none;
    QTest::newRow("same user") << std::optional<QString>(QStringLiteral("user-1")) << KeptWorkAction::drain;
    QTest::newRow("another user") << std::optional<QString>(QStringLiteral("user-2")) << KeptWorkAction::wipe;
}

void TestSessionRecovery::keptWorkActionOnSignIn()
{
    QFETCH(std::optional<QString>, kept);
    QFETCH(KeptWorkAction, action);
    // The user signing in is always user-1, so work kept for user-1 is drained and work kept for
    // user-2 is wiped.
    QCOMPARE(corvella::keptWorkActionOnSignIn(kept, QStringLiteral("user-1")), action);
}

void TestSessionRecovery::keptWorkUidRoundTrip()
{
    InMemoryKeychainStore keychain;
    QCOMPARE(QCoro::waitFor(readKeptWorkUid(keychain)), std::nullopt);
    QCoro::waitFor(writeKeptWorkUid(keychain, QStringLiteral("user-1")));
    QCOMPARE(QCoro::waitFor(readKeptWorkUid(keychain)), std::optional<QString>(QStringLiteral("user-1")));
    QCoro::waitFor(writeKeptWorkUid(keychain, std::nullopt));
    // Writing nullopt has to remove the entry. Looking at the stored items shows this directly,
    // where a read alone could not tell a missing entry from an empty one.
    QVERIFY(!keychain.items().contains(keptWorkUidKey));
}

void TestSessionRecovery::keptWorkUidFailures()
{
    QStringList log;
    setLogSink([&log](const QString &line) { log.append(line); });
    InMemoryKeychainStore keychain;
    // The failure is tied to the key, so it hits both the read and the write below.
    keychain.failKey(keptWorkUidKey, QStringLiteral("locked"));

    // A keychain that cannot be read gives the same answer as one with no entry. Neither call may
    // throw, as the exception would come out of waitFor and fail the test.
    QCOMPARE(QCoro::waitFor(readKeptWorkUid(keychain)), std::nullopt);
    QCoro::waitFor(writeKeptWorkUid(keychain, QStringLiteral("user-1")));
    setLogSink({});

    QVERIFY(!log.filter(QStringLiteral("[SessionRecovery] read kept uid failed: ")).isEmpty());
    QVERIFY(!log.filter(QStringLiteral("[SessionRecovery] write kept uid failed: ")).isEmpty());
}

QTEST_GUILESS_MAIN(TestSessionRecovery)
#include "tst_session_recovery.moc"
