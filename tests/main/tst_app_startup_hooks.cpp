#include "app_folders/app_folders.h"
#include "main/app_startup_hooks.h"

#include <QQmlApplicationEngine>
#include <QStandardPaths>
#include <QTest>

using namespace corvella;

class TestAppStartupHooks : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    // Worker threads that read the environment with getenv (fontconfig) must not run while the start-up
    // still adds variables to it: glibc's setenv may move the environment under them.
    void loadingAsideStartsOnceTheEnvironmentIsSettled()
    {
        const QByteArray previousTemporaryFolder = qgetenv("TMPDIR");
        QQmlApplicationEngine engine;
        QList<QByteArray> temporaryFolderSeen;
        AppStartupHooks hooks(engine, false, {}, [&] { temporaryFolderSeen << qgetenv("TMPDIR"); });

        // WHEN the platform set-up runs (and, as a retried start-up would, runs again)
        hooks.initPlatformPlugins();
        hooks.initPlatformPlugins();
        qputenv("TMPDIR", previousTemporaryFolder);

        // THEN the work aside started once, with the app's temporary folder already in the environment
        QCOMPARE(temporaryFolderSeen.size(), 1);
        QCOMPARE(QString::fromLocal8Bit(temporaryFolderSeen.first()), AppFolders::standard().temporaryFolder());
    }
};

QTEST_MAIN(TestAppStartupHooks)
#include "tst_app_startup_hooks.moc"
