#include "note_sync_listener_model.h"

#include "features/notes/sync/note_sync_triggers.h"
#include "providers/provider_scope.h"

namespace corvella {

NoteSyncListenerModel::NoteSyncListenerModel(QObject *parent)
    : QObject(parent)
{
}

void NoteSyncListenerModel::componentComplete()
{
    // A view rendered alone has no scope and no app to keep in step.
    if (ProviderScope *scope = ProviderScope::of(this))
        NoteSyncTriggers::attach(*scope, this);
}

} // namespace corvella
