/*
 * Checks where the signed-in session is kept: in the keychain, with an older copy in the
 * preferences moved over on first use. The storage works on an in-memory keychain whose failures
 * the tests switch on and off, and on a real preferences file in a temporary directory. Keychain
 * failures do not reach the caller; they show as empty results, as log lines caught by the tests,
 * and as state in a SessionKeepingNotifier where one is passed.
 */
#include "core/auth/secure_session_storage.h"

#include "keychain/in_memory_keychain_store.h"
#include "logging/log.h"
#include "preferences/preferences.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <qcorotask.h>

using namespace corvella;

namespace {

const QString backendUrl = QStringLiteral("https://abcxyz.backend.example.com");
// Built from the first label of the host in backendUrl, here "abcxyz".
const QString legacyKey = QStringLiteral("sb-abcxyz-auth-token");
const QString legacySession = QStringLiteral(R"({"access_token":"legacy"})");

} // namespace

// init() gives each test and each data row its own directory, preferences, keychain and log, so no
// session passes from one to the next. The tests make the storage themselves, after preparing what
// it should find.
class TestSecureSessionStorage : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void legacyKeyName_data();
    void legacyKeyName();
    void legacyOnlySessionMovesToKeychain();
    void keychainSessionWinsOverLegacy();
    void failedMigrationIsNotRetried();
    void persistReadRemove();
    void keychainFailuresGiveEmptyResults();
    void keepingFollowsTheLatestStore();
    void aLockedKeyringIsToldApartFromAMissingSession_data();
    void aLockedKeyringIsToldApartFromAMissingSession();

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<Preferences> m_preferences;
    std::unique_ptr<InMemoryKeychainStore> m_keychain;
    QStringList m_log;
};

void TestSecureSessionStorage::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    m_preferences = std::make_unique<Preferences>(m_dir->filePath(QStringLiteral("prefs.ini")));
    m_keychain = std::make_unique<InMemoryKeychainStore>();
    m_log.clear();
    setLogSink([this](const QString &line) { m_log.append(line); });
}

void TestSecureSessionStorage::cleanup()
{
    // The sink holds a pointer to this object, so it is taken out after each test and cannot be
    // called once the object is gone.
    setLogSink({});
}

void TestSecureSessionStorage::legacyKeyName_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<QString>("key");
    QTest::newRow("hosted") << backendUrl << legacyKey;
    QTest::newRow("with port and path") << QStringLiteral("http://127.0.0.1:54321/base")
                                        << QStringLiteral("sb-127-auth-token");
    QTest::newRow("single label") << QStringLiteral("http://localhost:8000") << QStringLiteral("sb-localhost-auth-token");
}

void TestSecureSessionStorage::legacyKeyName()
{
    QFETCH(QString, url);
    QFETCH(QString, key);
    QCOMPARE(SecureSessionStorage::legacyKeyFor(url), key);
}

void TestSecureSessionStorage::legacyOnlySessionMovesToKeychain()
{
    // GIVEN a session only in the legacy preference
    QVERIFY(m_preferences->setString(legacyKey, legacySession));
    SecureSessionStorage storage(*m_keychain, m_preferences.get(), backendUrl);

    // WHEN the backend client restores it
    QVERIFY(QCoro::waitFor(storage.hasAccessToken()));
    QCOMPARE(QCoro::waitFor(storage.accessToken()), std::optional<QString>(legacySession));

    // THEN it lives in the keychain only
    QCOMPARE(m_keychain->items().value(SecureSessionStorage::sessionKey), legacySession);
    QVERIFY(!m_preferences->contains(legacyKey));
    // A second Preferences object on the same path reads the file anew, which shows that the
    // removal reached the disk and not just the first object's memory.
    QVERIFY(!Preferences(m_preferences->filePath()).contains(legacyKey));
}

void TestSecureSessionStorage::keychainSessionWinsOverLegacy()
{
    m_keychain->setItem(SecureSessionStorage::sessionKey, QStringLiteral("current"));
    QVERIFY(m_preferences->setString(legacyKey, legacySession));
    SecureSessionStorage storage(*m_keychain, m_preferences.get(), backendUrl);

    // The move does not overwrite a session already in the keychain, but the legacy copy is still
    // removed, so it cannot come back later as the current one.
    QCoro::waitFor(storage.initialize());

    QCOMPARE(m_keychain->items().value(SecureSessionStorage::sessionKey), QStringLiteral("current"));
    QVERIFY(!m_preferences->contains(legacyKey));
}

void TestSecureSessionStorage::failedMigrationIsNotRetried()
{
    QVERIFY(m_preferences->setString(legacyKey, legacySession));
    m_keychain->failKey(SecureSessionStorage::sessionKey, QStringLiteral("locked"));
    SecureSessionStorage storage(*m_keychain, m_preferences.get(), backendUrl);

    QCoro::waitFor(storage.initialize());
    QVERIFY(!m_log.filter(QStringLiteral("[SecureSession] legacy migration failed: ")).isEmpty());
    // The legacy session is left where it was rather than lost.
    QCOMPARE(m_preferences->getString(legacyKey), std::optional<QString>(legacySession));

    // The keychain works again and the legacy session is still there, yet the same storage object
    // does not try a second time: it reports no session and the keychain stays empty. One attempt
    // per object is the rule checked here.
    m_keychain->clearFailures();
    QVERIFY(!QCoro::waitFor(storage.hasAccessToken()));
    QVERIFY(!m_keychain->items().contains(SecureSessionStorage::sessionKey));
}

void TestSecureSessionStorage::persistReadRemove()
{
    SecureSessionStorage storage(*m_keychain, m_preferences.get(), backendUrl);
    QVERIFY(!QCoro::waitFor(storage.hasAccessToken()));
    // The result is optional, so a missing session is told apart from an empty text.
    QCOMPARE(QCoro::waitFor(storage.accessToken()), std::nullopt);

    QCoro::waitFor(storage.persistSession(QStringLiteral("session-json")));
    QVERIFY(QCoro::waitFor(storage.hasAccessToken()));
    QCOMPARE(QCoro::waitFor(storage.accessToken()), std::optional<QString>(QStringLiteral("session-json")));
    // The session never reaches the preferences.
    QVERIFY(m_preferences->keys().isEmpty());

    QCoro::waitFor(storage.removePersistedSession());
    QVERIFY(!QCoro::waitFor(storage.hasAccessToken()));
}

void TestSecureSessionStorage::keychainFailuresGiveEmptyResults()
{
    // Stored before the failure is switched on, so there is a session to find, and the empty
    // results below come from the failure alone.
    m_keychain->setItem(SecureSessionStorage::sessionKey, QStringLiteral("secret-session"));
    m_keychain->failKey(SecureSessionStorage::sessionKey, QStringLiteral("locked"));
    SecureSessionStorage storage(*m_keychain, m_preferences.get(), backendUrl);

    QVERIFY(!QCoro::waitFor(storage.hasAccessToken()));
    QCOMPARE(QCoro::waitFor(storage.accessToken()), std::nullopt);
    // Writing and removing have no result to compare; they have to finish without throwing and
    // leave their line in the log.
    QCoro::waitFor(storage.persistSession(QStringLiteral("other")));
    QCoro::waitFor(storage.removePersistedSession());

    for (const QString &line : {QStringLiteral("[SecureSession] hasAccessToken failed: "),
                                QStringLiteral("[SecureSession] read failed: "),
                                QStringLiteral("[SecureSession] write failed: "),
                                QStringLiteral("[SecureSession] delete failed: ")})
        QVERIFY2(!m_log.filter(line).isEmpty(), qPrintable(line));
    // The log may name the operation and the failure, but not the session text itself.
    QVERIFY(m_log.filter(QStringLiteral("secret-session")).isEmpty());
}

void TestSecureSessionStorage::keepingFollowsTheLatestStore()
{
    SessionKeepingNotifier keeping;
    SecureSessionStorage storage(*m_keychain, m_preferences.get(), backendUrl, &keeping);
    QSignalSpy changes(&keeping, &SessionKeepingNotifier::keptChanged);

    // GIVEN a keychain that refuses the session
    m_keychain->failKey(SecureSessionStorage::sessionKey, QStringLiteral("other"));
    // WHEN the session is stored THEN it is not kept, and nothing else was written in its place
    QCoro::waitFor(storage.persistSession(QStringLiteral("secret-session")));
    QVERIFY(!keeping.kept());
    QVERIFY(m_keychain->items().isEmpty());
    QVERIFY(m_preferences->keys().isEmpty());

    // WHEN the keychain comes back and the session is stored again (a refresh) THEN it is kept again
    m_keychain->clearFailures();
    QCoro::waitFor(storage.persistSession(QStringLiteral("secret-session")));
    QVERIFY(keeping.kept());
    // One change when the first store fails and one when the second succeeds.
    QCOMPARE(changes.count(), 2);

    // Removing the session says nothing about keeping it.
    QCoro::waitFor(storage.removePersistedSession());
    QVERIFY(keeping.kept());
}

// Only the "locked" failure may be reported as a locked keyring. The empty failure in the last row
// stands for a keychain that works but holds no session.
void TestSecureSessionStorage::aLockedKeyringIsToldApartFromAMissingSession_data()
{
    QTest::addColumn<QString>("failure");
    QTest::addColumn<bool>("locked");
    QTest::newRow("a keyring that stayed locked") << QStringLiteral("locked") << true;
    QTest::newRow("a keyring that failed otherwise") << QStringLiteral("other") << false;
    QTest::newRow("no session stored") << QString() << false;
}

void TestSecureSessionStorage::aLockedKeyringIsToldApartFromAMissingSession()
{
    QFETCH(QString, failure);
    QFETCH(bool, locked);
    SessionKeepingNotifier keeping;
    SecureSessionStorage storage(*m_keychain, m_preferences.get(), backendUrl, &keeping);
    // For the two failing rows a session lies behind the failure, so the same read can find it
    // once the failure is cleared. The third row stores nothing and has nothing to find even then.
    if (!failure.isEmpty()) {
        m_keychain->setItem(SecureSessionStorage::sessionKey, QStringLiteral("secret-session"));
        m_keychain->failKey(SecureSessionStorage::sessionKey, failure);
    }
    // WHEN the start reads the session THEN there is none to use, and a locked keyring is named as the cause
    QVERIFY(!QCoro::waitFor(storage.hasAccessToken()));
    QCOMPARE(keeping.keyringLocked(), locked);
    // AND a read that gets through later clears it
    m_keychain->clearFailures();
    // The later read goes through accessToken() while the first went through hasAccessToken(), so
    // the locked state is shared by both ways of reading.
    QCOMPARE(QCoro::waitFor(storage.accessToken()).has_value(), !failure.isEmpty());
    QVERIFY(!keeping.keyringLocked());
}

QTEST_GUILESS_MAIN(TestSecureSessionStorage)
#include "tst_secure_session_storage.moc"
