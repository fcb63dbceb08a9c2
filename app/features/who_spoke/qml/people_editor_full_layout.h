#pragma once

#include "features/who_spoke/qml/people_editor_layout.h"

namespace corvella {

class ProviderScope;

// The people editor with Cancel and Save, which writes the people across the note.
class PeopleEditorFullLayout final : public PeopleEditorLayout
{
public:
    QString component() const override;
};

// The people editor opens in its full layout.
void installPeopleEditorFullLayout(ProviderScope &scope);

} // namespace corvella
