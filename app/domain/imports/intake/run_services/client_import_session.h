#pragma once

#include "domain/imports/run/import_session.h"

#include <QPointer>

namespace corvella {

class BackendClient;

// The session of the backend client, on the device's clock.
class ClientImportSession : public ImportSession
{
public:
    explicit ClientImportSession(QPointer<BackendClient> client);

    std::optional<QString> userId() const override;
    bool isStaff() const override;
    bool routed() const override;
    QDateTime now() const override;

private:
    QPointer<BackendClient> m_client;
};

} // namespace corvella
