/*
 * Supplies the fallback folder access, whose refresh finishes at once without doing anything, so
 * the provider can be read without an override.
 */
#include "domain/notes/sync/folders_sync_access.h"

namespace corvella {
namespace {

class NoFoldersSync : public FoldersSyncAccess
{
public:
    QCoro::Task<> refresh() override { co_return; }
};

} // namespace

const Provider<FoldersSyncAccess> foldersSyncAccessProvider{"foldersSyncAccessProvider",
    [](ProviderScope &) -> std::unique_ptr<FoldersSyncAccess> { return std::make_unique<NoFoldersSync>(); }};

} // namespace corvella
