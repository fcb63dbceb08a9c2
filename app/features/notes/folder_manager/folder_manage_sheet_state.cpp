/*
 * Runs the folder manager's reorders and deletions through the supplied actions, each guarded by
 * its own busy mark. Both follow one path: clear the old message, set the mark, await the action,
 * then show the outcome and lift the mark. A failed action is caught and turned into sheet text,
 * so it doesn't leave the coroutine. After a wait the object is touched only if it still exists
 * and isn't disposed.
 */
#include "features/notes/folder_manager/folder_manage_sheet_state.h"

#include "domain/folders/state/folders_notifier.h"
#include "features/notes/folder_sheets/folder_error_message.h"

#include <QPointer>

namespace corvella {

FolderManageSheetState::FolderManageSheetState(FolderManageActions actions, QObject *parent,
                                               FolderSheetMessages::TimerFactory timers)
    : QObject(parent)
    , m_actions(std::move(actions))
    , m_messages(new FolderSheetMessages(this, std::move(timers)))
{
}

int FolderManageSheetState::reorderTargetIndex(int from, int droppedAt)
{
    // Row 0 dropped at 2 becomes 3, since row 0 itself still counts; row 2 dropped at 0 stays 0.
    return droppedAt > from ? droppedAt + 1 : droppedAt;
}

QString FolderManageSheetState::errorText(const std::exception_ptr &failure) const
{
    // Without a status function the network counts as online.
    const NetworkStatus status = m_actions.networkStatus ? m_actions.networkStatus() : NetworkStatus::online;
    return folderErrorMessage(status, failure);
}

QCoro::Task<> FolderManageSheetState::reorder(int from, int droppedAt)
{
    if (m_disposed || m_reordering)
        co_return;
    const int newIndex = reorderTargetIndex(from, droppedAt);
    const QList<Folder> current = m_actions.folders ? m_actions.folders() : QList<Folder>();
    if (!FoldersNotifier::computeFolderReorder(current, from, newIndex))
        co_return;
    m_messages->clearSheetMessage();
    m_reordering = true;
    emit changed();
    QPointer<FolderManageSheetState> self(this);
    std::exception_ptr failure;
    try {
        // The action is called inside the try, so a failure on starting it is reported like a
        // later one.
        QCoro::Task<> saving = m_actions.reorder(from, newIndex);
        co_await std::move(saving);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self || self->m_disposed)
        co_return;
    if (failure)
        self->m_messages->showSheetError(folderOrderFailedText(self->errorText(failure)));
    else
        self->m_messages->showSheetSuccess(folderOrderSavedText());
    self->m_reordering = false;
    emit self->changed();
}

void FolderManageSheetState::drop(int from, int droppedAt)
{
    // Failures end as the banner; the task runs on when its handle goes.
    [[maybe_unused]] auto running = reorder(from, droppedAt);
}

QCoro::Task<> FolderManageSheetState::remove(QString id, QString name)
{
    // Tests whether the optional is set, not its text, so an empty id would also count as a
    // running deletion.
    if (m_disposed || m_deletingId)
        co_return;
    m_messages->clearSheetMessage();
    m_deletingId = id;
    emit changed();
    QPointer<FolderManageSheetState> self(this);
    std::exception_ptr failure;
    try {
        QCoro::Task<> deleting = m_actions.remove(id);
        co_await std::move(deleting);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self || self->m_disposed)
        co_return;
    if (failure)
        self->m_messages->showSheetError(self->errorText(failure));
    else
        self->m_messages->showSheetSuccess(folderDeletedText(name));
    self->m_deletingId.reset();
    emit self->changed();
}

void FolderManageSheetState::confirmedDelete(const QString &id, const QString &name)
{
    [[maybe_unused]] auto running = remove(id, name);
}

void FolderManageSheetState::dispose()
{
    // The flag stays set, so neither operation starts again and one still waiting ends without a
    // signal.
    m_disposed = true;
    m_messages->dispose();
}

} // namespace corvella
