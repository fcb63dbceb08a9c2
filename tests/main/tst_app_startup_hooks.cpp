#include "app_folders/app_folders.h"
#include "core/config/env.h"
#include "main/app_startup_hooks.h"

#include <QFile>
#include <QQmlApplicationEngine>
#include <QQmlComponent>
#include <QQuickWindow>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace corvella;

namespace {

// The app's modules are found in its resources, before anything compiles.
struct AppEngine : QQmlApplicationEngine
{
    AppEngine() { addImportPath(QStringLiteral("qrc:/qt/qml")); }
};

// An engine whose root view is compiling, as the app's entry leaves it, and the hooks over it.
struct EarlyWindowStart
{
    AppEngine engine;
    QQmlComponent *compile = new QQmlComponent(&engine, QUrl(QString::fromLatin1(kRootViewUrl)),
                                               QQmlComponent::Asynchronous, &engine);
    AppStartupHooks hooks{engine, false, {}, {}, nullptr, compile};
};

} // namespace

class TestAppStartupHooks : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        // The pages read the environment; the backend they reach refuses connections.
        QFile env(m_dir.filePath(QStringLiteral(".env.test")));
        QVERIFY(env.open(QIODevice::WriteOnly));
        env.write("SUPABASE_URL=http://127.0.0.1:9\nSUPABASE_ANON_KEY=test\n");
        env.close();
        Env::loadFrom(env.fileName());
    }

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

    // The window opens while the later steps run, with none of its pages; the pages then come into that same
    // window once it has been drawn, and it is never made twice.
    void theWindowOpensBeforeItsPages_data()
    {
        QTest::addColumn<bool>("stepsThroughFirst");
        QTest::newRow("steps through after the window opened") << false;
        QTest::newRow("steps through while it compiles") << true;
    }
    void theWindowOpensBeforeItsPages()
    {
        QFETCH(bool, stepsThroughFirst);
        EarlyWindowStart start;
        AppEngine &engine = start.engine;
        AppStartupHooks &hooks = start.hooks;
        bool afterFirstFrameRan = false;

        // WHEN the window is asked for while its document still compiles
        hooks.openWindow();
        if (stepsThroughFirst) {
            hooks.runRootView();
            hooks.afterFirstFrame([&afterFirstFrameRan] { afterFirstFrameRan = true; });
            // THEN nothing waits for the compile
            QVERIFY(engine.rootObjects().isEmpty());
            QVERIFY(!afterFirstFrameRan);
        }
        // THEN it opens once compiled
        QTRY_COMPARE(engine.rootObjects().size(), 1);
        auto *window = qobject_cast<QQuickWindow *>(engine.rootObjects().first());
        QVERIFY(window);
        QObject *pages = window->findChild<QObject *>(QStringLiteral("AppPages"));
        QVERIFY(pages);
        if (!stepsThroughFirst) {
            // without its pages until the steps are through
            QTest::qWait(100);
            QCOMPARE(window->property("pagesShown").toBool(), false);
            QCOMPARE(pages->property("item").value<QObject *>(), nullptr);
            hooks.runRootView();
            hooks.afterFirstFrame([&afterFirstFrameRan] { afterFirstFrameRan = true; });
        }

        // AND the pages come into the same window, which shows, and what waits for their frame runs after it
        QTRY_VERIFY(pages->property("item").value<QObject *>());
        QCOMPARE(engine.rootObjects().size(), 1);
        QCOMPARE(engine.rootObjects().first(), window);
        QVERIFY(window->isVisible());
        QTRY_VERIFY(afterFirstFrameRan);
    }

    // The host hides the window as it first shows where the app starts with only its panel item: the pages
    // coming later do not show it again.
    void aWindowHiddenAsItOpensStaysHidden()
    {
        EarlyWindowStart start;
        AppEngine &engine = start.engine;
        AppStartupHooks &hooks = start.hooks;
        hooks.openWindow();
        QTRY_COMPARE(engine.rootObjects().size(), 1);
        auto *window = qobject_cast<QQuickWindow *>(engine.rootObjects().first());
        QVERIFY(window);
        QTRY_VERIFY(window->isVisible());
        window->hide();

        hooks.runRootView();
        QObject *pages = window->findChild<QObject *>(QStringLiteral("AppPages"));
        QTRY_VERIFY(pages->property("item").value<QObject *>());
        QTest::qWait(50);
        QVERIFY(!window->isVisible());
    }

    // A step that fails while the window still compiles shows the start-up error, and the window never comes
    // over it.
    void aFailureWhileTheWindowCompilesLeavesOnlyTheError()
    {
        EarlyWindowStart start;
        AppEngine &engine = start.engine;
        AppStartupHooks &hooks = start.hooks;
        hooks.openWindow();
        hooks.showStartupError(QStringLiteral("the keychain is locked"), QString());
        QTRY_VERIFY(!start.compile->isLoading());
        QTest::qWait(100);
        const QObjectList roots = engine.rootObjects();
        QCOMPARE(roots.size(), 1);
        QVERIFY(!roots.first()->findChild<QObject *>(QStringLiteral("AppPages")));
        QCOMPARE(roots.first()->property("errorText").toString(), QStringLiteral("the keychain is locked"));
    }

    // Without a compile under way the whole view is made at once, as the steps end.
    void withoutACompileTheWholeViewIsMadeAtOnce()
    {
        AppEngine engine;
        AppStartupHooks hooks(engine);
        hooks.openWindow();
        hooks.runRootView();
        QCOMPARE(engine.rootObjects().size(), 1);
        auto *window = qobject_cast<QQuickWindow *>(engine.rootObjects().first());
        QVERIFY(window);
        QVERIFY(window->findChild<QObject *>(QStringLiteral("AppPages"))->property("item").value<QObject *>());
    }

private:
    QTemporaryDir m_dir;
};

QTEST_MAIN(TestAppStartupHooks)
#include "tst_app_startup_hooks.moc"
