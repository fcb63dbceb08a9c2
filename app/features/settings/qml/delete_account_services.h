#pragma once

#include <QJsonObject>
#include <QString>

#include <QCoroTask>

#include <memory>

class QObject;

namespace corvella {

// What the account deletion asks of the app: whether the device is online, the signed-in user's e-mail, the
// request itself, and the two ways to sign out afterwards.
class DeleteAccountServices
{
public:
    virtual ~DeleteAccountServices() = default;
    virtual bool online() const = 0;
    virtual QString email() const = 0;
    // The reply object; throws on failure.
    virtual QCoro::Task<QJsonObject> requestDeletion() = 0;
    // The app's sign-out that wipes this device; throws on failure.
    virtual QCoro::Task<> signOutAndClear() = 0;
    // The backend's own sign-out, the fallback; never throws.
    virtual QCoro::Task<> signOutDirectly() = 0;
};

std::shared_ptr<DeleteAccountServices> appDeleteAccountServices(QObject *inScope);

} // namespace corvella
