#pragma once

#include <QCoroTask>
#include <QString>
#include <QVariantMap>

namespace corvella {

class BackendClient;

// The few events the backend keeps itself, one row of `analytics_events` each, owned by the caller.
class AnalyticsService
{
public:
    // Never fails: a refused or failed insert is logged and dropped. The client must outlive the call.
    static QCoro::Task<> track(BackendClient &client, QString userId, QString event, QVariantMap properties = {});
};

} // namespace corvella
