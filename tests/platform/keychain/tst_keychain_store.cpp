#include "keychain/in_memory_keychain_store.h"
#include "keychain/secret_service_keychain_store.h"

#include <QCoroTask>
#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

using namespace corvella;

namespace {

// The platform error's code, or nothing when the task completed. (A task that throws must be awaited inside
// a coroutine: QCoro::waitFor does not hand the exception back.)
template<typename T>
QCoro::Task<std::optional<QString>> platformErrorCode(QCoro::Task<T> task)
{
    try {
        co_await std::move(task);
    } catch (const KeychainPlatformError &error) {
        co_return error.code();
    }
    co_return std::nullopt;
}

template<typename T>
std::optional<QString> failureOf(QCoro::Task<T> task)
{
    return QCoro::waitFor(platformErrorCode(std::move(task)));
}

QCoro::Task<bool> refusedAsInvalid(QCoro::Task<void> task)
{
    try {
        co_await std::move(task);
    } catch (const std::invalid_argument &) {
        co_return true;
    }
    co_return false;
}

} // namespace

class TestKeychainStore : public QObject
{
    Q_OBJECT
private slots:
    void inMemoryStoreKeepsItems()
    {
        InMemoryKeychainStore store;
        QCOMPARE(QCoro::waitFor(store.read(QStringLiteral("app_locale"))), std::nullopt);
        QCoro::waitFor(store.write(QStringLiteral("app_locale"), QStringLiteral("my")));
        QCoro::waitFor(store.write(QStringLiteral("corvella_device_id"), QStringLiteral("id")));
        QCOMPARE(QCoro::waitFor(store.read(QStringLiteral("app_locale"))), QStringLiteral("my"));
        QCoro::waitFor(store.remove(QStringLiteral("app_locale")));
        QCoro::waitFor(store.remove(QStringLiteral("never written")));
        QCOMPARE(QCoro::waitFor(store.read(QStringLiteral("app_locale"))), std::nullopt);
        QCoro::waitFor(store.removeAll());
        QVERIFY(store.items().isEmpty());
    }

    void inMemoryFailuresSurfaceAsPlatformErrors_data()
    {
        QTest::addColumn<std::function<QCoro::Task<void>(KeychainStore &)>>("call");
        QTest::newRow("read") << std::function([](KeychainStore &s) -> QCoro::Task<void> {
            co_await s.read(QStringLiteral("corvella_supabase_session"));
        });
        QTest::newRow("write") << std::function([](KeychainStore &s) -> QCoro::Task<void> {
            co_await s.write(QStringLiteral("corvella_supabase_session"), QStringLiteral("x"));
        });
        QTest::newRow("remove") << std::function([](KeychainStore &s) -> QCoro::Task<void> {
            co_await s.remove(QStringLiteral("corvella_supabase_session"));
        });
    }
    void inMemoryFailuresSurfaceAsPlatformErrors()
    {
        QFETCH(std::function<QCoro::Task<void>(KeychainStore &)>, call);
        InMemoryKeychainStore store;
        store.setItem(QStringLiteral("corvella_supabase_session"), QStringLiteral("kept"));
        store.failKey(QStringLiteral("corvella_supabase_session"), QStringLiteral("locked"));
        QCOMPARE(failureOf(call(store)), QStringLiteral("locked"));
        QCOMPARE(store.items().value(QStringLiteral("corvella_supabase_session")), QStringLiteral("kept"));
    }

    // The test runs with a session bus address that leads nowhere, as on a machine without a Secret
    // Service: every call must fail as a platform error, and nothing may land in a plain file.
    void secretServiceWithoutAServiceFailsAsPlatformError_data()
    {
        inMemoryFailuresSurfaceAsPlatformErrors_data();
        QTest::newRow("removeAll") << std::function([](KeychainStore &s) -> QCoro::Task<void> {
            co_await s.removeAll();
        });
    }
    void secretServiceWithoutAServiceFailsAsPlatformError()
    {
        QFETCH(std::function<QCoro::Task<void>(KeychainStore &)>, call);
        SecretServiceKeychainStore store(QStringLiteral("app.corvella.test"));
        const auto code = failureOf(call(store));
        QVERIFY(code.has_value());
        QVERIFY2(!code->isEmpty(), "a platform error carries a code");
        // Nothing was kept in a file instead: the user's folders stay empty.
        QVERIFY(QDir(qEnvironmentVariable("HOME")).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden));
    }

    // Each operation holds the store's turn; a failed one must give it back or every later call would wait
    // for ever.
    void aFailedCallGivesItsTurnBack()
    {
        SecretServiceKeychainStore store(QStringLiteral("app.corvella.test"));
        QVERIFY(failureOf(store.write(QStringLiteral("a"), QStringLiteral("1"))).has_value());
        QVERIFY(failureOf(store.remove(QStringLiteral("a"))).has_value());
        QVERIFY(failureOf(store.removeAll()).has_value());
    }

    void theKeyListItemIsReserved()
    {
        SecretServiceKeychainStore store(QStringLiteral("app.corvella.test"));
        QVERIFY(QCoro::waitFor(refusedAsInvalid(store.write(SecretServiceKeychainStore::indexKey(), QStringLiteral("x")))));
    }
};

int main(int argc, char **argv)
{
    // No Secret Service answers on this bus, whatever the machine has.
    qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/corvella-test-bus");
    // A home of its own, so that a fallback file would show.
    QTemporaryDir home;
    qputenv("HOME", QFile::encodeName(home.path()));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.filePath(QStringLiteral(".config"))));
    qputenv("XDG_DATA_HOME", QFile::encodeName(home.filePath(QStringLiteral(".local/share"))));
    QCoreApplication app(argc, argv);
    TestKeychainStore test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_keychain_store.moc"
