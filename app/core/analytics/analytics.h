#pragma once

#include "providers/provider.h"

#include <QCoroTask>
#include <QMap>
#include <QString>
#include <QVariantMap>

#include <functional>
#include <optional>

namespace corvella {

class AnalyticsClient;

// The properties as the analytics client takes them: entries without a value dropped, booleans as 1 or 0,
// numbers and texts kept, anything else as its text form.
QVariantMap sanitiseAnalyticsProperties(const QVariantMap &properties);

// The app's analytics: events with flat properties, screen views, the user id and user properties. Without a
// client every call completes without effect; no failure reaches the caller, each is logged and dropped.
class Analytics
{
public:
    // Receives every tracked event before it is sent (install attribution); none on this desktop.
    using AttributionHook = std::function<void(const QString &event, const QVariantMap &properties)>;

    // The client, when given, must outlive this object.
    explicit Analytics(AnalyticsClient *client, AttributionHook attribution = {});

    QCoro::Task<> track(QString event, QVariantMap properties = {});
    QCoro::Task<> logScreenView(QString screenName);
    // Sets each property in turn; a failure of one still sets the next.
    QCoro::Task<> setUserProperties(QMap<QString, std::optional<QString>> properties);
    // None clears the user id.
    QCoro::Task<> identifyUser(std::optional<QString> userId);

    // Sends without waiting: for callers that do not await the event.
    void trackDetached(const QString &event, const QVariantMap &properties = {});

private:
    AnalyticsClient *m_client;
    AttributionHook m_attribution;
};

// One per provider scope, over analyticsClientProvider.
extern const Provider<Analytics> analyticsProvider;

} // namespace corvella
