#pragma once

#include "domain/settings/first_run/first_run_neighbours.h"
#include "providers/provider_scope.h"

#include <QCoroTask>
#include <QObject>

namespace corvella {

// The app's permission to show notifications on this computer, and the way to ask for it. This one knows
// nothing of the system: the permission stays undecided and asking is never granted. The desktop's own
// permission takes its place where notifications are built.
class PushPermissionController : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    virtual PushPermissionStatus status() const { return PushPermissionStatus::unknown; }
    // The last reading found the permission undecided, so asking shows the system's own prompt in place.
    virtual bool canAskInPlace() const { return false; }
    // Something on this computer could show notifications once the user allows them; false when nothing
    // could (no notification service runs), so that offering to turn them on would lead nowhere.
    virtual bool canTurnOn() const { return true; }
    // Reads the permission again and publishes it.
    virtual QCoro::Task<void> refresh();
    // Asks for the permission, or opens the system's notification settings; true when it was granted.
    virtual QCoro::Task<bool> enable();

signals:
    // The status, canAskInPlace or canTurnOn changed.
    void statusChanged();
};

extern const Provider<PushPermissionController> pushPermissionProvider;

} // namespace corvella
