/*
 * Registers the extracted sections' QML file with the summary view's sections in the given scope,
 * under the name extractionSections, when installNoteExtraction() is called.
 */
#include "features/notes/extraction/qml/extraction_install.h"

#include "features/notes/summary/summary_view_sections.h"
#include "providers/provider_scope.h"

namespace corvella {

void installNoteExtraction(ProviderScope &scope)
{
    scope.read(summaryViewSectionsProvider)
        .setComponent(QStringLiteral("extractionSections"),
                      QStringLiteral("qrc:/qt/qml/Corvella/NoteExtraction/ExtractionSections.qml"));
}

} // namespace corvella
