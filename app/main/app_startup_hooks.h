#pragma once

#include "core/sentry/sentry_runtime_config.h"
#include "main/startup_hooks.h"

#include <QPointer>

class QQmlApplicationEngine;
class QQuickWindow;

namespace corvella {

class ProviderScope;

// The start-up steps of the running app, over one QML engine.
class AppStartupHooks : public StartupHooks
{
public:
    // reportFirstFrame: the start-up benchmark's switch (see first_frame_report.h).
    explicit AppStartupHooks(QQmlApplicationEngine &engine, bool reportFirstFrame = false);

    void capImageCache(qint64 bytes) override;
    std::optional<CrashReportingSettings> resolveCrashReporting() override;
    QCoro::Task<void> runInsideCrashReporting(CrashReportingSettings settings,
                                              std::function<QCoro::Task<void>()> runner) override;
    void initPlatformPlugins() override;
    double displayShortestSide() override;
    QCoro::Task<void> initBackendRoute() override;
    QCoro::Task<void> checkFirstInstall() override;
    QCoro::Task<void> initBackendClient() override;
    void subscribeToSignIns() override;
    void runRootView() override;
    void afterFirstFrame(std::function<void()> callback) override;
    void reportStartupError(const QString &error, const QString &stack) override;
    void showStartupError(const QString &error, const QString &stack) override;

private:
    void clearRootObjects();
    QQuickWindow *rootWindow() const;
    void installFirstFrameReport();
    // Work that starts once the root view's first frame is out.
    void rootViewShown();
    // The app's provider scope, made on first use.
    ProviderScope &scope();

    QQmlApplicationEngine &m_engine;
    bool m_reportFirstFrame = false;
    QPointer<ProviderScope> m_scope;
    // The full crash-reporting settings behind the opaque ones start-up passes around.
    std::optional<SentryRuntimeConfig> m_sentryConfig;
};

} // namespace corvella
