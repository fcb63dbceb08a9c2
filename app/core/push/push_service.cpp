/*
 * Ties the signed-in user to this device's push token and turns taps into navigation. init()
 * connects the listeners, then goes from permission through the platform token to the messaging
 * token; registerWith() hands that to the backend and, once accepted, records m_token and
 * m_userId. Tapped pushes, tapped local payloads and the foreground bar meet in route(), while
 * reminders go through openReminder(). unregister() undoes the wiring, so the next init() starts
 * afresh. A coroutine can resume after the service is destroyed, which is what the `self` pointers
 * are tested for.
 */
#include "core/push/push_service.h"

#include "core/config/env.h"
#include "desktop_notifications/desktop_notification_permission.h"
#include "desktop_notifications/freedesktop_notifier.h"

#include "backend_client/backend_client.h"
#include "core/analytics/analytics.h"
#include "core/device/device_identity.h"
#include "core/device/device_providers.h"
#include "core/l10n/app_localizations.h"
#include "core/local_notifications/local_notification_taps.h"
#include "core/local_notifications/local_notifications.h"
#include "core/providers/platform_providers.h"
#include "core/push/push_delivery.h"
#include "core/push/push_payload.h"
#include "core/push/push_tap_seam.h"
#include "core/push/window_raiser.h"
#include "core/router/app_router.h"
#include "core/session/session_providers.h"
#include "core/widgets/snack_bar_messenger.h"
#include "logging/exception_text.h"
#include "logging/log.h"
#include "push/local_push_messaging_client.h"

#include <QDateTime>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QQuickItem>
#include <QTimeZone>

namespace corvella {

namespace {

const QString kPushTag = QStringLiteral("PushService");
// Counts the retries after a first read, so up to 16 reads; at the default delay of 1000 ms that
// is about 15 seconds of waiting.
constexpr int kPlatformTokenRetries = 15;
constexpr int kForegroundBarMs = 6000;

QString authorizationStatusName(PushAuthorizationStatus status)
{
    switch (status) {
    case PushAuthorizationStatus::notDetermined: return QStringLiteral("notDetermined");
    case PushAuthorizationStatus::denied: return QStringLiteral("denied");
    case PushAuthorizationStatus::authorized: return QStringLiteral("authorized");
    case PushAuthorizationStatus::provisional: return QStringLiteral("provisional");
    }
    return {};
}

// Runs the task without waiting for it; its failures are its own to log.
void runPushDetached(QCoro::Task<> task, QObject *context)
{
    QCoro::connect(std::move(task), context, [] {});
}

// A missing key reads as an empty string. Where absence matters, as for the title and body in
// showForeground, the caller checks contains() first.
QString dataValue(const RemoteMessage &message, const char *key)
{
    return message.data.value(QString::fromLatin1(key));
}

} // namespace

PushService::PushService(ProviderScope &scope, PushMessagingClient &client, QObject *parent)
    : QObject(parent)
    , m_scope(&scope)
    , m_client(&client)
{
}

BackendClient *PushService::backend() const
{
    return m_scope ? &m_scope->read(supabaseClientProvider) : nullptr;
}

// A session whose user id is empty counts as signed out, as does a scope that is already gone.
std::optional<QString> PushService::signedInUserId() const
{
    BackendClient *client = backend();
    if (!client || !client->auth().currentSession() || client->auth().currentSession()->user.id.isEmpty())
        return std::nullopt;
    return client->auth().currentSession()->user.id;
}

QObject *PushService::rootView() const
{
    return m_scope ? m_scope->read(appRouterProvider).rootNavigatorKey().view() : nullptr;
}

// Can be called repeatedly. m_userId is set only by a successful registration, so a later call
// also tries again when the first registration failed: the id is still empty and differs from the
// signed-in user's.
QCoro::Task<> PushService::init()
{
    if (m_initialized) {
        // A second start only matters when another user has signed in since.
        const std::optional<QString> user = signedInUserId();
        if (user && user != m_userId)
            co_await registerToken();
        co_return;
    }
    co_await runInit();
}

// Runs the whole start in order. Without a session it returns before m_initialized is set, so a
// call after sign-in still does everything. A failure later on is logged and leaves m_initialized
// true; the next init() then goes through registerToken().
QCoro::Task<> PushService::runInit()
{
    QPointer<PushService> self(this);
    try {
        BackendClient *client = backend();
        if (!client || !client->auth().currentSession())
            co_return;
        // Marked before the first wait, so that a second call meanwhile takes the initialised path.
        m_initialized = true;
        logLine(kPushTag, QStringLiteral("init: start"));
        // The handler is held by the local notifications, not by this object, so it captures a
        // QPointer and does nothing once the service is gone.
        m_scope->read(localNotificationsProvider).taps().setPayloadHandler([self](const QString &payload) {
            if (self)
                self->onLocalPayload(payload);
        });
        // Connected before the first wait, so that a tap or a token refresh during the permission
        // check or the token retries still finds its handler.
        attachStreams();
        // Detached, so a slow answer about the launch message does not hold up registration.
        runPushDetached(readInitialMessage(), this);
        co_await askPermission();
        if (!self || !m_client)
            co_return;
        // All three flags are off because the app shows a foreground message itself, with the bar
        // from showForeground().
        m_client->setForegroundPresentation({false, false, false});
        m_listeners.attach(QStringLiteral("foreground"), [this] {
            return connect(m_client, &PushMessagingClient::foregroundMessage, this, &PushService::showForeground);
        });
        // The result of askPermission() is not consulted: following and registering go on even
        // when notifications are denied. registerWith() calls follow() again once the backend has
        // accepted the token for the user.
        m_scope->read(pushDeliveryProvider).follow();
        const std::optional<QString> platformToken = co_await waitForPlatformToken();
        if (!self)
            co_return;
        // The log tells only whether a token exists, not its value. The same holds for the
        // messaging token below.
        logLine(kPushTag, QStringLiteral("APNs token: ") + (platformToken ? QStringLiteral("ready") : QStringLiteral("NULL")));
        if (!platformToken || !m_client)
            co_return;
        const std::optional<QString> token = co_await m_client->token();
        if (!self)
            co_return;
        logLine(kPushTag, QStringLiteral("FCM token: ") + (token ? QStringLiteral("ok") : QStringLiteral("NULL")));
        if (token)
            co_await registerWith(*token);
    } catch (...) {
        logLine(kPushTag, QStringLiteral("init failed: ") + currentExceptionText());
    }
}

void PushService::attachStreams()
{
    m_listeners.attach(QStringLiteral("token"), [this] {
        // The signal brings the new token along, so it goes straight to registerWith() without the
        // platform token check. While signed out, registerWith() returns without doing anything.
        return connect(m_client, &PushMessagingClient::tokenRefreshed, this,
                       [this](const QString &token) { runPushDetached(registerWith(token), this); });
    });
    m_listeners.attach(QStringLiteral("opened"), [this] {
        return connect(m_client, &PushMessagingClient::messageOpenedApp, this, &PushService::handleTap);
    });
}

QCoro::Task<> PushService::readInitialMessage()
{
    QPointer<PushService> self(this);
    try {
        // The launch message may also arrive on the opened stream; both ways end in handleTap(),
        // where the message id lets only one through.
        const std::optional<RemoteMessage> launch = co_await m_client->initialMessage();
        if (self && launch)
            handleTap(*launch);
    } catch (...) {
        logLine(kPushTag, QStringLiteral("initial message failed: ") + currentExceptionText());
    }
}

// Requests permission only where it is already granted. It catches nothing itself, so an exception
// ends the start in runInit()'s catch.
QCoro::Task<> PushService::askPermission()
{
    const PushAuthorizationStatus status = co_await m_client->notificationSettings();
    if (status == PushAuthorizationStatus::authorized || status == PushAuthorizationStatus::provisional) {
        const PushAuthorizationStatus asked = co_await m_client->requestPermission();
        logLine(kPushTag, QStringLiteral("permission: ") + authorizationStatusName(asked));
        co_return;
    }
    // The system prompt is shown only where the user asked for reminders, never at start.
    logLine(kPushTag, QStringLiteral("permission ") + authorizationStatusName(status)
                          + QStringLiteral(" — OS prompt deferred to a contextual ask"));
}

QCoro::Task<std::optional<QString>> PushService::waitForPlatformToken()
{
    QPointer<PushService> self(this);
    std::optional<QString> token = co_await m_client->platformToken();
    // The client is tested both in the condition and after the sleep, since either wait can
    // outlast it. When the retries run out, the empty token is returned and runInit() stops before
    // asking for the messaging token.
    for (int retry = 0; self && m_client && !token && retry < kPlatformTokenRetries; ++retry) {
        co_await QCoro::sleepFor(m_retryDelay);
        if (!self || !m_client)
            co_return std::nullopt;
        token = co_await m_client->platformToken();
    }
    co_return token;
}

// The short way for a service that is already initialised: one read of the platform token without
// retries, and no listeners attached. A missing token ends it silently.
QCoro::Task<> PushService::registerToken()
{
    QPointer<PushService> self(this);
    try {
        if (!signedInUserId() || !m_client)
            co_return;
        std::optional<QString> platformToken = co_await m_client->platformToken();
        if (!platformToken || !self || !m_client)
            co_return;
        std::optional<QString> token = co_await m_client->token();
        if (!self || !token)
            co_return;
        co_await registerWith(*token);
    } catch (...) {
        logLine(kPushTag, QStringLiteral("register failed: ") + currentExceptionText());
    }
}

// Registers the token with the device id first and, if that fails for whatever reason, once more
// without it. Only when one of the calls succeeds are m_token and m_userId updated.
QCoro::Task<> PushService::registerWith(QString token)
{
    QPointer<PushService> self(this);
    try {
        // Read before the waits, so m_userId later names the user this registration began for,
        // even if the session changes meanwhile.
        const std::optional<QString> user = signedInUserId();
        if (!user)
            co_return;
        BackendClient *client = backend();
        DeviceIdentity &identity = m_scope->read(deviceIdentityProvider);
        QJsonObject params{{QStringLiteral("p_token"), token},
                           {QStringLiteral("p_provider"), QStringLiteral("fcm")},
                           {QStringLiteral("p_platform"), QStringLiteral("macos")},
                           {QStringLiteral("p_app_version"), identity.appVersion()},
                           // The system's locale, not the app's chosen language.
                           {QStringLiteral("p_locale"), QLocale::system().name()}};
        std::optional<QString> linkedFailure;
        try {
            // The id goes into a copy, which leaves params fit for the second attempt. Reading the
            // device id is inside the try as well, so a failure there also leads to the retry.
            QJsonObject linked = params;
            linked.insert(QStringLiteral("p_device_id"), co_await identity.deviceId());
            co_await client->rpc(QStringLiteral("register_device_token"), linked).execute();
        } catch (...) {
            linkedFailure = currentExceptionText();
        }
        // The retry stands outside the handler because C++ does not allow co_await inside a catch
        // block; the failure text carries the outcome across.
        if (linkedFailure) {
            logLine(kPushTag, QStringLiteral("device-linked register failed (") + *linkedFailure
                                  + QStringLiteral(") — retrying without p_device_id"));
            if (!self)
                co_return;
            co_await client->rpc(QStringLiteral("register_device_token"), params).execute();
        }
        if (!self)
            co_return;
        m_token = token;
        m_userId = user;
        if (m_scope)
            m_scope->read(pushDeliveryProvider).follow();
    } catch (...) {
        logLine(kPushTag, QStringLiteral("token register failed: ") + currentExceptionText());
    }
}

// Stamps the backend rows holding this token with the current UTC time. The token registered in
// this run is preferred; otherwise the client is asked for one. Exceptions pass to the two
// callers, which log them.
QCoro::Task<> PushService::disableLocalToken()
{
    QPointer<PushService> self(this);
    std::optional<QString> token = m_token;
    if (!token && m_client)
        token = co_await m_client->token();
    if (!self || !token || token->isEmpty())
        co_return;
    const QJsonObject disabled{{QStringLiteral("disabled_at"), QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs)}};
    PostgrestQuery query = backend()->from(QStringLiteral("device_tokens"));
    query.update(disabled).eq(QStringLiteral("token"), *token);
    co_await query.execute();
}

// Disables the token at the backend first, then takes down the local state, even when the backend
// call failed, so sign-out is not held up by an error there.
QCoro::Task<> PushService::unregister()
{
    QPointer<PushService> self(this);
    try {
        co_await disableLocalToken();
    } catch (...) {
        logLine(kPushTag, QStringLiteral("unregister failed: ") + currentExceptionText());
    }
    if (!self)
        co_return;
    // With the listeners cancelled and m_initialized false, the next init() takes the full path
    // through runInit() instead of the short one.
    m_listeners.cancelAll();
    m_initialized = false;
    // The token is kept: the next sign-in registers the same token for its user.
    m_userId.reset();
    if (m_scope)
        m_scope->read(pushDeliveryProvider).stop();
}

// Unlike unregister(), leaves the listeners, m_initialized and m_userId as they are, since the
// user stays signed in.
QCoro::Task<> PushService::disableForPermissionOff()
{
    try {
        co_await disableLocalToken();
    } catch (...) {
        logLine(kPushTag, QStringLiteral("disableForPermissionOff failed: ") + currentExceptionText());
    }
}

void PushService::handleTap(const RemoteMessage &message)
{
    if (!m_taps.firstTime(message.messageId) || !m_scope)
        return;
    // The tap may come while the window is behind others, so it is raised before anything is
    // opened in it.
    m_scope->read(windowRaiserProvider).showWindow();
    route(dataValue(message, "id"), dataValue(message, "link"), dataValue(message, "type"));
}

void PushService::onLocalPayload(const QString &payload)
{
    if (payload.isEmpty())
        return;
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(payload.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return;
    const QJsonObject object = document.object();
    // Checked first because such a payload also carries the push's own "type" and would otherwise
    // be taken for an ordinary local one.
    if (const std::optional<RemoteMessage> delivered = deliveredPushFromPayload(object)) {
        // The desktop's notice for a push that came while the window was behind: it opens the app as the
        // platform's own notice would.
        if (auto *local = qobject_cast<LocalPushMessagingClient *>(m_client.data()))
            local->open(*delivered);
        else
            handleTap(*delivered);
        return;
    }
    if (object.value(QStringLiteral("type")).toString() == QLatin1String("recording_reminder")) {
        openReminder();
        return;
    }
    route(object.value(QStringLiteral("id")).toString(), object.value(QStringLiteral("link")).toString(),
          object.value(QStringLiteral("type")).toString());
}

void PushService::route(const QString &id, const QString &link, const QString &type)
{
    if (!m_scope || !signedInUserId())
        return;
    // An explicit type wins, then the link's first segment, then a fixed name: no type with
    // "/note/abc" gives "note", and neither type nor link gives "notifications".
    const QString eventType = !type.isEmpty() ? type : !link.isEmpty() ? pushTypeFromLink(link) : QStringLiteral("notifications");
    // Tracked before the view is looked up, so an opening is counted even when there is no view to
    // carry it out.
    m_scope->read(analyticsProvider).trackDetached(QStringLiteral("notification_opened"), {{QStringLiteral("type"), eventType}});
    QObject *view = rootView();
    if (!view)
        return;
    Router &router = m_scope->read(appRouterProvider).router();
    const RoutingConfig config = m_scope->read(appConfigAccessProvider).current();
    PushTap tap;
    tap.notificationId = id;
    tap.link = link;
    tap.hubOn = config.communityEnabled && config.communityAsTab;
    tap.canPop = router.canPop();
    tap.onFeed = router.location() == QLatin1String("/notifications");
    m_scope->read(pushTapSeamProvider).open(view, tap);
}

void PushService::openReminder()
{
    if (!m_scope)
        return;
    Router &router = m_scope->read(appRouterProvider).router();
    // With nothing to pop the app goes Home at once; with a page open, only a bar offers it, so
    // the user is not pulled away from that page.
    const ReminderTapAction action = reminderTapAction(signedInUserId().has_value(), router.canPop());
    QObject *view = rootView();
    if (action == ReminderTapAction::none || !view)
        return;
    m_scope->read(analyticsProvider).trackDetached(QStringLiteral("notification_opened"),
                                                   {{QStringLiteral("type"), QStringLiteral("recording_reminder")}});
    if (action == ReminderTapAction::goHome) {
        router.go(QStringLiteral("/"));
        return;
    }
    SnackBarMessenger *messenger = SnackBarMessenger::find(qobject_cast<QQuickItem *>(view));
    if (!messenger)
        return;
    SnackBarEntry entry;
    entry.kind = SnackBarEntry::Kind::action;
    entry.message = l10nText(QStringLiteral("Time to record. The Record button is on Home."),
                             QStringLiteral("အသံသွင်းချိန် ရောက်ပါပြီ။ အသံသွင်းခလုတ်က \"ပင်မ\" မှာ ရှိပါတယ်။"));
    entry.actionLabel = l10nText(QStringLiteral("Go to Home"), QStringLiteral("ပင်မကို သွားမယ်"));
    // The bar can outlast this service, so its action holds the scope weakly and not `this`.
    QPointer<ProviderScope> scope = m_scope;
    entry.action = [scope] {
        if (scope)
            scope->read(appRouterProvider).router().go(QStringLiteral("/"));
    };
    messenger->showPersistent(std::move(entry));
}

void PushService::showForeground(const RemoteMessage &message)
{
    logLine(kPushTag, QStringLiteral("foreground message on Mac"));
    // The notification's own title comes before the one in the data, and the body is shown only
    // when there is no title at all.
    const std::optional<QString> title = message.notificationTitle ? message.notificationTitle
                                         : message.data.contains(QStringLiteral("title")) ? std::optional(dataValue(message, "title"))
                                                                                         : std::nullopt;
    const std::optional<QString> body = message.notificationBody ? message.notificationBody
                                        : message.data.contains(QStringLiteral("body")) ? std::optional(dataValue(message, "body"))
                                                                                       : std::nullopt;
    if ((!title && !body) || !m_scope)
        return;
    SnackBarMessenger *messenger = SnackBarMessenger::find(qobject_cast<QQuickItem *>(rootView()));
    if (!messenger)
        return;
    SnackBarEntry entry;
    entry.kind = SnackBarEntry::Kind::action;
    entry.message = m_scope->read(pushTapSeamProvider).displayText(title ? *title : *body);
    entry.actionLabel = l10nText(QStringLiteral("Open"), QStringLiteral("ဖွင့်မယ်"));
    entry.durationMs = kForegroundBarMs;
    QPointer<PushService> self(this);
    // Copied out because the action runs after this call has returned, when the message reference
    // may no longer be valid.
    const QString id = dataValue(message, "id");
    const QString link = dataValue(message, "link");
    const QString type = dataValue(message, "type");
    entry.action = [self, id, link, type] {
        if (self)
            self->route(id, link, type);
    };
    messenger->showPersistent(std::move(entry));
}

const Provider<PushMessagingClient> pushMessagingClientProvider{"pushMessagingClientProvider",
    [](ProviderScope &scope) -> std::unique_ptr<PushMessagingClient> {
        auto client = std::make_unique<LocalPushMessagingClient>(&scope.read(preferencesProvider));
        // The permission is what this desktop shows: a notification server that answers, and the desktop's
        // own switch for the app where it keeps one.
        auto notifier = std::make_shared<FreedesktopNotifier>(QStringLiteral("Corvella"));
        auto permission = std::make_shared<DesktopNotificationPermission>(*notifier, Env::bundleId());
        // The closure shares ownership of the notifier and of the permission built on it, so both
        // live as long as the reader. Any access other than allowed is reported as denied, and
        // askPermission() then makes no request.
        client->setPermissionReader([notifier, permission]() -> QCoro::Task<PushAuthorizationStatus> {
            const DesktopNotificationAccess access = co_await permission->read();
            co_return access == DesktopNotificationAccess::allowed ? PushAuthorizationStatus::authorized
                                                                   : PushAuthorizationStatus::denied;
        });
        return client;
    }};

const Provider<PushService> pushServiceProvider{"pushServiceProvider", [](ProviderScope &scope) {
    return std::make_unique<PushService>(scope, scope.read(pushMessagingClientProvider));
}};

} // namespace corvella
