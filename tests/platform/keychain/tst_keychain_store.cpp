/*
 * Tests two keychain stores behind the KeychainStore interface, one in memory and one on the
 * Secret Service, plus the functions that turn a failure into a cause and a text. Calls are kept
 * as functions taking a KeychainStore reference, so the same rows run against both stores.
 * Failures are caught inside small wrapper coroutines and come back as plain values, which
 * QCoro::waitFor can return. The program's own main first points the session bus and the home
 * folders at places made for the test, and the Secret Service tests rely on that.
 */
#include "keychain/in_memory_keychain_store.h"
#include "keychain/keychain_failure.h"
#include "keychain/secret_service_keychain_store.h"

#include <QCoroTask>
#include <QDir>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

using namespace corvella;

// These enums are used as columns in failureCauses_data, and QTest stores and fetches column
// values through their metatypes.
Q_DECLARE_METATYPE(QKeychain::Error)
Q_DECLARE_METATYPE(corvella::KeychainFailureCause)
Q_DECLARE_METATYPE(corvella::SecretServiceState::DefaultCollection)

namespace {

// The platform error, or nothing when the task completed. (A task that throws must be awaited inside a
// coroutine: QCoro::waitFor does not hand the exception back.)
template<typename T>
QCoro::Task<std::optional<KeychainPlatformError>> platformErrorOf(QCoro::Task<T> task)
{
    // The result of a task that succeeds is dropped, since only the error matters here. Other
    // exception types are not caught and leave through this coroutine's own task.
    try {
        co_await std::move(task);
    } catch (const KeychainPlatformError &error) {
        co_return error;
    }
    co_return std::nullopt;
}

// Blocking form of platformErrorOf for use in test bodies: it waits until the wrapped task has
// ended, then gives its platform error or nullopt.
template<typename T>
std::optional<KeychainPlatformError> failureOf(QCoro::Task<T> task)
{
    return QCoro::waitFor(platformErrorOf(std::move(task)));
}

using Collection = SecretServiceState::DefaultCollection;

// Tells a rejected argument from success: true for std::invalid_argument, false when the task
// completes. A platform error is not turned into false.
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
        // A key that was never written reads as nullopt, which is a normal result and not an
        // error.
        QCOMPARE(QCoro::waitFor(store.read(QStringLiteral("app_locale"))), std::nullopt);
        QCoro::waitFor(store.write(QStringLiteral("app_locale"), QStringLiteral("my")));
        QCoro::waitFor(store.write(QStringLiteral("corvella_device_id"), QStringLiteral("id")));
        QCOMPARE(QCoro::waitFor(store.read(QStringLiteral("app_locale"))), QStringLiteral("my"));
        QCoro::waitFor(store.remove(QStringLiteral("app_locale")));
        QCoro::waitFor(store.remove(QStringLiteral("never written")));
        QCOMPARE(QCoro::waitFor(store.read(QStringLiteral("app_locale"))), std::nullopt);
        // corvella_device_id is still stored at this point, so removeAll has something to clear.
        QCoro::waitFor(store.removeAll());
        QVERIFY(store.items().isEmpty());
    }

    void inMemoryFailuresSurfaceAsPlatformErrors_data()
    {
        // Each function awaits its call and drops any result, which gives read, write and remove
        // the same Task<void> type. The lambdas capture nothing, but their coroutines keep a
        // reference to the store, so the store must outlive the task.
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
        // The item is in place before the key is made to fail, so the last check can show that a
        // failed write did not replace "kept" and a failed remove did not delete it.
        store.setItem(QStringLiteral("corvella_supabase_session"), QStringLiteral("kept"));
        // The second argument is the code that the resulting KeychainPlatformError must carry.
        store.failKey(QStringLiteral("corvella_supabase_session"), QStringLiteral("locked"));
        const auto failure = failureOf(call(store));
        QVERIFY(failure.has_value());
        QCOMPARE(failure->code(), QStringLiteral("locked"));
        QCOMPARE(store.items().value(QStringLiteral("corvella_supabase_session")), QStringLiteral("kept"));
    }

    // The test runs with a session bus address that leads nowhere, as on a machine without a Secret
    // Service: every call must fail as a platform error, and nothing may land in a plain file.
    void secretServiceWithoutAServiceFailsAsPlatformError_data()
    {
        // Takes over the read, write and remove rows together with their column, then adds
        // removeAll, so the Secret Service store is tried with four calls.
        inMemoryFailuresSurfaceAsPlatformErrors_data();
        QTest::newRow("removeAll") << std::function([](KeychainStore &s) -> QCoro::Task<void> {
            co_await s.removeAll();
        });
    }
    void secretServiceWithoutAServiceFailsAsPlatformError()
    {
        QFETCH(std::function<QCoro::Task<void>(KeychainStore &)>, call);
        SecretServiceKeychainStore store(QStringLiteral("app.corvella.test"));
        const auto failure = failureOf(call(store));
        QVERIFY(failure.has_value());
        // The code callers read stays QtKeychain's kind; the message says why.
        QCOMPARE(failure->code(), QStringLiteral("other"));
        QCOMPARE(QString::fromUtf8(failure->what()), QStringLiteral("no D-Bus session bus is reachable"));
        // Nothing was kept in a file instead: the user's folders stay empty.
        QVERIFY(QDir(qEnvironmentVariable("HOME")).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden));
    }

    // Each operation holds the store's turn; a failed one must give it back or every later call would wait
    // for ever.
    void aFailedCallGivesItsTurnBack()
    {
        SecretServiceKeychainStore store(QStringLiteral("app.corvella.test"));
        // The first call only has to take the turn and fail; the next two are the ones that would
        // hang if it were kept.
        QVERIFY(failureOf(store.write(QStringLiteral("a"), QStringLiteral("1"))).has_value());
        QVERIFY(failureOf(store.remove(QStringLiteral("a"))).has_value());
        QVERIFY(failureOf(store.removeAll()).has_value());
    }

    // QtKeychain says "other" for most Secret Service failures; what the bus shows afterwards tells them apart.
    void failureCauses_data()
    {
        QTest::addColumn<QKeychain::Error>("error");
        QTest::addColumn<bool>("library");
        QTest::addColumn<bool>("bus");
        QTest::addColumn<bool>("service");
        QTest::addColumn<Collection>("collection");
        QTest::addColumn<KeychainFailureCause>("cause");
        using C = KeychainFailureCause;
        // Values are streamed by position, so the order here must stay that of the addColumn calls
        // above.
        const auto row = [](const char *name, QKeychain::Error error, bool library, bool bus, bool service,
                            Collection collection, C cause) {
            QTest::newRow(name) << error << library << bus << service << collection << cause;
        };
        // A library that does not load outranks everything else: this row has a working bus and
        // service and the next has neither, yet both give noClientLibrary.
        row("libsecret missing: QtKeychain's unknown error", QKeychain::OtherError, false, true, true, Collection::unknown, C::noClientLibrary);
        row("libsecret missing wins over a missing bus", QKeychain::OtherError, false, false, false, Collection::unknown, C::noClientLibrary);
        row("no session bus: could not connect", QKeychain::OtherError, true, false, false, Collection::unknown, C::noSessionBus);
        row("no session bus: no backend", QKeychain::NoBackendAvailable, true, false, false, Collection::unknown, C::noSessionBus);
        row("bus without the service", QKeychain::OtherError, true, true, false, Collection::unknown, C::noSecretService);
        row("bus without the service: no backend", QKeychain::NoBackendAvailable, true, true, false, Collection::unknown, C::noSecretService);
        row("no backend though the service runs", QKeychain::NoBackendAvailable, true, true, true, Collection::unknown, C::noSecretService);
        row("locked: unlock refused", QKeychain::AccessDenied, true, true, true, Collection::locked, C::lockedUnlockRefused);
        row("locked: no prompt could be shown", QKeychain::OtherError, true, true, true, Collection::locked, C::lockedUnlockRefused);
        row("the person refused access", QKeychain::AccessDeniedByUser, true, true, true, Collection::unlocked, C::accessDenied);
        // AccessDeniedByUser wins over a locked collection, while AccessDenied, OtherError and
        // EntryNotFound with the same collection all become lockedUnlockRefused.
        row("the person refused access to a locked keyring", QKeychain::AccessDeniedByUser, true, true, true, Collection::locked, C::accessDenied);
        row("access denied to an open keyring", QKeychain::AccessDenied, true, true, true, Collection::unlocked, C::accessDenied);
        row("no default collection", QKeychain::OtherError, true, true, true, Collection::missing, C::noDefaultCollection);
        // EntryNotFound depends on the collection: noDefaultCollection when it is missing,
        // itemMissing when it is unlocked, lockedUnlockRefused when it is locked.
        row("no default collection: reported as not found", QKeychain::EntryNotFound, true, true, true, Collection::missing, C::noDefaultCollection);
        row("item missing", QKeychain::EntryNotFound, true, true, true, Collection::unlocked, C::itemMissing);
        // libsecret's answer once the unlock it asked for did not happen: a read fails as locked, not as missing.
        row("a locked keyring: reported as not found", QKeychain::EntryNotFound, true, true, true, Collection::locked, C::lockedUnlockRefused);
        row("other with a healthy service", QKeychain::OtherError, true, true, true, Collection::unlocked, C::other);
        row("delete refused with a healthy service", QKeychain::CouldNotDeleteEntry, true, true, true, Collection::unlocked, C::other);
        row("other, collection not readable", QKeychain::OtherError, true, true, true, Collection::unknown, C::other);
    }
    void failureCauses()
    {
        QFETCH(QKeychain::Error, error);
        QFETCH(bool, library);
        QFETCH(bool, bus);
        QFETCH(bool, service);
        QFETCH(Collection, collection);
        QFETCH(KeychainFailureCause, cause);
        // The state is filled in by hand, so the choice of cause is tested without a bus or a
        // keyring.
        SecretServiceState state;
        state.clientLibraryLoads = library;
        state.sessionBusReachable = bus;
        state.serviceRunning = service;
        state.defaultCollection = collection;
        QCOMPARE(keychainFailureCause(error, state), cause);
    }

    // Each cause reads differently in the log; QtKeychain's own words only come with a cause not known.
    void eachCauseHasItsOwnText()
    {
        const QString library = QStringLiteral("Unknown error");
        QSet<QString> texts;
        // The causes are listed by hand, so a new one must be added here and to the count below to
        // be covered.
        for (KeychainFailureCause cause : {KeychainFailureCause::noClientLibrary, KeychainFailureCause::noSessionBus,
                 KeychainFailureCause::noSecretService, KeychainFailureCause::noDefaultCollection,
                 KeychainFailureCause::lockedUnlockRefused, KeychainFailureCause::accessDenied,
                 KeychainFailureCause::itemMissing, KeychainFailureCause::other}) {
            const QString text = keychainFailureText(cause, library);
            QVERIFY(!text.isEmpty());
            // Must hold in both directions: the library's words appear for other and are absent
            // for the seven remaining causes.
            QCOMPARE(text.contains(library), cause == KeychainFailureCause::other);
            texts.insert(text);
        }
        // The set drops duplicates, so a size of 8 means that no two causes share a text.
        QCOMPARE(texts.size(), 8);
    }

    void theKeyListItemIsReserved()
    {
        SecretServiceKeychainStore store(QStringLiteral("app.corvella.test"));
        // No bus is reachable in this program, so the reserved key has to be refused before the
        // store needs the service.
        QVERIFY(QCoro::waitFor(refusedAsInvalid(store.write(SecretServiceKeychainStore::indexKey(), QStringLiteral("x")))));
    }
};

// Sets the environment before the application object exists and before a test opens a bus
// connection, because these variables apply to the whole process. The exit code is the result of
// qExec, which is zero when the tests pass.
int main(int argc, char **argv)
{
    // No Secret Service answers on this bus, whatever the machine has.
    qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/corvella-test-bus");
    // A home of its own, so that a fallback file would show.
    QTemporaryDir home;
    // The temporary folder is declared before the application and the test object, so it is
    // deleted after both of them.
    qputenv("HOME", QFile::encodeName(home.path()));
    // XDG variables inherited from the machine would take precedence over HOME, so they are
    // pointed inside the same folder. Neither subfolder is created here; if one appears, the check
    // for an empty home fails, as it also looks for hidden names.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.filePath(QStringLiteral(".config"))));
    qputenv("XDG_DATA_HOME", QFile::encodeName(home.filePath(QStringLiteral(".local/share"))));
    QCoreApplication app(argc, argv);
    TestKeychainStore test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_keychain_store.moc"
