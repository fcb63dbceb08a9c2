#pragma once

#include "providers/provider.h"

#include <QObject>

namespace corvella {

// How many of the signed-in user's in-app notifications are unread, for the host's badge. Until the
// notifications feed answers it, nothing is ever unread.
class UnreadCount : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int value READ value NOTIFY changed)
public:
    using QObject::QObject;

    virtual int value() const { return 0; }

signals:
    void changed();
};

extern const Provider<UnreadCount> unreadCountProvider;

} // namespace corvella
