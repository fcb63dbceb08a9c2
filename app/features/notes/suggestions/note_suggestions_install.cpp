/*
 * Registers the QML file of the suggestions strip with the note detail views, under the component
 * name "suggestionsStrip", through the given scope.
 */
#include "features/notes/suggestions/note_suggestions_install.h"

#include "features/notes/detail/note_detail_seams.h"
#include "providers/provider_scope.h"

namespace corvella {

void installNoteSuggestionsStrip(ProviderScope &scope)
{
    scope.read(noteDetailViewsProvider)
        .setComponent(QStringLiteral("suggestionsStrip"), QStringLiteral("qrc:/qt/qml/Corvella/NoteSuggestions/NoteSuggestionsStrip.qml"));
}

} // namespace corvella
