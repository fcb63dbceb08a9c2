/*
 * Holds its own copies of the edit's details for the sheet and turns the view's finish call into
 * the finished signal.
 */
#include "features/todos/write_back/write_back_request.h"

#include "core/widgets/snack_bar_messenger.h"

namespace corvella {

WriteBackRequest::WriteBackRequest(Task task, QString newText, Substitution substitution,
                                   QPointer<SnackBarMessenger> messenger, QObject *parent)
    : QObject(parent)
    , m_task(std::move(task))
    , m_newText(std::move(newText))
    , m_substitution(std::move(substitution))
    , m_messenger(std::move(messenger))
{
}

void WriteBackRequest::finish()
{
    emit finished();
}

} // namespace corvella
