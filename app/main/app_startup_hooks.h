#pragma once

#include "core/l10n/qml/bundled_fonts.h"
#include "core/sentry/sentry_runtime_config.h"
#include "main/startup_hooks.h"

#include <QFuture>
#include <QPointer>
#include <QStringList>

#include <functional>
#include <vector>

class QQmlApplicationEngine;
class QQmlComponent;
class QQuickWindow;

namespace corvella {

class FirstFrameReport;
class LoadedDocumentsRecorder;
class ProviderScope;
class Router;

// The root view: the window, which loads the gate chain and the router's pages from the second document
// once its pages are shown.
inline constexpr char kRootViewUrl[] = "qrc:/qt/qml/Corvella/Main/CorvellaApp.qml";
inline constexpr char kRootPagesUrl[] = "qrc:/qt/qml/Corvella/Main/AppPages.qml";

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
    // rootViewCompile: the root view's document compiling on the engine's loader thread (none: the window is
    // made with its pages, by runRootView).
    explicit AppStartupHooks(QQmlApplicationEngine &engine, bool reportFirstFrame = false,
                             QFuture<BundledFonts> bundledFonts = {}, std::function<void()> startLoadingAside = {},
                             LoadedDocumentsRecorder *documentsRecorder = nullptr,
                             QQmlComponent *rootViewCompile = nullptr);

    void capImageCache(qint64 bytes) override;
    std::optional<CrashReportingSettings> resolveCrashReporting() override;
    QCoro::Task<void> runInsideCrashReporting(CrashReportingSettings settings,
                                              std::function<QCoro::Task<void>()> runner) override;
    void initPlatformPlugins() override;
    double displayShortestSide() override;
    QCoro::Task<void> initBackendRoute() override;
    QCoro::Task<void> checkFirstInstall() override;
    void openWindow() override;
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
    // The window's document is compiled, or failed to: the window opens, and gets its pages if they wait.
    void windowCompiled();
    // Loads the root view; its pages are made now or when runRootView shows them.
    void loadWindow(bool pagesShown);
    // Pages that wait go on once the window has drawn its first frame, at once where it will not draw soon.
    void showPagesAfterWindowFrame();
    // Makes the waiting pages from the event loop; a failure shows the start-up error.
    void showPagesLate();
    // Makes the pages (with the window if it is not there): throws when they cannot be made.
    void showPages();
    // On the window before its first frame, when the benchmark asks for the report.
    void installFirstFrameReport();
    // Tells the report when the splash decides, once the router is there.
    void watchSplashDecision();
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
    QPointer<QQmlComponent> m_rootViewCompile;
    // The pages' document, compiled on the loader thread right behind the window's, until the pages are made.
    QPointer<QQmlComponent> m_pagesCompile;
    QPointer<FirstFrameReport> m_firstFrameReport;
    // The window's document is compiling and the window will open when it is through.
    bool m_windowAwaited = false;
    bool m_windowCompiledOnce = false;
    bool m_windowDrawn = false;
    // The steps are through, and the pages wait for the window's first frame.
    bool m_pagesPending = false;
    // What waits for the pages' first frame, asked for while they wait.
    std::vector<std::function<void()>> m_afterPages;
    bool m_rootViewShown = false;
    QPointer<ProviderScope> m_scope;
    // The full crash-reporting settings behind the opaque ones start-up passes around.
    std::optional<SentryRuntimeConfig> m_sentryConfig;
};

} // namespace corvella
