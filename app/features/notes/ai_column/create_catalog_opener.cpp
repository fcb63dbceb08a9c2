/*
 * Supplies the default behind createCatalogOpenerProvider: its show ignores both arguments and
 * only writes a log line, so callers need no null check before another implementation overrides
 * it.
 */
#include "features/notes/ai_column/create_catalog_opener.h"

#include "logging/log.h"
#include "providers/provider_scope.h"

namespace corvella {

CreateCatalogOpener::~CreateCatalogOpener() = default;

void CreateCatalogOpener::show(QPointer<QQuickItem>, Note)
{
    logLine(QStringLiteral("noteAi"), QStringLiteral("the catalogue of what a note can become is not available"));
}

const Provider<CreateCatalogOpener> createCatalogOpenerProvider{"createCatalogOpenerProvider", [](ProviderScope &) {
    return std::make_unique<CreateCatalogOpener>();
}};

} // namespace corvella
