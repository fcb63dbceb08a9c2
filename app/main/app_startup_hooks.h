#pragma once

#include "core/l10n/qml/bundled_fonts.h"
#include "core/sentry/sentry_runtime_config.h"
#include "main/startup_hooks.h"

#include <QFuture>
#include <QPointer>
#include <QStringList>

#include <functional>

class QQmlApplicationEngine;
class QQuickWindow;

namespace corvella {

class LoadedDocumentsRecorder;
class ProviderScope;
class Router;

// The root view: the window with the gate chain and the router's pages.
inline constexpr char kRootViewUrl[] = "qrc:/qt/qml/Corvella/Main/CorvellaApp.qml";

// The start-up steps of the running app, over one QML engine.
class AppStartupHooks : public StartupHooks
{
public:
    // reportFirstFrame: the start-up benchmark's switch (see first_frame_report.h). bundledFonts: the bundled
    // fonts that startLoadingAside loads (loadBundledFonts); the root view makes them the fallbacks before it
    // loads. startLoadingAside starts the work on worker threads that reads the process environment through C
    // libraries (fontconfig's getenv, for one); it is called once, when the platform set-up has put the last
    // of the app's values in the environment, since glibc's setenv may move the environment while another
    // thread reads it.
    // documentsRecorder: on the engine's URL interceptors from before its first load (none: nothing is noted).
    explicit AppStartupHooks(QQmlApplicationEngine &engine, bool reportFirstFrame = false,
                             QFuture<BundledFonts> bundledFonts = {}, std::function<void()> startLoadingAside = {},
                             LoadedDocumentsRecorder *documentsRecorder = nullptr);

    void capImageCache(qint64 bytes) override;
    std::optional<CrashReportingSettings> resolveCrashReporting() override;
    QCoro::Task<void> runInsideCrashReporting(CrashReportingSettings settings,
                                              std::function<QCoro::Task<void>()> runner) override;
    void initPlatformPlugins() override;
    double displayShortestSide() override;
    QCoro::Task<void> initBackendRoute() override;
    QCoro::Task<void> checkFirstInstall() override;
    QCoro::Task<void> initBackendClient() override;
    void initPushAndAnalytics() override;
    void subscribeToSignIns() override;
    void startReminderResync() override;
    QCoro::Task<void> restoreSideNav() override;
    void runRootView() override;
    void afterFirstFrame(std::function<void()> callback) override;
    void reportStartupError(const QString &error, const QString &stack) override;
    void showStartupError(const QString &error, const QString &stack) override;

private:
    // Starts the work aside (startLoadingAside of the constructor) unless it has started.
    void startLoadingAside();
    void clearRootObjects();
    QQuickWindow *rootWindow() const;
    void installFirstFrameReport();
    // Work that starts once the root view's first frame is out; runs once.
    void rootViewShown();
    // While the splash stands, compiles the screen after it with the documents it loaded at the last start and
    // makes the font engines its text used then; notes what it needs this time, for the next start.
    void prepareScreenAfterSplash(bool hasSession, Router &router);
    // The app's provider scope, made on first use.
    ProviderScope &scope();

    QQmlApplicationEngine &m_engine;
    bool m_reportFirstFrame = false;
    QFuture<BundledFonts> m_bundledFonts;
    std::function<void()> m_startLoadingAside;
    LoadedDocumentsRecorder *m_documentsRecorder;
    bool m_rootViewShown = false;
    QPointer<ProviderScope> m_scope;
    // The full crash-reporting settings behind the opaque ones start-up passes around.
    std::optional<SentryRuntimeConfig> m_sentryConfig;
};

} // namespace corvella
