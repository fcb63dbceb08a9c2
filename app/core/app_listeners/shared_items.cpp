/*
 * Holds the path of a shared file that waits for import and signals when it changes.
 */
#include "core/app_listeners/shared_items.h"

namespace corvella {

void PendingSharedAudioPathNotifier::set(std::optional<QString> path)
{
    // The same path set twice emits once; to announce the same file again, the path must be
    // cleared in between.
    if (path == m_path)
        return;
    m_path = std::move(path);
    emit pathChanged();
}

const Provider<PendingSharedAudioPathNotifier> pendingSharedAudioPathProvider{"pendingSharedAudioPathProvider",
    [](ProviderScope &) { return std::make_unique<PendingSharedAudioPathNotifier>(); }};

} // namespace corvella
