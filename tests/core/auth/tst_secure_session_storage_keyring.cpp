#include "core/auth/secure_session_storage.h"
#include "core/auth/session_keeping.h"
#include "keychain/secret_service_keychain_store.h"
#include "logging/log.h"

#include "private_keyring.h"

#include <QTest>
#include <qcorotask.h>

using namespace corvella;

namespace {

const QString bundleId = QStringLiteral("app.corvella.test.keyring");
const QString keyringBackendUrl = QStringLiteral("http://127.0.0.1:54321");
const QString session = QStringLiteral(R"({"access_token":"a-secret-token","refresh_token":"another-secret"})");

} // namespace

// The session storage over a real Secret Service (gnome-keyring's daemon, started by the test in a D-Bus
// session of its own): what one run stores, the next run reads with store objects of its own.
class TestSecureSessionStorageKeyring : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        const QString missing = test::PrivateKeyring::missingTools();
        if (!missing.isEmpty())
            QSKIP(qPrintable(QStringLiteral("a Secret Service of the test's own needs %1, which is not installed "
                                            "(scripts/install-deps.sh installs it)").arg(missing)));
        QVERIFY2(m_keyring.start(), qPrintable(QStringLiteral("the keyring did not start: ") + m_keyring.scriptOutput()));
        setLogSink([this](const QString &line) { m_log.append(line); });
    }

    void cleanupTestCase() { setLogSink({}); }

    void aStoredSessionIsReadByTheNextRun()
    {
        // GIVEN a session stored by one run
        {
            SecretServiceKeychainStore keychain(bundleId);
            SessionKeepingNotifier keeping;
            SecureSessionStorage storage(keychain, nullptr, keyringBackendUrl, &keeping);
            QCoro::waitFor(storage.persistSession(session));
            QVERIFY2(keeping.kept(), qPrintable(m_log.join(QLatin1Char('\n')) + m_keyring.scriptOutput()));
        }
        // WHEN the next run reads it with store objects of its own THEN it is there, and is removed
        {
            SecretServiceKeychainStore keychain(bundleId);
            SecureSessionStorage storage(keychain, nullptr, keyringBackendUrl);
            QVERIFY(QCoro::waitFor(storage.hasAccessToken()));
            QCOMPARE(QCoro::waitFor(storage.accessToken()), std::optional<QString>(session));
            QCoro::waitFor(storage.removePersistedSession());
        }
        // THEN a run after the removal finds nothing
        {
            SecretServiceKeychainStore keychain(bundleId);
            SecureSessionStorage storage(keychain, nullptr, keyringBackendUrl);
            QVERIFY(!QCoro::waitFor(storage.hasAccessToken()));
        }
        QVERIFY2(m_log.filter(QStringLiteral("failed")).isEmpty(), qPrintable(m_log.join(QLatin1Char('\n'))));
        // Nothing of the session reaches the log.
        QVERIFY(m_log.filter(QStringLiteral("secret")).isEmpty());
    }

private:
    test::PrivateKeyring m_keyring;
    QStringList m_log;
};

QTEST_GUILESS_MAIN(TestSecureSessionStorageKeyring)
#include "tst_secure_session_storage_keyring.moc"
