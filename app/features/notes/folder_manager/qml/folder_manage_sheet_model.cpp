#include "folder_manage_sheet_model.h"

#include "folder_list_variants.h"

#include "core/errors/error_helpers.h"
#include "core/l10n/current_app_locale.h"
#include "core/network/connectivity_providers.h"
#include "domain/folders/state/folders_notifier.h"
#include "features/notes/folder_sheets/qml/folder_edit_sheet_model.h"
#include "logging/log.h"
#include "providers/provider_scope.h"

#include <QTimer>

namespace corvella {

namespace {

// Counts from the local cache may be stale; a wrong number is worse than none.
std::optional<int> serverCount(const std::optional<FolderCounts> &counts, const QString &folderId)
{
    if (!counts || !counts->exact())
        return std::nullopt;
    return counts->forFolder(folderId);
}

} // namespace

QVariantMap folderManageContent(const AsyncValue<QList<Folder>> &folders, const std::optional<FolderCounts> &counts)
{
    QVariantList rows;
    const QList<Folder> list = folders.value.value_or(QList<Folder>());
    for (const Folder &folder : list) {
        const std::optional<int> count = serverCount(counts, folder.id());
        QVariantMap row = folderRowVariant(folder);
        row.insert(QStringLiteral("countText"), count ? folderNoteCountText(*count) : QString());
        row.insert(QStringLiteral("folder"), folderToVariant(folder));
        rows.append(row);
    }
    return {
        {QStringLiteral("listState"), folderListState(folders)},
        {QStringLiteral("countText"), list.isEmpty() ? QString() : folderCountText(int(list.size()))},
        {QStringLiteral("rows"), rows},
    };
}

FolderManageSheetModel::FolderManageSheetModel(QObject *parent)
    : QObject(parent)
{
    connect(CurrentAppLocaleSignal::instance(), &CurrentAppLocaleSignal::changed, this, &FolderManageSheetModel::update);
}

FolderManageSheetModel::~FolderManageSheetModel()
{
    // A reorder or deletion still running when the sheet goes must leave no banner behind.
    if (m_state)
        m_state->dispose();
}

void FolderManageSheetModel::componentComplete()
{
    FolderManageActions actions;
    if (ProviderScope *scope = ProviderScope::of(this)) {
        try {
            m_folders = &scope->read(foldersProvider);
            m_counts = &scope->read(folderCountsProvider);
            QPointer<NetworkStatusNotifier> network = &scope->read(networkStatusProvider);
            QPointer<FoldersNotifier> folders = m_folders;
            actions.folders = [folders] { return folders ? folders->folders().value_or(QList<Folder>()) : QList<Folder>(); };
            actions.reorder = [folders](int oldIndex, int newIndex) -> QCoro::Task<> {
                if (!folders)
                    throw std::runtime_error("the folder list is gone");
                return folders->reorderFolders(oldIndex, newIndex);
            };
            actions.remove = [folders](QString id) -> QCoro::Task<> {
                if (!folders)
                    throw std::runtime_error("the folder list is gone");
                return folders->deleteFolder(std::move(id));
            };
            actions.networkStatus = [network] { return network ? network->state() : NetworkStatus::online; };
            connect(m_folders, &FoldersNotifier::stateChanged, this, &FolderManageSheetModel::update);
            connect(m_counts, &FolderCountsNotifier::stateChanged, this, &FolderManageSheetModel::update);
        } catch (const std::exception &error) {
            // Without the folder state the sheet shows its placeholder rows and every change fails on it.
            logLine(QStringLiteral("folders"), QStringLiteral("folder manager: no folder state: ") + safeErrorText(error));
        }
    }
    m_state = std::make_unique<FolderManageSheetState>(std::move(actions));
    emit stateChanged();
    update();
    // On the next turn, so that opening the sheet shows what is held at once.
    QTimer::singleShot(0, this, [this] {
        if (m_counts)
            [[maybe_unused]] auto recount = m_counts->refresh();
    });
}

void FolderManageSheetModel::update()
{
    const AsyncValue<QList<Folder>> folders = m_folders ? m_folders->state() : AsyncValue<QList<Folder>>{};
    QVariantMap next = folderManageContent(folders, m_counts ? m_counts->counts() : std::nullopt);
    // A list given again makes the view build every row again; only a real change is passed on.
    if (next == m_content)
        return;
    m_content = std::move(next);
    emit contentChanged();
}

QVariantMap FolderManageSheetModel::deleteQuestion(const QString &folderId) const
{
    const std::optional<Folder> folder = m_folders ? m_folders->folderById(folderId) : std::nullopt;
    const FolderDeleteConfirmation asked = folderDeleteConfirmation(
        folder ? folder->name() : QString(), serverCount(m_counts ? m_counts->counts() : std::nullopt, folderId));
    return {{QStringLiteral("title"), asked.title}, {QStringLiteral("message"), asked.message}};
}

void FolderManageSheetModel::retry()
{
    // Loading again in place: the sidebar and the note sync hold the same folder state.
    if (m_folders)
        [[maybe_unused]] auto reload = m_folders->refresh();
}

} // namespace corvella
