/*
 * Checks how an environment file becomes the settings that Env hands out: the file chosen for a
 * flavour, the parsing of its lines, defaults, overrides and the errors for absent files or keys.
 * Env is used through static calls, so what one test loads would be seen by the next; each test
 * therefore writes its own temporary file and the state is unloaded afterwards. Getters that
 * depend on the file throw until a load has succeeded, and a later load overrides an earlier one.
 */
#include "core/config/env.h"
#include "core/config/env_file.h"

#include <QTemporaryDir>
#include <QTest>

using namespace corvella;

namespace {

// Writes the text as the environment file and loads it; false when the file could not be written.
bool loadEnvText(const QString &path, const QByteArray &text)
{
    QFile file(path);
    // Truncating lets a test call this again on the same path without leftovers of a longer
    // earlier text.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    file.write(text);
    // loadFrom is given only the path, so the buffered text has to reach the disk first.
    file.close();
    Env::loadFrom(path);
    return true;
}

} // namespace

class TestEnv : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test calls this after each test function and each data row, also when a check failed, so
    // no loaded values leak into gettersFailBeforeLoad.
    void cleanup() { Env::unload(); }

    void flavorFromName_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<Flavor>("flavor");
        QTest::newRow("prod") << "prod" << Flavor::prod;
        QTest::newRow("staging") << "staging" << Flavor::staging;
        QTest::newRow("dev") << "dev" << Flavor::dev;
        // Names match exactly, case included. Anything unrecognised falls back to dev, so a
        // misspelt name cannot select prod.
        QTest::newRow("unknown runs as dev") << "production" << Flavor::dev;
        QTest::newRow("wrong case runs as dev") << "Prod" << Flavor::dev;
        QTest::newRow("empty runs as dev") << "" << Flavor::dev;
    }
    void flavorFromName()
    {
        QFETCH(QString, name);
        QFETCH(Flavor, flavor);
        QCOMPARE(corvella::flavorFromName(name), flavor);
    }

    void envFilePerFlavor()
    {
        QCOMPARE(Env::envFileName(Flavor::prod), QStringLiteral(".env"));
        QCOMPARE(Env::envFileName(Flavor::staging), QStringLiteral(".env.staging"));
        QCOMPARE(Env::envFileName(Flavor::dev), QStringLiteral(".env.dev"));
    }

    void truthy_data()
    {
        // The column is a QVariant so that a row can say "no value at all", which a QString column
        // could not keep apart from an empty text.
        QTest::addColumn<QVariant>("text");
        QTest::addColumn<bool>("expected");
        QTest::newRow("missing") << QVariant() << false;
        QTest::newRow("1") << QVariant("1") << true;
        QTest::newRow("true padded and capitalised") << QVariant("  TRUE ") << true;
        QTest::newRow("yes") << QVariant("Yes") << true;
        QTest::newRow("0") << QVariant("0") << false;
        // Only 1, true and yes are accepted by these rows, after trimming and without regard to
        // case.
        QTest::newRow("on is not truthy") << QVariant("on") << false;
        QTest::newRow("empty") << QVariant("") << false;
    }
    void truthy()
    {
        QFETCH(QVariant, text);
        QFETCH(bool, expected);
        // An invalid QVariant becomes nullopt, while QVariant("") is valid and becomes an optional
        // holding an empty string.
        const std::optional<QString> value = text.isValid() ? std::optional<QString>(text.toString()) : std::nullopt;
        QCOMPARE(Env::truthy(value), expected);
    }

    void gettersFailBeforeLoad()
    {
        QVERIFY_THROWS_EXCEPTION(EnvNotInitializedError, Env::supabaseUrl());
        // The DSN is optional once a file is loaded and then reads as empty, but before loading it
        // throws like a required key.
        QVERIFY_THROWS_EXCEPTION(EnvNotInitializedError, Env::sentryDsn());
        // Values not read from the file are there before loading.
        QVERIFY(!Env::appName().isEmpty());
    }

    void missingFileFails()
    {
        QTemporaryDir dir;
        // The new folder is empty, so the path names no file. The failed load must also leave Env
        // unloaded.
        QVERIFY_THROWS_EXCEPTION(EnvFileError, Env::loadFrom(dir.filePath(QStringLiteral(".env.dev"))));
        QVERIFY(!Env::isLoaded());
    }

    void requiredAndOptionalKeys()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral(".env.dev"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // Covers the line forms in one go: a comment, spaces around the equals sign, a quoted
        // value, a value of blanks only, and a line without an equals sign, which is skipped and
        // does not fail the load.
        file.write("# comment\nSUPABASE_URL = https://backend.example\nSUPABASE_ANON_KEY=\"public-key\"\n"
                   "SENTRY_TRACES_SAMPLE_RATE=   \nSENTRY_DEBUG_SEND=yes\nnot a pair\n");
        file.close();
        Env::loadFrom(path);

        QCOMPARE(Env::supabaseUrl(), QStringLiteral("https://backend.example"));
        QCOMPARE(Env::supabaseAnonKey(), QStringLiteral("public-key"));
        // Derived from SUPABASE_URL by appending /functions/v1; the file has no key for it.
        QCOMPARE(Env::edgeFunctionsUrl(), QStringLiteral("https://backend.example/functions/v1"));
        // An absent required key throws when it is asked for, whereas the optional ones below give
        // an empty string.
        QVERIFY_THROWS_EXCEPTION(EnvMissingKeyError, Env::webBaseUrl());
        QCOMPARE(Env::googleServerClientId(), QString());
        QCOMPARE(Env::sentryDsn(), QString());
        QCOMPARE(Env::sentryTracesSampleRateRaw(), std::nullopt); // blanks count as none
        QVERIFY(Env::sentryDebugSend());
    }

    void networkSettingsHaveDefaultsAndOverrides()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral(".env.dev"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("SUPABASE_URL=https://backend.example\n");
        file.close();
        Env::loadFrom(path);
        // The development flavour has no proxy; the public checks are built in.
        QCOMPARE(Env::fallbackProxyUrl(), QString());
        QCOMPARE(Env::connectivityProbeUrls().size(), 2);
        for (const QString &url : Env::connectivityProbeUrls())
            QVERIFY(url.startsWith(QLatin1String("https://")) && url.endsWith(QLatin1String("/generate_204")));

        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // This text has no SUPABASE_URL and still loads, since required keys are checked on
        // access. The probe list is split at commas and trimmed, and blank pieces are dropped:
        // three pieces give two URLs.
        file.write("FALLBACK_PROXY_URL= http://127.0.0.1:9/ \nCONNECTIVITY_PROBE_URLS=http://127.0.0.1:8/generate_204, ,http://127.0.0.1:7/generate_204\n");
        file.close();
        Env::loadFrom(path);
        QCOMPARE(Env::fallbackProxyUrl(), QStringLiteral("http://127.0.0.1:9/"));
        QCOMPARE(Env::connectivityProbeUrls(),
                 (QStringList{QStringLiteral("http://127.0.0.1:8/generate_204"), QStringLiteral("http://127.0.0.1:7/generate_204")}));
    }

    void googleClientComesFromTheFile()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral(".env.dev"));
        QVERIFY(loadEnvText(path, "SUPABASE_URL=https://backend.example\n"));
        // Without the keys: the build's client id (empty in test builds) and Google's own endpoints.
        const QString builtIn = Env::googleMacClientId();
        QCOMPARE(Env::googleClientSecret(), QString());
        QCOMPARE(Env::googleAuthorizationUrl(), QString());
        QCOMPARE(Env::googleTokenUrl(), QString());

        QVERIFY(loadEnvText(path, "GOOGLE_MAC_CLIENT_ID= desktop-client \nGOOGLE_CLIENT_SECRET=s3cret\n"
                                  "GOOGLE_AUTH_URL=http://127.0.0.1:9/oauth/google/authorize\n"
                                  "GOOGLE_TOKEN_URL=http://127.0.0.1:9/oauth/google/token\n"));
        QCOMPARE(Env::googleMacClientId(), QStringLiteral("desktop-client"));
        QVERIFY(Env::googleSignInAvailable());
        QCOMPARE(Env::googleClientSecret(), QStringLiteral("s3cret"));
        QCOMPARE(Env::googleAuthorizationUrl(), QStringLiteral("http://127.0.0.1:9/oauth/google/authorize"));
        QCOMPARE(Env::googleTokenUrl(), QStringLiteral("http://127.0.0.1:9/oauth/google/token"));

        Env::unload();
        // Unlike supabaseUrl, this getter does not throw without a loaded file; it goes back to
        // the value built in.
        QCOMPARE(Env::googleMacClientId(), builtIn);
    }

    void parseKeepsEqualsInsideValues()
    {
        // A line is split at its first equals sign, so KEY=a=b gives KEY with a=b. The line with
        // an empty key is dropped, which leaves two entries, and the quotes around x y are removed
        // while the space inside stays.
        const auto values = parseEnvText(QStringLiteral("KEY=a=b\n=orphan\nQUOTED='x y'\n"));
        QCOMPARE(values.value(QStringLiteral("KEY")), QStringLiteral("a=b"));
        QCOMPARE(values.value(QStringLiteral("QUOTED")), QStringLiteral("x y"));
        QCOMPARE(values.size(), 2);
    }
};

QTEST_GUILESS_MAIN(TestEnv)
#include "tst_env.moc"
