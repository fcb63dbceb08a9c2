#pragma once

#include "core/router/auth_session_source.h"
#include <QObject>
#include <QPointer>

namespace corvella {

// Notifies its listeners on every authentication event, whatever its kind. Subscribes when created;
// destroying it ends the subscription.
class AuthChangeNotifier : public QObject
{
    Q_OBJECT
public:
    explicit AuthChangeNotifier(AuthSessionSource &source, QObject *parent = nullptr);

signals:
    void changed();
};

} // namespace corvella
