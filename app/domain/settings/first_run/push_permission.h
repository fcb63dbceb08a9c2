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
    // Asks for the permission, or opens the system's notification settings; true when it was granted.
    virtual QCoro::Task<bool> enable();

signals:
    void statusChanged();
};

extern const Provider<PushPermissionController> pushPermissionProvider;

} // namespace corvella
