#pragma once

#include "providers/provider_scope.h"

#include <QObject>
#include <QString>

namespace corvella {

// The to-do sheet of the to-do list. The to-do list puts its own in place at start-up; until then there is none.
class TodoSheetSeam : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    // The address of a QML sheet taking the properties of todoSheetRequested and closing with {text, dueAt,
    // dueAllDay, clearDue, owner, priority}; empty: no sheet.
    virtual QString component() const { return {}; }
};
extern const Provider<TodoSheetSeam> todoSheetSeamProvider;

} // namespace corvella
