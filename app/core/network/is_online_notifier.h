#pragma once

#include "core/network/connectivity_state.h"
#include "connectivity/connectivity_source.h"

#include <QObject>
#include <QPointer>

#include <optional>

namespace corvella {

// The latest connectivity value; true while none is known.
class IsOnlineNotifier : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool isOnline READ isOnline NOTIFY changed)
public:
    explicit IsOnlineNotifier(ConnectivityNotifier &connectivity, QObject *parent = nullptr);

    bool isOnline() const { return m_online; }

signals:
    // Only when the value changes.
    void changed(bool isOnline);

private:
    bool m_online = true;
};

} // namespace corvella
