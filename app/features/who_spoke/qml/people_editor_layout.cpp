/*
 * Supplies the people editor's default layout, a view address behind a provider, which stays in
 * use unless a scope overrides the provider with another layout.
 */
#include "features/who_spoke/qml/people_editor_layout.h"

#include "providers/provider_scope.h"

namespace corvella {

PeopleEditorLayout::~PeopleEditorLayout() = default;

QString PeopleEditorLayout::component() const
{
    return QStringLiteral("qrc:/qt/qml/Corvella/WhoSpoke/PeopleEditorPlainLayout.qml");
}

const Provider<PeopleEditorLayout> peopleEditorLayoutProvider{"peopleEditorLayoutProvider",
    [](ProviderScope &) { return std::make_unique<PeopleEditorLayout>(); }};

} // namespace corvella
