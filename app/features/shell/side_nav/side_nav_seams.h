#pragma once

#include "core/state/request_counter.h"
#include "providers/provider_scope.h"
#include "features/shell/side_nav/side_nav_profile_notifier.h"

#include <QObject>
#include <QString>

#include <optional>

namespace corvella {

// What the sidebar shows of areas that are not built yet. Each default does nothing or holds nothing; the
// area's own work replaces it and tests override it.

// The number of open to-dos; 0 until the to-dos are loaded.
class OpenTodoCountNotifier : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    int value() const { return m_value; }
    void set(int value);

signals:
    void changed();

private:
    int m_value = 0;
};

extern const Provider<OpenTodoCountNotifier> openTodoCountProvider;
// Each bump asks for the folder sheet for a new folder.
extern const Provider<RequestCounter> newFolderSheetRequestProvider;
// Each bump asks for the quick note chooser.
extern const Provider<RequestCounter> quickNoteSheetRequestProvider;

} // namespace corvella
