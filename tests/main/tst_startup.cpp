#include "logging/log.h"
#include "main/startup.h"

#include <QTest>

using namespace corvella;

namespace {

struct StartupFailure : std::runtime_error
{
    using std::runtime_error::runtime_error;
};

// Records every step start-up takes; a step named in failAt throws.
class RecordingHooks : public StartupHooks
{
public:
    QStringList calls;
    QSet<QString> failAt;
    bool crashReportingOn = false;
    bool crashReportingInitFailsBeforeRunner = false;
    bool crashReportingFailsAfterRunner = false;
    QString shownError;

    void step(const QString &name)
    {
        calls << name;
        if (failAt.contains(name))
            throw StartupFailure(("failed: " + name).toStdString());
    }

    void capImageCache(qint64 bytes) override { step(QStringLiteral("capImageCache:%1").arg(bytes)); }
    std::optional<CrashReportingSettings> resolveCrashReporting() override
    {
        calls << QStringLiteral("resolveCrashReporting");
        return crashReportingOn ? std::optional(CrashReportingSettings{QStringLiteral("dsn")}) : std::nullopt;
    }
    QCoro::Task<void> runInsideCrashReporting(CrashReportingSettings, std::function<QCoro::Task<void>()> runner) override
    {
        calls << QStringLiteral("crashReportingInit");
        if (crashReportingInitFailsBeforeRunner)
            throw StartupFailure("init failed");
        co_await runner();
        if (crashReportingFailsAfterRunner)
            throw StartupFailure("late failure");
    }
    void initPlatformPlugins() override { step(QStringLiteral("initPlatformPlugins")); }
    double displayShortestSide() override { return shortestSide; }
    void lockPortrait() override { step(QStringLiteral("lockPortrait")); }
    QCoro::Task<void> initBackendRoute() override { step(QStringLiteral("initBackendRoute")); co_return; }
    QCoro::Task<void> checkFirstInstall() override { step(QStringLiteral("checkFirstInstall")); co_return; }
    void openWindow() override { step(QStringLiteral("openWindow")); }
    QCoro::Task<void> initBackendClient() override { step(QStringLiteral("initBackendClient")); co_return; }
    void initPushAndAnalytics() override { step(QStringLiteral("initPushAndAnalytics")); }
    QCoro::Task<void> openBoxStore() override { step(QStringLiteral("openBoxStore")); co_return; }
    void subscribeToSignIns() override { step(QStringLiteral("subscribeToSignIns")); }
    void startReminderResync() override { step(QStringLiteral("startReminderResync")); }
    void initAttribution() override { step(QStringLiteral("initAttribution")); }
    QCoro::Task<void> restoreSideNav() override { step(QStringLiteral("restoreSideNav")); co_return; }
    void runRootView() override { step(QStringLiteral("runRootView")); }
    void afterFirstFrame(std::function<void()> callback) override
    {
        calls << QStringLiteral("afterFirstFrame");
        callback();
    }
    void startAttribution() override { calls << QStringLiteral("startAttribution"); }
    void reportStartupError(const QString &error, const QString &) override { calls << QStringLiteral("report:") + error; }
    void showStartupError(const QString &error, const QString &) override
    {
        calls << QStringLiteral("showStartupError");
        shownError = error;
    }

    double shortestSide = 1080;
};

const QStringList kFullSequence{
    QStringLiteral("capImageCache:50331648"), QStringLiteral("resolveCrashReporting"),
    QStringLiteral("initPlatformPlugins"),    QStringLiteral("initBackendRoute"),
    QStringLiteral("checkFirstInstall"),      QStringLiteral("openWindow"),
    QStringLiteral("initBackendClient"),      QStringLiteral("initPushAndAnalytics"),
    QStringLiteral("openBoxStore"),           QStringLiteral("subscribeToSignIns"),
    QStringLiteral("startReminderResync"),    QStringLiteral("initAttribution"),
    QStringLiteral("restoreSideNav"),         QStringLiteral("runRootView"),
    QStringLiteral("afterFirstFrame"),        QStringLiteral("startAttribution"),
};

void runMain(Startup &startup, std::function<void()> loadEnv)
{
    // The fake steps never suspend, so the whole sequence has run when main returns.
    startup.main(std::move(loadEnv));
}

} // namespace

class TestStartup : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        logged.clear();
        setDebugLoggingSilenced(false);
        setLogSink([this](const QString &line) { logged << line; });
    }
    void cleanup()
    {
        setLogSink(nullptr);
        setDebugLoggingSilenced(false);
    }

    void runsEveryStepInOrder()
    {
        RecordingHooks hooks;
        Startup startup(hooks, Flavor::dev);
        runMain(startup, [] {});
        QCOMPARE(hooks.calls, kFullSequence);
    }

    void phoneSizedDisplayLocksPortrait()
    {
        RecordingHooks hooks;
        hooks.shortestSide = 599;
        Startup startup(hooks, Flavor::dev);
        runMain(startup, [] {});
        QCOMPARE(hooks.calls.at(3), QStringLiteral("lockPortrait"));
        QVERIFY(Startup::isTabletDisplay(600));
    }

    void missingEnvironmentShowsErrorWithoutReporting()
    {
        RecordingHooks hooks;
        hooks.crashReportingOn = true;
        Startup startup(hooks, Flavor::dev);
        runMain(startup, [] { throw std::runtime_error("cannot read environment file .env.dev"); });
        QCOMPARE(hooks.calls, (QStringList{QStringLiteral("capImageCache:50331648"), QStringLiteral("showStartupError")}));
        QCOMPARE(hooks.shownError, QStringLiteral("cannot read environment file .env.dev"));
        QVERIFY(logged.constFirst().startsWith(QStringLiteral("[startup] FATAL: cannot read environment file")));
    }

    void failingStepShowsErrorAndReportsWhenReportingIsOn_data()
    {
        QTest::addColumn<bool>("reporting");
        QTest::newRow("reporting off") << false;
        QTest::newRow("reporting on") << true;
    }
    void failingStepShowsErrorAndReportsWhenReportingIsOn()
    {
        QFETCH(bool, reporting);
        RecordingHooks hooks;
        hooks.crashReportingOn = reporting;
        hooks.failAt = {QStringLiteral("openBoxStore")};
        Startup startup(hooks, Flavor::dev);
        runMain(startup, [] {});
        QVERIFY(!hooks.calls.contains(QStringLiteral("runRootView")));
        QCOMPARE(hooks.calls.contains(QStringLiteral("report:failed: openBoxStore")), reporting);
        QCOMPARE(hooks.calls.constLast(), QStringLiteral("showStartupError"));
    }

    void caughtStepsOnlyLog_data()
    {
        QTest::addColumn<QString>("stepName");
        QTest::addColumn<QString>("logLine");
        QTest::newRow("push and analytics") << "initPushAndAnalytics" << "[Firebase] init failed: failed: initPushAndAnalytics";
        QTest::newRow("attribution") << "initAttribution" << "[Attribution] init failed: failed: initAttribution";
    }
    void caughtStepsOnlyLog()
    {
        QFETCH(QString, stepName);
        QFETCH(QString, logLine);
        RecordingHooks hooks;
        hooks.failAt = {stepName};
        Startup startup(hooks, Flavor::dev);
        runMain(startup, [] {});
        QCOMPARE(hooks.calls, kFullSequence);
        QVERIFY(logged.contains(logLine));
    }

    void crashReportingInitFailureBeforeTheRunnerShowsTheError()
    {
        RecordingHooks hooks;
        hooks.crashReportingOn = true;
        hooks.crashReportingInitFailsBeforeRunner = true;
        Startup startup(hooks, Flavor::dev);
        runMain(startup, [] {});
        QVERIFY(!hooks.calls.contains(QStringLiteral("runRootView")));
        QCOMPARE(hooks.calls.constLast(), QStringLiteral("showStartupError"));
        QVERIFY(!hooks.calls.filter(QStringLiteral("report:")).size());
        QVERIFY(logged.constFirst().startsWith(QStringLiteral("[startup] Sentry init failed (")));
    }

    void crashReportingFailureAfterTheRunnerOnlyLogs()
    {
        RecordingHooks hooks;
        hooks.crashReportingOn = true;
        hooks.crashReportingFailsAfterRunner = true;
        Startup startup(hooks, Flavor::dev);
        runMain(startup, [] {});
        QVERIFY(hooks.calls.contains(QStringLiteral("runRootView")));
        QVERIFY(!hooks.calls.contains(QStringLiteral("showStartupError")));
        QCOMPARE(logged.size(), 1);
    }

    void fatalLogLineMasksSecretsTheScreenShows()
    {
        RecordingHooks hooks;
        Startup startup(hooks, Flavor::dev);
        const QString error = QStringLiteral("request failed: Authorization: Bearer abc123.def456.ghi789");
        runMain(startup, [error] { throw std::runtime_error(error.toStdString()); });
        QCOMPARE(hooks.shownError, error);
        QVERIFY(logged.constFirst().startsWith(QStringLiteral("[startup] FATAL: request failed")));
        QVERIFY(!logged.constFirst().contains(QStringLiteral("abc123.def456.ghi789")));
    }

    void prodSilencesEveryLogLineButStillShowsTheError()
    {
        RecordingHooks hooks;
        Startup startup(hooks, Flavor::prod);
        runMain(startup, [] { throw std::runtime_error("no file"); });
        QVERIFY(logged.isEmpty());
        QCOMPARE(hooks.shownError, QStringLiteral("no file"));
    }

private:
    QStringList logged;
};

QTEST_GUILESS_MAIN(TestStartup)
#include "tst_startup.moc"
