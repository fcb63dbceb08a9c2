/*
 * Connects the move sheet's QML to the folder list, the notes and the network status. When the
 * component completes, the providers are read into a set of actions, the sheet state is made from
 * them and the note ids, and the folder list's changes start to flow through update into the
 * content map. The state's result comes back as one finished signal carrying a plain map. The ids
 * must be set before completion, since later ones are ignored.
 */
#include "move_to_folder_sheet_model.h"

#include "folder_list_variants.h"

#include "core/errors/error_helpers.h"
#include "core/l10n/current_app_locale.h"
#include "core/network/connectivity_providers.h"
#include "domain/folder_notes/loaded_notes_folder_link.h"
#include "domain/folders/state/folders_notifier.h"
#include "domain/notes/data/notes_repository.h"
#include "domain/notes/state/notes_notifier.h"
#include "domain/notes/state/notes_providers.h"
#include "logging/log.h"
#include "providers/provider_scope.h"

#include <QTimer>

namespace corvella {

QVariantMap moveToFolderContent(const AsyncValue<QList<Folder>> &folders)
{
    // Loading and failed lists without a value give no rows, just as an empty list does; listState
    // is what tells them apart.
    QVariantList rows;
    for (const Folder &folder : folders.value.value_or(QList<Folder>()))
        rows.append(folderRowVariant(folder));
    return {{QStringLiteral("listState"), folderListState(folders)}, {QStringLiteral("rows"), rows}};
}

namespace {

MoveToFolderActions actionsFrom(ProviderScope &scope, QPointer<FoldersNotifier> folders)
{
    // The actions hold guarded pointers because a task or callback may run after its notifier or
    // repository is gone; each action that uses one checks it first.
    QPointer<NetworkStatusNotifier> network = &scope.read(networkStatusProvider);
    QPointer<NotesRepository> notes = &scope.read(notesRepositoryProvider);
    MoveToFolderActions actions;
    // This lambda is not a coroutine itself: a missing folder list throws at the call, before
    // there is a task to await.
    actions.move = [folders](QStringList noteIds, std::optional<QString> target) -> QCoro::Task<> {
        if (!folders)
            throw std::runtime_error("the folder list is gone");
        return folders->moveNotes(std::move(noteIds), std::move(target));
    };
    // The link looks the notes list and the open note up each time, so the mark follows them.
    actions.loadedFiling = [link = folderNotesLinkOf(scope)](const QString &noteId) -> std::optional<NoteFiling> {
        // Two levels of optional are kept apart here: no entry means the note's folder is not
        // known, while an entry holding nullopt means the note is known to have no folder.
        const QHash<QString, std::optional<QString>> known = link->knownFolders({noteId});
        if (!known.contains(noteId))
            return std::nullopt;
        return NoteFiling{known.value(noteId)};
    };
    actions.lookUp = [notes](QString noteId) -> QCoro::Task<std::optional<NoteFiling>> {
        if (!notes)
            co_return std::nullopt;
        QCoro::Task<std::optional<Note>> fetching = notes->fetchOneOrCached(std::move(noteId));
        const std::optional<Note> note = co_await std::move(fetching);
        // A note that cannot be found gives no filing at all, which differs from a filing without
        // a folder.
        if (!note)
            co_return std::nullopt;
        co_return NoteFiling{note->folderId()};
    };
    actions.networkStatus = [network] { return network ? network->state() : NetworkStatus::online; };
    return actions;
}

} // namespace

MoveToFolderSheetModel::MoveToFolderSheetModel(QObject *parent)
    : QObject(parent)
{
    connect(CurrentAppLocaleSignal::instance(), &CurrentAppLocaleSignal::changed, this, [this] {
        // The language can change before the component completes, when there is no state yet.
        if (m_state)
            m_state->loadedNotesChanged();
    });
}

MoveToFolderSheetModel::~MoveToFolderSheetModel()
{
    // A move still running when the sheet goes must close nothing and show nothing.
    if (m_state)
        m_state->dispose();
}

void MoveToFolderSheetModel::setNoteIds(const QStringList &ids)
{
    // The notes are fixed once the sheet is made.
    if (m_state)
        return;
    m_noteIds = ids;
    emit stateChanged();
}

void MoveToFolderSheetModel::componentComplete()
{
    MoveToFolderActions actions;
    ProviderScope *scope = ProviderScope::of(this);
    if (scope) {
        try {
            m_folders = &scope->read(foldersProvider);
            actions = actionsFrom(*scope, m_folders);
            connect(m_folders, &FoldersNotifier::stateChanged, this, &MoveToFolderSheetModel::update);
        } catch (const std::exception &error) {
            // Without the folder state the sheet shows only "Unfiled"; a move fails on the sheet.
            logLine(QStringLiteral("folders"), QStringLiteral("move sheet: no folder state: ") + safeErrorText(error));
        }
    }
    // Made even when the reads above failed, so QML still gets a state; if the actions could not
    // be built, it receives empty functions.
    m_state = std::make_unique<MoveToFolderSheetState>(m_noteIds, std::move(actions));
    MoveToFolderSheetState *state = m_state.get();
    if (scope) {
        // Only lists that exist are followed: the sheet does not start a notes list of its own.
        if (scope->exists(notesProvider))
            connect(&scope->read(notesProvider), &NotesNotifier::stateChanged, state, &MoveToFolderSheetState::loadedNotesChanged);
        if (scope->exists(currentNoteProvider))
            connect(&scope->read(currentNoteProvider), &CurrentNoteNotifier::changed, state,
                    &MoveToFolderSheetState::loadedNotesChanged);
    }
    connect(state, &MoveToFolderSheetState::finished, this, [this, state](const std::optional<MoveToFolderResult> &result) {
        if (!result) {
            emit finished(QVariant());
            return;
        }
        // A missing folder id or name goes out as an empty QVariant, so QML can tell it from an
        // empty string. The toast text is made now, while the state is still there to word it.
        emit finished(QVariantMap{
            {QStringLiteral("count"), result->count},
            {QStringLiteral("folderId"), result->folderId ? QVariant(*result->folderId) : QVariant()},
            {QStringLiteral("folderName"), result->folderName ? QVariant(*result->folderName) : QVariant()},
            {QStringLiteral("toast"), state->toastText(*result)},
        });
    });
    emit stateChanged();
    update();
    // Waits for the next turn so the sheet can show its rows first. With the state as context, the
    // call is dropped if the state is destroyed before then.
    QTimer::singleShot(0, state, [state] { [[maybe_unused]] auto resolving = state->resolveCurrentFolder(); });
}

void MoveToFolderSheetModel::update()
{
    QVariantMap next = moveToFolderContent(m_folders ? m_folders->state() : AsyncValue<QList<Folder>>{});
    // The folder state may signal without altering anything the rows show; passing on an equal map
    // would make the view build its rows again.
    if (next == m_content)
        return;
    m_content = std::move(next);
    emit contentChanged();
}

void MoveToFolderSheetModel::retry()
{
    // The reloaded list comes back through stateChanged and update, so the task's handle is not
    // needed. Without folder state this does nothing.
    if (m_folders)
        [[maybe_unused]] auto reload = m_folders->refresh();
}

} // namespace corvella
