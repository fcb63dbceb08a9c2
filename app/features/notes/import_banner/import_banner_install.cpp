/*
 * Registers the banner's QML file by its URL under the slot name "importBanner", so the name must
 * match the one the page looks up.
 */
#include "features/notes/import_banner/import_banner_install.h"

#include "features/notes/detail/note_detail_seams.h"
#include "providers/provider_scope.h"

namespace corvella {

void installImportStatusBanner(ProviderScope &scope)
{
    scope.read(noteDetailViewsProvider)
        .setComponent(QStringLiteral("importBanner"),
                      QStringLiteral("qrc:/qt/qml/Corvella/NoteImportBanner/ImportStatusBanner.qml"));
}

} // namespace corvella
