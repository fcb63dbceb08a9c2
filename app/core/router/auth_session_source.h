#pragma once

#include <QObject>
#include <QPointer>

namespace corvella {

// What routing needs of the backend client's authentication: whether a session is current at this moment,
// and a signal on every authentication event (sign-in, sign-out, token refresh, user update).
class AuthSessionSource : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    ~AuthSessionSource() override;

    virtual bool hasCurrentSession() const = 0;

signals:
    void authEvent();
};

class AuthClient;

} // namespace corvella
