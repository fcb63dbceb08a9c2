#pragma once

#include "features/notes/extraction/todo_sheet_seam.h"

namespace corvella {

class ProviderScope;

// A note's action items open the to-do list's add and edit sheet on the to-do made from an item: it takes
// the opening values by name and closes with the draft, as the seam asks.
class TodoListSheetLink : public TodoSheetSeam
{
    Q_OBJECT
public:
    using TodoSheetSeam::TodoSheetSeam;
    QString component() const override;
};

// Puts the to-do list's sheet in place of the seam's default, which has none.
void installTodoListSheet(ProviderScope &scope);

} // namespace corvella
