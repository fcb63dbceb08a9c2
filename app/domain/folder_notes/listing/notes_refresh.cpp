#include "domain/folder_notes/listing/notes_refresh.h"

#include "core/errors/error_helpers.h"
#include "domain/folders/state/folders_notifier.h"
#include "domain/notes/state/notes_notifier.h"
#include "logging/log.h"
#include "providers/provider_scope.h"

#include <QPointer>

#include <memory>

namespace corvella {

namespace {

const QString kTag = QStringLiteral("notes-list");

// Waits for the three loads, which already run; the outcome is written only when all of them ended well.
QCoro::Task<> awaitAll(QCoro::Task<bool> notes, std::optional<QCoro::Task<>> folder, QCoro::Task<> folders,
                       std::shared_ptr<bool> outcome)
{
    try {
        const bool fetched = co_await std::move(notes);
        if (folder)
            co_await std::move(*folder);
        co_await std::move(folders);
        *outcome = fetched;
    } catch (...) {
        logLine(kTag, QStringLiteral("refresh failed: ") + safeErrorText(std::current_exception()));
    }
}

} // namespace

QCoro::Task<bool> refreshNotesList(NotesNotifier &notes, QCoro::Task<> foldersRefresh, std::optional<QString> folderKey,
                                   std::chrono::milliseconds cap)
{
    auto outcome = std::make_shared<bool>(false);
    // Both start here, before anything is awaited.
    QCoro::Task<bool> refreshing = notes.refreshNotes(true);
    std::optional<QCoro::Task<>> folder;
    if (folderKey)
        folder.emplace(notes.folderWindows().load(*folderKey));
    QCoro::Task<> all = awaitAll(std::move(refreshing), std::move(folder), std::move(foldersRefresh), outcome);
    co_await capRefresh(std::move(all), cap);
    co_return *outcome;
}

void recountFolders(ProviderScope &scope)
{
    try {
        // FolderCountsNotifier::refresh never raises; the task runs on when its handle goes.
        [[maybe_unused]] auto recount = scope.read(folderCountsProvider).refresh();
    } catch (const std::exception &error) {
        logLine(kTag, QStringLiteral("recount not started: ") + safeErrorText(error));
    }
}

} // namespace corvella
