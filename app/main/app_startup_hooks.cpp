#include "main/app_startup_hooks.h"

#include "app_folders/app_folders.h"
#include "backend_client/auth_client.h"
#include "core/app_listeners/qml/after_next_frame.h"
#include "core/analytics/analytics.h"
#include "core/push/push_service.h"
#include "core/device/device_providers.h"
#include "core/l10n/qml/bundled_fonts.h"
#include "core/network/backend_route.h"
#include "core/network/connectivity_providers.h"
#include "core/providers/platform_providers.h"
#include "core/router/app_router.h"
#include "core/router/app_routes.h"
#include "core/session/session_providers.h"
#include "core/state/first_screen_shown.h"
#include "core/side_pages/side_nav_layout.h"
#include "core/sentry/app_crash_reporting.h"
#include "domain/audio/save/voice_memo_save_providers.h"
#include "domain/imports/intake/opened_files.h"
#include "domain/reminders/scheduler_reminder_cancellation.h"
#include "domain/settings/providers/theme_notifier.h"
#include "domain/tasks/state/tasks_notifier.h"
#include "features/splash/first_install_marker.h"
#include "main/hand_over_inbox.h"
#include "logging/exception_text.h"
#include "logging/log.h"
#include "main/app_parts.h"
#include "main/first_frame_report.h"
#include "main/loaded_documents_recorder.h"
#include "main/next_screen_preparation.h"
#include "main/startup.h"
#include "main/startup_fonts.h"
#include "main/startup_record.h"
#include "providers/provider_scope.h"

#include <QDir>
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQmlComponent>
#include <QPointer>
#include <QQuickWindow>
#include <QScreen>
#include <QTimer>

#include <utility>

namespace corvella {

namespace {
// What waits for the root view's first frame starts after this at the latest.
constexpr std::chrono::milliseconds kRootViewShownAtLatest{1000};
// Pages that wait for their window's first frame are made after this at the latest, drawn or not.
constexpr std::chrono::milliseconds kPagesAtLatest{250};
} // namespace

AppStartupHooks::AppStartupHooks(QQmlApplicationEngine &engine, bool reportFirstFrame,
                                 QFuture<BundledFonts> bundledFonts, std::function<void()> startLoadingAside,
                                 LoadedDocumentsRecorder *documentsRecorder, QQmlComponent *rootViewCompile)
    : m_engine(engine)
    , m_reportFirstFrame(reportFirstFrame)
    , m_bundledFonts(std::move(bundledFonts))
    , m_startLoadingAside(std::move(startLoadingAside))
    , m_documentsRecorder(documentsRecorder)
    , m_rootViewCompile(rootViewCompile)
{
    // The pages' modules are resolved and their documents compiled on the loader thread right behind the
    // window's, while the steps go on; the pages find them ready (or nearly) once the steps are through.
    if (m_rootViewCompile)
        m_pagesCompile = new QQmlComponent(&m_engine, QUrl(QString::fromLatin1(kRootPagesUrl)),
                                           QQmlComponent::Asynchronous, &m_engine);
}

void AppStartupHooks::capImageCache(qint64 bytes)
{
    // Qt Quick caches decoded images per pixmap; its cache limit is set through the environment before the
    // first image loads.
    qputenv("QT_QUICK_PIXMAP_CACHE_MAX_BYTES", QByteArray::number(bytes));
}

std::optional<CrashReportingSettings> AppStartupHooks::resolveCrashReporting()
{
    m_sentryConfig = resolveSentryRuntimeConfig();
    if (!m_sentryConfig)
        return std::nullopt;
    return CrashReportingSettings{m_sentryConfig->dsn};
}

QCoro::Task<void> AppStartupHooks::runInsideCrashReporting(CrashReportingSettings settings,
                                                           std::function<QCoro::Task<void>()> runner)
{
    SentryRuntimeConfig config = m_sentryConfig.value_or(SentryRuntimeConfig{});
    config.dsn = settings.dsn;
    co_await corvella::runInsideCrashReporting(appCrashReporter(), std::move(config), std::move(runner));
}

void AppStartupHooks::reportStartupError(const QString &error, const QString &stack)
{
    appCrashReporter().captureEvent(errorEventWithStack(QStringLiteral("StartupError"), error, stack));
}

void AppStartupHooks::initPlatformPlugins()
{
    // Every temporary file of the app, and of the programs it starts, goes to its private folder.
    AppFolders::standard().useForProcessTemporaryFiles();
    // The last value the app puts in the environment is in: the worker threads may read it from here on.
    startLoadingAside();
}

void AppStartupHooks::startLoadingAside()
{
    if (std::function<void()> start = std::exchange(m_startLoadingAside, {}))
        start();
}

double AppStartupHooks::displayShortestSide()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    if (!screen)
        return 0;
    const QSize size = screen->size(); // logical pixels: already divided by the device pixel ratio
    return qMin(size.width(), size.height());
}

QCoro::Task<void> AppStartupHooks::initBackendRoute()
{
    // The route keeps saving its choices in the app's preferences, as long as the scope holds them.
    BackendRoute::instance().init(&scope().read(preferencesProvider));
    QObject::connect(&scope(), &QObject::destroyed, [] { BackendRoute::instance().setPreferences(nullptr); });
    co_return;
}

ProviderScope &AppStartupHooks::scope()
{
    if (!m_scope) {
        m_scope = new ProviderScope(&m_engine);
        m_scope->attachTo(&m_engine);
        // Held closed until the first screen after the splash has been drawn (rootViewShown opens it).
        m_scope->overrideWith(firstScreenShownProvider, [](ProviderScope &) { return std::make_unique<Latch>(); });
        // Every part of the app answers the seams it fills, before anything reads them.
        installAppParts(*m_scope, m_engine);
        // A file the desktop opened with the app waits for the import until a user is signed in.
        queueFileOpenedWithApp(*m_scope, QCoreApplication::arguments());
        // A link of the app's scheme the app was started with, and what later starts hand over, open once the
        // router is past the splash.
        HandOverInbox &inbox = HandOverInbox::of(m_engine);
        inbox.attachScope(*m_scope);
        inbox.takeStartArguments(QCoreApplication::arguments());
        // A recording still being cleaned up when the app quits would never be uploaded: its raw take is
        // queued for the background uploads first.
        QObject::connect(qApp, &QCoreApplication::aboutToQuit, m_scope, [scope = m_scope] { handOffSavesAtQuit(*scope); });
        // A to-do deleted within its undo time would come back at the next start: its delete is queued.
        QObject::connect(qApp, &QCoreApplication::aboutToQuit, m_scope, [scope = m_scope] { queueTaskDeletesAtQuit(*scope); });
    }
    return *m_scope;
}

QCoro::Task<void> AppStartupHooks::checkFirstInstall()
{
    co_await ensureFirstInstallMarker(AppFolders::standard().dataFolder(), scope().read(keychainStoreProvider));
}

void AppStartupHooks::openWindow()
{
    // The stored look is asked for now, beside the steps that follow: the window shows once it is known.
    scope().read(themeProvider);
    if (!m_rootViewCompile || rootWindow())
        return;
    if (!m_rootViewCompile->isLoading()) {
        windowCompiled();
        return;
    }
    // Made once the loader thread is through, while the steps wait for their answers.
    m_windowAwaited = true;
    QObject::connect(m_rootViewCompile, &QQmlComponent::statusChanged, &scope(), [this](QQmlComponent::Status status) {
        if (status != QQmlComponent::Loading)
            windowCompiled();
    });
}

void AppStartupHooks::windowCompiled()
{
    if (m_windowCompiledOnce)
        return;
    m_windowAwaited = false;
    m_windowCompiledOnce = true;
    if (!rootWindow() && m_rootViewCompile && m_rootViewCompile->isReady())
        loadWindow(false);
    if (m_pagesPending)
        showPagesAfterWindowFrame();
}

void AppStartupHooks::loadWindow(bool pagesShown)
{
    m_engine.setInitialProperties({{QStringLiteral("pagesShown"), pagesShown}});
    m_engine.load(QUrl(QString::fromLatin1(kRootViewUrl)));
    m_engine.setInitialProperties({});
    QQuickWindow *window = rootWindow();
    if (!window)
        return;
    if (m_reportFirstFrame)
        installFirstFrameReport();
    if (pagesShown)
        return;
    // Its pages wait for its first frame, so that the window is on screen before they are made.
    auto drawn = std::make_shared<QMetaObject::Connection>();
    *drawn = QObject::connect(window, &QQuickWindow::frameSwapped, &scope(), [this, drawn] {
        QObject::disconnect(*drawn);
        m_windowDrawn = true;
        if (m_pagesPending)
            showPagesLate();
    });
}

QCoro::Task<void> AppStartupHooks::initBackendClient()
{
    co_await initializeBackendClient(scope());
}

void AppStartupHooks::initPushAndAnalytics()
{
    ProviderScope &providers = scope();
    providers.read(analyticsProvider);
    // Pushes reach this desktop only while the app runs: nothing is handled in the background.
    providers.read(pushMessagingClientProvider).setBackgroundMessageHandler([](const RemoteMessage &) {});
    PushService &push = providers.read(pushServiceProvider);
    QCoro::connect(push.init(), &push, [] {});
}

void AppStartupHooks::subscribeToSignIns()
{
    ProviderScope &providers = scope();
    claimDeviceOnEverySignIn(providers.read(supabaseClientProvider), providers.read(keychainStoreProvider),
                             &providers.read(boxStoreProvider));
}

void AppStartupHooks::startReminderResync()
{
    // The box store is open by now; the reminders come back with the stored app language's texts.
    corvella::startReminderResync(scope(), QString());
}

QCoro::Task<void> AppStartupHooks::restoreSideNav()
{
    co_await scope().read(sideNavLayoutProvider).restore();
}

void AppStartupHooks::runRootView()
{
    scope();
    // The fonts have been loading since the platform set-up, through the steps before this one; what is left
    // of that, if anything, is waited for here, since the pages' first frame must shape Burmese with them.
    // (Were they not started yet, they start now rather than be waited for in vain.)
    startLoadingAside();
    if (m_bundledFonts.isValid())
        useBundledFontFallbacks(m_bundledFonts.result());
    // A window on its way, or made but not drawn yet, gets its pages after its first frame.
    if (m_windowAwaited || (rootWindow() && !m_windowDrawn)) {
        m_pagesPending = true;
        QTimer::singleShot(kPagesAtLatest, &scope(), [this] { showPagesLate(); });
        if (!m_windowAwaited)
            showPagesAfterWindowFrame();
        return;
    }
    showPages();
}

void AppStartupHooks::showPagesAfterWindowFrame()
{
    QQuickWindow *window = rootWindow();
    // A window that is not seen yet (its look still unknown) or could not be made gets its pages at once.
    if (!window || !window->isVisible() || m_windowDrawn)
        showPagesLate();
}

void AppStartupHooks::showPagesLate()
{
    if (!m_pagesPending)
        return;
    try {
        showPages();
    } catch (...) {
        // Past the start-up sequence, which would otherwise present it: logged and shown as it would.
        const QString error = currentExceptionText();
        const QString stack = currentStackTrace();
        Startup::logStartupFailure(error, stack);
        showStartupError(error, stack);
    }
}

void AppStartupHooks::showPages()
{
    m_pagesPending = false;
    if (QQuickWindow *window = rootWindow()) {
        window->setProperty("pagesShown", true);
    } else {
        clearRootObjects();
        loadWindow(true);
    }
    delete m_pagesCompile.data();
    QQuickWindow *window = rootWindow();
    const QObject *pages = window ? window->findChild<QObject *>(QStringLiteral("AppPages")) : nullptr;
    if (!pages || !pages->property("item").value<QObject *>())
        throw std::runtime_error("the root view could not be loaded");
    if (m_reportFirstFrame) {
        watchSplashDecision();
        if (m_firstFrameReport)
            m_firstFrameReport->pagesShown();
    }
    afterFirstFrame([this] { rootViewShown(); });
    // A window that is not drawn at once (started hidden or on a screen that is off) gets it all the same.
    QTimer::singleShot(kRootViewShownAtLatest, &scope(), [this] { rootViewShown(); });
    for (std::function<void()> &callback : std::exchange(m_afterPages, {}))
        afterFirstFrame(std::move(callback));
}

void AppStartupHooks::rootViewShown()
{
    if (m_rootViewShown)
        return;
    m_rootViewShown = true;
    // Runs from a signal or a timer: a failure is logged, the app goes on without it.
    try {
        // Network triage starts with the app and lives as long as the scope; it starts once the first frame
        // is out, since nothing on that frame waits for it.
        ProviderScope &providers = scope();
        providers.read(networkTriageProvider);
        Router &router = providers.read(appRouterProvider).router();
        HandOverInbox::of(m_engine).routerReady(router);
        // What waits for the first screen starts after its first frame: after the splash's, when it has gone.
        runAfterSplashFrame(rootWindow(), &providers, &providers, [scope = QPointer<ProviderScope>(&providers)] {
            if (scope)
                scope->read(firstScreenShownProvider).open();
        });
        if (router.location() == kSplashLocation) {
            const bool hasSession = providers.read(supabaseClientProvider).auth().currentSession().has_value();
            prepareScreenAfterSplash(hasSession, router);
        }
    } catch (...) {
        logLine(QStringLiteral("startup"), QStringLiteral("after the first frame: ") + currentExceptionText());
    }
}

namespace {

QString startupCase(bool signedIn)
{
    return signedIn ? QStringLiteral("signed-in") : QStringLiteral("signed-out");
}

// The record's file; none when the cache folder cannot be made, and then the start prepares only what it
// always does.
QString startupRecordFile()
{
    try {
        return QDir(AppFolders::standard().cacheFolder()).filePath(QStringLiteral("startup-record.json"));
    } catch (const AppFolderError &) {
        return {};
    }
}

const QString kStartupFonts = QStringLiteral("fonts");
const QString kStartupDocuments = QStringLiteral("documents");

} // namespace

void AppStartupHooks::prepareScreenAfterSplash(bool hasSession, Router &router)
{
    ProviderScope &providers = scope();
    const StartupRecord record(startupRecordFile(), QStringLiteral(CORVELLA_APP_VERSION "+" CORVELLA_APP_BUILD_NUMBER));
    const StartupRecord::Lists known = record.loadCase(startupCase(hasSession));
    QList<QUrl> screens = screensAfterSplash(hasSession);
    for (const QString &document : known.value(kStartupDocuments)) {
        const QUrl url(document);
        if (url.scheme() == QLatin1String("qrc") && !screens.contains(url))
            screens.append(url);
    }
    auto *preparation = new NextScreenPreparation(m_engine, screens, router, &providers);
    // Once compiled, the screen is built beneath the splash, hidden by it, so that the splash's decision only
    // has to uncover it. A start that decides otherwise (the session went, or the configuration redirects)
    // builds its screen then, as it would have anyway.
    QObject::connect(preparation, &NextScreenPreparation::allCompiled, &router, [&router, hasSession] {
        router.prepare(locationAfterSplash(hasSession));
    });
    warmFontEngines(known.value(kStartupFonts), preparation);

    // What the screen needs this time is noted, and kept for the next start once its first frame is out, under
    // the case it turned out to be.
    if (m_documentsRecorder)
        m_documentsRecorder->setRecording(true);
    QPointer<QQuickWindow> window = rootWindow();
    runAfterSplashFrame(window, &providers, preparation,
                        [this, window, record, hasSession, known] {
        // The documents prepared are no longer asked for (the engine has them), so the record only grows: what
        // the GUI thread still had to load is added to what the case's record held.
        QStringList loaded;
        if (m_documentsRecorder) {
            m_documentsRecorder->setRecording(false);
            loaded = m_documentsRecorder->documents();
        }
        if (!window)
            return;
        // Runs from a frame's signal: a failure is logged, and the next start prepares less.
        try {
            const bool signedIn = scope().read(supabaseClientProvider).auth().currentSession().has_value();
            const QString shown = startupCase(signedIn);
            // What was read for the case the start expected holds unless the start turned out otherwise.
            const bool expected = signedIn == hasSession;
            const StartupRecord::Lists previous = expected ? known : record.loadCase(shown);
            QStringList documents = previous.value(kStartupDocuments);
            for (const QString &document : loaded) {
                if (!documents.contains(document))
                    documents.append(document);
            }
            const QStringList fonts = fontsUnder(window->contentItem(), StartupRecord::kMaxEntries);
            // Only the lists that changed are written, in one write.
            StartupRecord::Lists changed;
            if (fonts != previous.value(kStartupFonts))
                changed.insert(kStartupFonts, fonts);
            if (documents != previous.value(kStartupDocuments))
                changed.insert(kStartupDocuments, documents);
            if (!changed.isEmpty() && !record.saveCase(shown, changed))
                logLine(QStringLiteral("startup"), QStringLiteral("what the first screen needed could not be kept"));
        } catch (...) {
            logLine(QStringLiteral("startup"), QStringLiteral("after the first screen: ") + currentExceptionText());
        }
    });
}

QQuickWindow *AppStartupHooks::rootWindow() const
{
    const auto roots = m_engine.rootObjects();
    return roots.isEmpty() ? nullptr : qobject_cast<QQuickWindow *>(roots.constFirst());
}

void AppStartupHooks::installFirstFrameReport()
{
    QQuickWindow *window = rootWindow();
    if (window && !m_firstFrameReport)
        m_firstFrameReport = new FirstFrameReport(*window);
}

void AppStartupHooks::watchSplashDecision()
{
    installFirstFrameReport();
    if (!m_firstFrameReport)
        return;
    Router &router = scope().read(appRouterProvider).router();
    // Without the splash (a start at a location the platform asked for), the first screen is shown now.
    if (router.location() == kSplashLocation)
        reportDecisionWhenNavigatorChanges(*m_firstFrameReport, *router.rootNavigator());
    else
        m_firstFrameReport->splashDecided();
}

void AppStartupHooks::afterFirstFrame(std::function<void()> callback)
{
    // What waits for the first frame waits for the pages' one.
    if (m_pagesPending) {
        m_afterPages.push_back(std::move(callback));
        return;
    }
    QQuickWindow *window = rootWindow();
    if (!window) {
        QTimer::singleShot(0, std::move(callback));
        return;
    }
    auto connection = std::make_shared<QMetaObject::Connection>();
    *connection = QObject::connect(window, &QQuickWindow::frameSwapped, window, [connection, callback]() {
        QObject::disconnect(*connection);
        callback();
    });
}

void AppStartupHooks::showStartupError(const QString &error, const QString &stack)
{
    clearRootObjects();
    m_engine.setInitialProperties({{QStringLiteral("errorText"), error}, {QStringLiteral("stackTrace"), stack}});
    m_engine.load(QUrl(QStringLiteral("qrc:/qt/qml/Corvella/Main/StartupErrorApp.qml")));
    m_engine.setInitialProperties({});
}

void AppStartupHooks::clearRootObjects()
{
    const auto roots = m_engine.rootObjects();
    for (QObject *root : roots) {
        if (auto *window = qobject_cast<QQuickWindow *>(root))
            window->hide();
        root->deleteLater();
    }
}

} // namespace corvella
