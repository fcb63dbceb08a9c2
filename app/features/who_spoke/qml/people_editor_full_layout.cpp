/*
 * Swaps the people editor's default layout for the full one by overriding its provider in a scope,
 * so readers of that provider need no change.
 */
#include "features/who_spoke/qml/people_editor_full_layout.h"

#include "providers/provider_scope.h"

namespace corvella {

QString PeopleEditorFullLayout::component() const
{
    return QStringLiteral("qrc:/qt/qml/Corvella/WhoSpoke/PeopleEditorFullLayout.qml");
}

void installPeopleEditorFullLayout(ProviderScope &scope)
{
    scope.overrideWith(peopleEditorLayoutProvider, [](ProviderScope &) -> std::unique_ptr<PeopleEditorLayout> {
        return std::make_unique<PeopleEditorFullLayout>();
    });
}

} // namespace corvella
