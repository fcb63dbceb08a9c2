#pragma once

#include "push/push_messaging_client.h"

namespace corvella {

class Preferences;

// The push client of this desktop: the messaging token is made once from the secure random source and kept
// in the preferences, so the backend sees the same device token across restarts. Messages come from
// whatever delivers them on this machine (the stand-in backend's delivery, a tapped local notification)
// through deliver() and open(). No desktop asks a program for leave to notify: the status is read (by the
// reader given, authorized without one) and asking only reads it again, so it is never "not determined".
class LocalPushMessagingClient : public PushMessagingClient
{
    Q_OBJECT
public:
    // The preferences must outlive the client.
    explicit LocalPushMessagingClient(Preferences *preferences, QObject *parent = nullptr);

    QCoro::Task<std::optional<QString>> token() override;
    QCoro::Task<std::optional<QString>> platformToken() override;
    QCoro::Task<std::optional<RemoteMessage>> initialMessage() override;
    QCoro::Task<PushAuthorizationStatus> notificationSettings() override;
    QCoro::Task<PushAuthorizationStatus> requestPermission() override;
    void setForegroundPresentation(ForegroundPresentation presentation) override { m_presentation = presentation; }
    void setBackgroundMessageHandler(std::function<void(const RemoteMessage &)> handler) override;

    using PermissionReader = std::function<QCoro::Task<PushAuthorizationStatus>()>;
    // Where notificationSettings() reads whether this desktop shows the app's notices; may throw.
    void setPermissionReader(PermissionReader reader) { m_permission = std::move(reader); }

    // A message arrived: reported as a foreground message while the app is in front, else to the
    // background handler.
    void deliver(const RemoteMessage &message, bool appInFront);
    // The user tapped a message's notification.
    void open(const RemoteMessage &message);
    // The message whose notification launched the app; handed out once.
    void setLaunchMessage(const RemoteMessage &message) { m_launch = message; }

    ForegroundPresentation foregroundPresentation() const { return m_presentation; }
    // The preference key under which the token is kept.
    static QString tokenKey();

private:
    Preferences *m_preferences;
    std::optional<RemoteMessage> m_launch;
    ForegroundPresentation m_presentation;
    std::function<void(const RemoteMessage &)> m_backgroundHandler;
    PermissionReader m_permission;
};

} // namespace corvella
