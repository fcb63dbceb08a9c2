#include "features/notes/extraction/qml/extraction_install.h"

#include "features/notes/summary/summary_card_seams.h"

namespace corvella {

void installNoteExtraction(ProviderScope &scope)
{
    scope.read(summaryCardSeamsProvider)
        .setSectionComponent(QStringLiteral("extractionSections"),
                             QStringLiteral("qrc:/qt/qml/Corvella/NoteExtraction/ExtractionSections.qml"));
}

} // namespace corvella
