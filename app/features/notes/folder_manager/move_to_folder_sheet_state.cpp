/*
 * Moves notes into a folder, or out of theirs, and works out which row the sheet marks. A tap
 * enters through moveTo, a newly created folder through createdFolder; both lead to runMove, which
 * holds the pending key, awaits the action and either shows an error or emits finished. The mark
 * comes from the loaded notes if they have it, else from the answer kept by resolveCurrentFolder.
 * After a wait the object is used only if it still exists and isn't disposed.
 */
#include "features/notes/folder_manager/move_to_folder_sheet_state.h"

#include "features/notes/folder_manager/folder_manager_texts.h"
#include "features/notes/folder_sheets/folder_error_message.h"

#include <QPointer>

namespace corvella {

namespace {

std::optional<QString> textOf(const QVariant &value)
{
    // An invalid, null or empty value from QML all become none.
    if (!value.isValid() || value.isNull() || value.toString().isEmpty())
        return std::nullopt;
    return value.toString();
}

} // namespace

MoveToFolderSheetState::MoveToFolderSheetState(QStringList noteIds, MoveToFolderActions actions, QObject *parent)
    : QObject(parent)
    , m_noteIds(std::move(noteIds))
    , m_actions(std::move(actions))
    , m_messages(new FolderSheetMessages(this))
{
}

QString MoveToFolderSheetState::title() const
{
    return moveSheetTitle(count());
}

std::optional<NoteFiling> MoveToFolderSheetState::currentFiling() const
{
    if (m_noteIds.size() != 1)
        return std::nullopt;
    // Loaded data wins over the looked-up answer, so the mark follows a later change to the note.
    if (m_actions.loadedFiling) {
        if (std::optional<NoteFiling> loaded = m_actions.loadedFiling(m_noteIds.first()))
            return loaded;
    }
    return m_resolved;
}

QString MoveToFolderSheetState::markedKey() const
{
    const std::optional<NoteFiling> filing = currentFiling();
    // Unknown and unfiled differ: no filing gives an empty key and marks nothing, while a filing
    // without a folder marks the Unfiled row.
    if (!filing)
        return QString();
    return filing->folderId.value_or(kUnfileKey);
}

QCoro::Task<> MoveToFolderSheetState::resolveCurrentFolder()
{
    if (m_disposed || m_noteIds.size() != 1 || !m_actions.lookUp)
        co_return;
    if (m_actions.loadedFiling && m_actions.loadedFiling(m_noteIds.first()))
        co_return;
    QPointer<MoveToFolderSheetState> self(this);
    std::optional<NoteFiling> found;
    try {
        QCoro::Task<std::optional<NoteFiling>> lookingUp = m_actions.lookUp(m_noteIds.first());
        found = co_await std::move(lookingUp);
    } catch (...) {
        // Not knowing where the note is only leaves the rows unmarked; moving still works.
        co_return;
    }
    if (!self || self->m_disposed || !found)
        co_return;
    self->m_resolved = found;
    emit self->changed();
}

QCoro::Task<> MoveToFolderSheetState::move(QString key, std::optional<QString> folderId, std::optional<QString> folderName)
{
    if (m_disposed || moving())
        co_return;
    if (!bulk()) {
        const std::optional<NoteFiling> filing = currentFiling();
        // Two unset ids compare equal, so choosing Unfiled for an unfiled note also ends here. An
        // unknown filing goes on to the move.
        if (filing && filing->folderId == folderId) {
            // Already there: nothing to write and nothing to announce.
            emit finished(std::nullopt);
            co_return;
        }
    }
    m_messages->clearSheetMessage();
    QCoro::Task<> running = runMove(std::move(key), std::move(folderId), std::move(folderName));
    co_await std::move(running);
}

void MoveToFolderSheetState::moveTo(const QString &key, const QVariant &folderId, const QVariant &folderName)
{
    // The unfile key overrides whatever id and name came with it.
    [[maybe_unused]] auto running = move(key, key == kUnfileKey ? std::nullopt : textOf(folderId),
                                         key == kUnfileKey ? std::nullopt : textOf(folderName));
}

bool MoveToFolderSheetState::beginCreate()
{
    if (m_disposed || moving())
        return false;
    m_messages->clearSheetMessage();
    return true;
}

QCoro::Task<> MoveToFolderSheetState::moveIntoCreated(QString folderId, QString folderName)
{
    // Tested again after beginCreate, since a move may have started while the edit sheet was open.
    if (m_disposed || moving())
        co_return;
    QCoro::Task<> running = runMove(kNewKey, std::move(folderId), std::move(folderName));
    co_await std::move(running);
}

void MoveToFolderSheetState::createdFolder(const QString &folderId, const QString &folderName)
{
    [[maybe_unused]] auto running = moveIntoCreated(folderId, folderName);
}

QCoro::Task<> MoveToFolderSheetState::runMove(QString key, std::optional<QString> folderId, std::optional<QString> folderName)
{
    // Set before the first wait, so that moving() turns away a second tap at once.
    m_pending = key;
    emit changed();
    QPointer<MoveToFolderSheetState> self(this);
    std::exception_ptr failure;
    try {
        QCoro::Task<> moving = m_actions.move(m_noteIds, folderId);
        co_await std::move(moving);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self || self->m_disposed)
        co_return;
    if (failure) {
        // Only a failure frees the rows for another try; after success the key stays set and
        // further moves are ignored.
        self->m_pending.reset();
        const NetworkStatus status = self->m_actions.networkStatus ? self->m_actions.networkStatus() : NetworkStatus::online;
        self->m_messages->showSheetError(folderErrorMessage(status, failure));
        emit self->changed();
        co_return;
    }
    // An unfiled target reports no name, even if one was passed.
    emit self->finished(MoveToFolderResult{self->count(), folderId, folderId ? folderName : std::nullopt});
}

QString MoveToFolderSheetState::toastText(const MoveToFolderResult &result) const
{
    return movedToast(result.count, result.folderId ? result.folderName : std::nullopt);
}

void MoveToFolderSheetState::dispose()
{
    m_disposed = true;
    m_messages->dispose();
}

} // namespace corvella
