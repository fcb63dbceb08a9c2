#pragma once

#include "core/device/device_backend.h"

#include <QPointer>

namespace corvella {

class BackendClient;

// The device services' view of the backend client: its signed-in user, `record_device` as a remote
// procedure and "session-heartbeat" as a server function, both with the client's own session. Once the
// client is gone, it is signed out and every call fails.
class BackendClientDeviceBackend : public DeviceBackend
{
public:
    explicit BackendClientDeviceBackend(BackendClient &client);

    std::optional<QString> currentUserId() const override;
    bool hasSession() const override;
    QCoro::Task<QJsonValue> callProcedure(QString name, QJsonObject params) override;
    // A reply with an error status is still a reply: its status is answered, not thrown.
    QCoro::Task<int> invokeFunction(QString name, QJsonObject body, QHash<QString, QString> headers) override;

private:
    QPointer<BackendClient> m_client;
};

} // namespace corvella
