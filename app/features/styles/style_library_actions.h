#pragma once

#include <QPointer>
#include <QQuickItem>
#include <QString>

#include <QCoroTask>

#include <exception>

namespace corvella {

class ProviderScope;
class UserStyleLibraryNotifier;

// How adding a template to the library ended: its failure, none when it went through (or the library has gone).
struct TemplateAddOutcome
{
    std::exception_ptr failure;
};
QCoro::Task<TemplateAddOutcome> addTemplateToLibrary(QPointer<UserStyleLibraryNotifier> library, QString templateId);

// Takes a template out of the user's library and offers to bring it back for 6 seconds. The messenger of the
// view is taken first, so that a failed undo is still reported after the view has gone. False when the
// removal failed (an error toast said why, while the view was there); true when it went through.
QCoro::Task<bool> removeTemplateWithUndo(QPointer<ProviderScope> scope, QPointer<QQuickItem> view, QString templateId,
                                         QString name);

// Deletes a custom style once its deletion was confirmed; the view says how it went while it is there.
QCoro::Task<> deleteCustomStyle(QPointer<ProviderScope> scope, QPointer<QQuickItem> view, QString styleId, QString name);

} // namespace corvella
