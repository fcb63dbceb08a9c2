#pragma once

#include "push/push_messaging_client.h"

#include <QList>

#include <stdexcept>
#include <utility>

namespace corvella {

// A push client for tests: tokens, settings and the launch message are set by the test; calls are counted;
// emit the signals (or use the helpers) to deliver messages.
class FakePushMessagingClient : public PushMessagingClient
{
    Q_OBJECT
public:
    using PushMessagingClient::PushMessagingClient;

    QCoro::Task<std::optional<QString>> token() override
    {
        ++tokenReads;
        // A copy: the task's promise takes its value by moving, which would empty the member.
        std::optional<QString> copy = messagingToken;
        co_return copy;
    }
    QCoro::Task<std::optional<QString>> platformToken() override
    {
        ++platformTokenReads;
        // A platform token that appears after a number of reads, as it does some time after start.
        if (platformTokenAfterReads >= 0 && platformTokenReads > platformTokenAfterReads) {
            std::optional<QString> copy = pushPlatformToken;
            co_return copy;
        }
        co_return std::nullopt;
    }
    QCoro::Task<std::optional<RemoteMessage>> initialMessage() override
    {
        ++initialMessageReads;
        if (failInitialMessage)
            throw std::runtime_error("initial message unavailable");
        co_return std::exchange(launchMessage, std::nullopt);
    }
    QCoro::Task<PushAuthorizationStatus> notificationSettings() override { co_return status; }
    QCoro::Task<PushAuthorizationStatus> requestPermission() override
    {
        ++permissionRequests;
        co_return status;
    }
    void setForegroundPresentation(ForegroundPresentation presentation) override
    {
        presentations.append(presentation);
    }
    void setBackgroundMessageHandler(std::function<void(const RemoteMessage &)> handler) override
    {
        backgroundHandler = std::move(handler);
    }

    void refreshToken(const QString &token)
    {
        messagingToken = token;
        Q_EMIT tokenRefreshed(token);
    }
    void open(const RemoteMessage &message) { Q_EMIT messageOpenedApp(message); }
    void arriveInFront(const RemoteMessage &message) { Q_EMIT foregroundMessage(message); }

    std::optional<QString> messagingToken = QStringLiteral("fake-token");
    std::optional<QString> pushPlatformToken = QStringLiteral("fake-platform-token");
    // The platform token is there from this many reads on; -1 never.
    int platformTokenAfterReads = 0;
    std::optional<RemoteMessage> launchMessage;
    bool failInitialMessage = false;
    PushAuthorizationStatus status = PushAuthorizationStatus::authorized;
    std::function<void(const RemoteMessage &)> backgroundHandler;

    int tokenReads = 0;
    int platformTokenReads = 0;
    int initialMessageReads = 0;
    int permissionRequests = 0;
    QList<ForegroundPresentation> presentations;
};

} // namespace corvella
