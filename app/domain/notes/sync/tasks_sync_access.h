#pragma once

#include "providers/provider.h"
#include "providers/provider_scope.h"

#include <QObject>

#include <qcoro/qcorotask.h>

#include <functional>

namespace corvella {

// What the note sync needs of the to-do list: the hook its repository calls after queuing a to-do change in
// the outbox, and a reload of the list. The to-dos put their own in place at start-up with
// ProviderScope::overrideWith, before the root view creates the note sync (an override made later disposes
// the sync); until then nothing is queued for to-dos and there is no list to reload.
class TasksSyncAccess : public QObject
{
    Q_OBJECT
public:
    using OutboxHook = std::function<void()>;
    using QObject::QObject;

    // Called after a to-do change was queued in the outbox; an empty hook clears it.
    virtual void setOnOutboxChanged(OutboxHook hook) = 0;
    // Fetches the to-do list again and publishes it; never fails.
    virtual QCoro::Task<> refresh() = 0;
};

extern const Provider<TasksSyncAccess> tasksSyncAccessProvider;

} // namespace corvella
