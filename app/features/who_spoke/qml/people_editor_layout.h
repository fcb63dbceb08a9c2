#pragma once

#include "providers/provider.h"

#include <QString>

namespace corvella {

// How the people editor lays out its state: the address of a view with the properties editor (the
// PeopleEditorModel) and sheet (the PeopleEditorSheet). The default is one plain column with Close; the full
// layout with Save replaces it.
class PeopleEditorLayout
{
public:
    virtual ~PeopleEditorLayout();
    virtual QString component() const;
};

extern const Provider<PeopleEditorLayout> peopleEditorLayoutProvider;

} // namespace corvella
