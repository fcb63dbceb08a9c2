#include "features/notes/extraction/todo_sheet_seam.h"

namespace corvella {

const Provider<TodoSheetSeam> todoSheetSeamProvider{"todoSheetSeamProvider",
                                                    [](ProviderScope &) { return std::make_unique<TodoSheetSeam>(); }};

} // namespace corvella
