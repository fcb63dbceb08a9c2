/*
 * Names the QML document the seam opens, and overrides the seam's provider so that this link
 * answers it.
 */
#include "main/todo_list_sheet_link.h"

#include "providers/provider_scope.h"

namespace corvella {

QString TodoListSheetLink::component() const
{
    return QStringLiteral("qrc:/qt/qml/Corvella/Todos/AddTodoSheet.qml");
}

void installTodoListSheet(ProviderScope &scope)
{
    scope.overrideWith(todoSheetSeamProvider, [](ProviderScope &) -> std::unique_ptr<TodoSheetSeam> {
        return std::make_unique<TodoListSheetLink>();
    });
}

} // namespace corvella
