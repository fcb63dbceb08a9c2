// The root view's listeners start after the first frame that no longer shows the splash: a frame of the splash
// itself is not enough, and without a router (a view rendered alone) the next frame is. A frame counts only
// when it was synchronised after the work was asked for.
#include "core/app_listeners/qml/after_next_frame.h"
#include "core/router/app_config_access.h"
#include "core/router/default_app_config_access.h"
#include "core/router/app_router.h"
#include "core/router/app_routes.h"
#include "core/router/auth_session_source.h"
#include "core/router/manual_auth_session_source.h"
#include "providers/provider_scope.h"

#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>

using namespace corvella;

class TestAfterSplashFrame : public QObject
{
    Q_OBJECT

private:
    // A scope whose router is made from fakes and starts on the splash, as the app's does.
    static std::unique_ptr<ProviderScope> scopeWithRouter()
    {
        auto scope = std::make_unique<ProviderScope>();
        scope->overrideWith(authSessionSourceProvider, [](ProviderScope &) -> std::unique_ptr<AuthSessionSource> {
            return std::make_unique<ManualAuthSessionSource>(false);
        });
        scope->overrideWith(appConfigAccessProvider, [](ProviderScope &) -> std::unique_ptr<AppConfigAccess> {
            return std::make_unique<DefaultAppConfigAccess>();
        });
        scope->overrideWith(appRouterProvider, [](ProviderScope &s) {
            return std::make_unique<AppRouter>(s.read(authSessionSourceProvider), s.read(appConfigAccessProvider));
        });
        return scope;
    }

    // Shows one more frame of the window and lets its queued work run.
    static void drawFrame(QQuickWindow &window)
    {
        QSignalSpy swapped(&window, &QQuickWindow::frameSwapped);
        window.update();
        QVERIFY(swapped.wait(5000));
        QTest::qWait(20);
    }

private slots:
    void runsAfterTheNextFrame_data()
    {
        QTest::addColumn<bool>("withRouter");
        QTest::addColumn<QString>("location");
        QTest::newRow("no router") << false << QString();
        QTest::newRow("router past the splash") << true << QStringLiteral("/auth/login");
    }

    void runsAfterTheNextFrame()
    {
        QFETCH(bool, withRouter);
        QFETCH(QString, location);
        std::unique_ptr<ProviderScope> scope = withRouter ? scopeWithRouter() : std::make_unique<ProviderScope>();
        if (withRouter)
            scope->read(appRouterProvider).router().go(location);
        QQuickWindow window;
        window.resize(100, 100);
        int runs = 0;
        QObject context;

        runAfterSplashFrame(&window, scope.get(), &context, [&runs] { ++runs; });
        QTest::qWait(20);
        QCOMPARE(runs, 0);

        QSignalSpy swapped(&window, &QQuickWindow::frameSwapped);
        window.show();
        QVERIFY(swapped.wait(5000));
        QVERIFY(QTest::qWaitFor([&] { return runs == 1; }));
        drawFrame(window);
        QCOMPARE(runs, 1);
    }

    void waitsForTheFirstFramePastTheSplash()
    {
        std::unique_ptr<ProviderScope> scope = scopeWithRouter();
        Router &router = scope->read(appRouterProvider).router();
        QCOMPARE(router.location(), QString(kSplashLocation));
        QQuickWindow window;
        window.resize(100, 100);
        int runs = 0;
        QObject context;
        runAfterSplashFrame(&window, scope.get(), &context, [&runs] { ++runs; });

        // GIVEN the splash on screen for some frames
        QSignalSpy swapped(&window, &QQuickWindow::frameSwapped);
        window.show();
        QVERIFY(swapped.wait(5000));
        drawFrame(window);
        drawFrame(window);
        QCOMPARE(runs, 0);

        // WHEN the router leaves the splash, nothing runs before the next frame
        router.go(QStringLiteral("/auth/login"));
        QCOMPARE(router.location(), QStringLiteral("/auth/login"));
        QCoreApplication::processEvents();
        QCOMPARE(runs, 0);

        // THEN the frame after it starts the work, once, even when the router moves on
        drawFrame(window);
        QCOMPARE(runs, 1);
        router.go(QStringLiteral("/auth/otp"));
        drawFrame(window);
        QCOMPARE(runs, 1);
    }

    void aFrameSynchronisedBeforeTheCallIsNotEnough()
    {
        QQuickWindow window;
        window.resize(100, 100);
        QSignalSpy swapped(&window, &QQuickWindow::frameSwapped);
        window.show();
        QVERIFY(swapped.wait(5000));
        // Until the window draws no more frames of its own.
        QTRY_VERIFY_WITH_TIMEOUT((swapped.clear(), !swapped.wait(100)), 5000);
        int runs = 0;
        QObject context;
        runAfterNextFrame(&window, &context, [&runs] { ++runs; });

        // GIVEN the swap of a frame that was on its way when the work was asked for (with a render thread its
        // synchronisation came before the call): it shows nothing made since
        emit window.frameSwapped();
        QCoreApplication::processEvents();
        QCOMPARE(swapped.count(), 1);
        QCOMPARE(runs, 0);

        // THEN the next frame drawn runs the work
        drawFrame(window);
        QCOMPARE(runs, 1);
    }

    void runsOnceThoughSwapsQueueUp()
    {
        QQuickWindow window;
        int runs = 0;
        QObject context;
        runAfterNextFrame(&window, &context, [&runs] { ++runs; });

        // GIVEN a render thread that swaps two frames before the work's thread handles the first swap
        emit window.beforeSynchronizing();
        emit window.frameSwapped();
        emit window.beforeSynchronizing();
        emit window.frameSwapped();
        QCOMPARE(runs, 0);

        // THEN the work runs once
        QCoreApplication::processEvents();
        QCOMPARE(runs, 1);
        QCoreApplication::processEvents();
        QCOMPARE(runs, 1);
    }

    void runsAtTheLatestWhenNoFrameComes_data()
    {
        QTest::addColumn<bool>("windowGoes");
        // A window that draws nothing, as one minimised from the start.
        QTest::newRow("window never drawn") << false;
        QTest::newRow("window gone before drawing") << true;
    }

    void runsAtTheLatestWhenNoFrameComes()
    {
        QFETCH(bool, windowGoes);
        auto window = std::make_unique<QQuickWindow>();
        int runs = 0;
        QObject context;
        runAfterNextFrame(window.get(), &context, [&runs] { ++runs; });
        if (windowGoes)
            window.reset();
        QTest::qWait(50);
        QCOMPARE(runs, 0);
        QTRY_COMPARE_WITH_TIMEOUT(runs, 1, int(kFrameWaitAtMost.count()) + 4000);
        QTest::qWait(50);
        QCOMPARE(runs, 1);
    }

    void nothingRunsWhenTheContextGoesAfterTheFrame()
    {
        QQuickWindow window;
        int runs = 0;
        auto context = std::make_unique<QObject>();
        runAfterNextFrame(&window, context.get(), [&runs] { ++runs; });

        // The frame's swap has posted the work; the context goes before the work's turn comes.
        emit window.beforeSynchronizing();
        emit window.frameSwapped();
        context.reset();
        QCoreApplication::processEvents();
        QCOMPARE(runs, 0);
    }

    void withoutAWindowWaitsForTheSplashToBeLeft()
    {
        std::unique_ptr<ProviderScope> scope = scopeWithRouter();
        Router &router = scope->read(appRouterProvider).router();
        int runs = 0;
        QObject context;
        runAfterSplashFrame(nullptr, scope.get(), &context, [&runs] { ++runs; });
        QTest::qWait(20);
        QCOMPARE(runs, 0);

        router.go(QStringLiteral("/auth/login"));
        QVERIFY(QTest::qWaitFor([&] { return runs == 1; }));
    }

    void nothingRunsOnceTheContextIsGone()
    {
        std::unique_ptr<ProviderScope> scope = scopeWithRouter();
        Router &router = scope->read(appRouterProvider).router();
        QQuickWindow window;
        window.resize(100, 100);
        int runs = 0;
        auto context = std::make_unique<QObject>();
        runAfterSplashFrame(&window, scope.get(), context.get(), [&runs] { ++runs; });
        QSignalSpy swapped(&window, &QQuickWindow::frameSwapped);
        window.show();
        QVERIFY(swapped.wait(5000));
        QTest::qWait(20);

        context.reset();
        router.go(QStringLiteral("/auth/login"));
        drawFrame(window);
        QCOMPARE(runs, 0);
    }
};

QTEST_MAIN(TestAfterSplashFrame)
#include "tst_after_splash_frame.moc"
