// The app library leaves libfido2, and OpenSSL under it, to the security key module beside it, loaded when a key
// is first looked for; without the module a look fails saying why, as a failed passkey rather than a missing key.
#include "logging/log.h"
#include "passkeys/module_security_keys.h"
#include "passkeys/passkey_authenticator_error.h"
#include "passkeys/security_key.h"

#include <QTemporaryDir>
#include <QTest>

#ifdef Q_OS_LINUX
#include <link.h>
#endif

#include <cstring>

using namespace corvella;

namespace {

#ifdef Q_OS_LINUX
bool libraryLoaded(const char *name)
{
    struct Search
    {
        const char *name;
        bool found;
    } search{name, false};
    dl_iterate_phdr(
        [](dl_phdr_info *info, size_t, void *data) {
            auto *wanted = static_cast<Search *>(data);
            if (info->dlpi_name && std::strstr(info->dlpi_name, wanted->name))
                wanted->found = true;
            return 0;
        },
        &search);
    return search.found;
}
#endif

} // namespace

class TestSecurityKeysModule : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { setLogSink({}); }

    // First: nothing before it may look for a key.
    void libfido2AndOpenSslAreLoadedOnlyWhenAKeyIsFirstLookedFor()
    {
#ifndef Q_OS_LINUX
        QSKIP("lists the loaded libraries as Linux names them");
#else
        QVERIFY(!libraryLoaded("libfido2"));
        QVERIFY(!libraryLoaded("libcrypto"));
        ModuleSecurityKeys keys;
        QVERIFY(!libraryLoaded("libfido2"));
        // No key is attached where the tests run; one that is would be opened and closed again.
        try {
            keys.openFirst();
        } catch (const PasskeyAuthenticatorError &failure) {
            QFAIL(qPrintable(QStringLiteral("the module beside the app library did not load: ") + failure.message()));
        }
        QVERIFY(libraryLoaded("libfido2"));
        QVERIFY(libraryLoaded("libcrypto"));
        // A second look goes to the same module.
        keys.openFirst();
#endif
    }

    void withoutTheModuleEveryLookFailsSayingWhyAndTheReasonIsLoggedOnce()
    {
        // GIVEN a module path where nothing lies
        QTemporaryDir empty;
        ModuleSecurityKeys keys(empty.filePath(QString::fromLatin1(kSecurityKeysModuleName)));
        QStringList logged;
        setLogSink([&logged](const QString &line) { logged.append(line); });
        // WHEN a key is looked for twice
        for (int look = 0; look < 2; ++look) {
            // THEN each look fails as a failed passkey, not as a missing key, and says why
            try {
                keys.openFirst();
                QFAIL("a look without the module found keys");
            } catch (const PasskeyAuthenticatorError &failure) {
                QCOMPARE(failure.kind(), PasskeyAuthenticatorError::Kind::failed);
                QVERIFY2(failure.message().contains(QString::fromLatin1(kSecurityKeysModuleName)),
                         qPrintable(failure.message()));
            }
        }
        // AND the reason is logged once
        QCOMPARE(logged.filter(QStringLiteral("security key module")).size(), 1);
    }
};

QTEST_GUILESS_MAIN(TestSecurityKeysModule)
#include "tst_security_keys_module.moc"
