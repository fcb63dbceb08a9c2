/*
 * Connects the app listeners to QML: each model waits for componentComplete, finds its
 * ProviderScope and builds its listener from the providers there. The shared-audio and
 * session-notice models do this at once, while the upload model waits for the splash to be over.
 * Where the user, session or sign-in state cannot be read, the model logs it and does without that
 * part. Later changes of user and sign-in state are passed on through signal connections tied to
 * the listener's lifetime.
 */
#include "app_listener_models.h"

#include "after_next_frame.h"

#include "core/auth/session_keeping.h"
#include "core/l10n/current_app_locale.h"
#include "core/network/connectivity_providers.h"
#include "core/router/app_router.h"
#include "core/session/session_providers.h"
#include "core/widgets/snack_bar_messenger.h"
#include "lifecycle/window_lifecycle_source.h"
#include "logging/exception_text.h"
#include "logging/log.h"
#include "providers/provider_scope.h"


namespace corvella {

namespace {

ProviderScope *scopeFor(QObject *object)
{
    ProviderScope *scope = ProviderScope::of(object);
    if (!scope) {
        // A view rendered alone gets a scope of its own.
        QQmlEngine *engine = qmlEngine(object);
        scope = new ProviderScope(engine);
        scope->attachTo(engine);
    }
    return scope;
}

// The provider's object, or null where it cannot be made (no backend configured, as for a view rendered alone).
template<class T>
T *readOrNull(ProviderScope &scope, const Provider<T> &provider)
{
    // Catches everything, because a provider's factory may throw any type; the log line is the
    // only trace of the failure.
    try {
        return &scope.read(provider);
    } catch (...) {
        logLine(QStringLiteral("AppListeners"), provider.name() + QStringLiteral(" unavailable: ") + currentExceptionText());
        return nullptr;
    }
}

} // namespace

SharedAudioListenerModel::SharedAudioListenerModel(QObject *parent)
    : QObject(parent)
{
}

void SharedAudioListenerModel::componentComplete()
{
    ProviderScope *scope = scopeFor(this);
    CurrentUserNotifier *user = readOrNull(*scope, currentUserProvider);
    // Without a user provider the listener starts as signed out and nothing changes that later, so
    // a shared path stays pending.
    m_listener = new SharedAudioListener(scope->read(pendingSharedAudioPathProvider), scope->read(audioImportProvider),
        scope->read(openImportTriggerProvider), user && user->signedIn(), this);
    if (user) {
        // The listener is the connection's context, so the captured pointer is not used after it
        // has gone.
        connect(user, &CurrentUserNotifier::userChanged, m_listener, [listener = m_listener, user = QPointer(user)] {
            listener->setSignedIn(user && user->signedIn());
        });
    }
}

BackgroundUploadListenerModel::BackgroundUploadListenerModel(QObject *parent)
    : QObject(parent)
{
}

// The window may arrive before or after completion. Before it, m_scope is still null and
// componentComplete hands the window to the lifecycle; after it, that happens here.
void BackgroundUploadListenerModel::setWindow(QQuickWindow *window)
{
    if (window == m_window)
        return;
    m_window = window;
    if (m_scope) {
        // The provider's type is the general LifecycleSource, so a source that follows no window
        // is left alone.
        if (auto *lifecycle = qobject_cast<WindowLifecycleSource *>(&m_scope->read(appLifecycleProvider)))
            lifecycle->setWindow(window);
    }
    emit windowChanged();
    startAfterSplashFrame();
}

void BackgroundUploadListenerModel::componentComplete()
{
    ProviderScope *scope = scopeFor(this);
    m_scope = scope;
    LifecycleSource &lifecycle = scope->read(appLifecycleProvider);
    if (auto *windowLifecycle = qobject_cast<WindowLifecycleSource *>(&lifecycle); windowLifecycle && m_window)
        windowLifecycle->setWindow(m_window);
    // Set only after the scope is stored and the lifecycle has its window, since the start
    // scheduled next relies on m_scope.
    m_complete = true;
    startAfterSplashFrame();
}

// Reached from both setWindow and componentComplete, and schedules once. If completion comes first
// with no window, the start is scheduled without one, and a window set later does not move it.
void BackgroundUploadListenerModel::startAfterSplashFrame()
{
    if (!m_complete || m_startScheduled)
        return;
    m_startScheduled = true;
    // The listener, and the upload service and self-heal it drives, are made when it starts rather than with
    // the root view, whose first frame they would hold back. Until it has started it acts on nothing.
    runAfterSplashFrame(m_window, m_scope, this, [this] { mountAndStart(); });
}

void BackgroundUploadListenerModel::mountAndStart()
{
    ProviderScope *scope = m_scope;
    // The scope may have gone while the start was waiting for its frame.
    if (!scope || m_listener)
        return;
    // Runs from a frame's signal: a service that cannot be made is logged, and the app goes on without
    // background uploads.
    try {
        m_listener = new BackgroundUploadListener(scope->read(backgroundUploadServiceProvider),
            scope->read(audioSelfHealProvider), scope->read(connectivitySourceProvider),
            scope->read(appLifecycleProvider), [] { return std::make_unique<QtTriageTimer>(); }, this);
    } catch (...) {
        logLine(QStringLiteral("AppListeners"), QStringLiteral("background uploads unavailable: ") + currentExceptionText());
        return;
    }
    // Connected before start(), which is harmless: the listener drops sign-in events until it has
    // subscribed, and start() then runs its own self-healing pass.
    if (AuthStateNotifier *auth = readOrNull(*scope, authStateProvider)) {
        connect(auth, &AuthStateNotifier::stateChanged, m_listener,
            [listener = m_listener](const AuthState &state) { listener->authEvent(state.event); });
    }
    // Runs on by itself.
    [[maybe_unused]] auto starting = m_listener->start();
}

SessionKeepingNoticeModel::SessionKeepingNoticeModel(QObject *parent)
    : QObject(parent)
{
    // Connected in the constructor, so a change of language reaches the bound texts even when no
    // session source exists.
    connect(CurrentAppLocaleSignal::instance(), &CurrentAppLocaleSignal::changed, this,
            &SessionKeepingNoticeModel::textChanged);
}

void SessionKeepingNoticeModel::componentComplete()
{
    ProviderScope *scope = scopeFor(this);
    AuthSessionSource *session = readOrNull(*scope, authSessionSourceProvider);
    if (!session)
        return;
    // The order matters: show is connected before catchUp(), so a notice requested during that
    // call finds its receiver.
    m_notice = new SessionKeepingNotice(*session, scope->read(sessionKeepingProvider), this);
    connect(m_notice, &SessionKeepingNotice::noticeRequested, this, &SessionKeepingNoticeModel::show);
    m_notice->catchUp();
}

// Looks the messenger up on each call, starting from m_context. With none found the notice is
// logged and dropped, not kept for later.
void SessionKeepingNoticeModel::show(const QString &text)
{
    SnackBarMessenger *messenger = SnackBarMessenger::find(m_context);
    if (!messenger) {
        logLine(QStringLiteral("AppListeners"), QStringLiteral("no snack bar to show the session notice on"));
        return;
    }
    SnackBarEntry entry = toastEntry(SnackBarEntry::Kind::error, text);
    // Replaces the duration toastEntry chose, so it must come before the entry is moved away.
    entry.durationMs = SessionKeepingNotice::kShowMs;
    messenger->showToast(std::move(entry));
}

} // namespace corvella
