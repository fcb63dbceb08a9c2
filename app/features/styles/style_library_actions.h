#pragma once

#include <QPointer>
#include <QQuickItem>
#include <QString>

#include <QCoroTask>

namespace corvella {

class ProviderScope;

// Takes a template out of the user's library and offers to bring it back for 6 seconds. The messenger of the
// view is taken first, so that a failed undo is still reported after the view has gone. False when the
// removal failed (an error toast said why, while the view was there); true when it went through.
QCoro::Task<bool> removeTemplateWithUndo(QPointer<ProviderScope> scope, QPointer<QQuickItem> view, QString templateId,
                                         QString name);

// Deletes a custom style once its deletion was confirmed; the view says how it went while it is there.
QCoro::Task<> deleteCustomStyle(QPointer<ProviderScope> scope, QPointer<QQuickItem> view, QString styleId, QString name);

} // namespace corvella
