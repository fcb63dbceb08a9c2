/*
 * Gives the notes screen one place to read from, whether live notifiers or a preview's sample
 * stand behind it. attach fetches the notifiers and listen forwards their signals, so attach has
 * to run first. A sample, once set, takes precedence over attached notifiers in the read methods.
 * The notifiers are held by guarded pointers, so each live read also handles a missing one with a
 * neutral answer.
 */
#include "features/notes/list/notes_screen_sources.h"

#include "core/network/connectivity_providers.h"
#include "core/network/connectivity_state.h"
#include "core/network/is_online_notifier.h"
#include "domain/folder_notes/listing/notes_list_view.h"
#include "domain/folders/state/folders_notifier.h"
#include "domain/notes/state/notes_providers.h"
#include "domain/notes/sync/note_sync_controller.h"
#include "providers/provider_scope.h"

namespace corvella {

NotesScreenSources::NotesScreenSources(QObject *parent)
    : QObject(parent)
{
}

NotesScreenSources::~NotesScreenSources() = default;

void NotesScreenSources::attach(ProviderScope &scope)
{
    m_notes = &scope.read(notesProvider);
    m_folders = &scope.read(foldersProvider);
    m_counts = &scope.read(folderCountsProvider);
    m_online = &scope.read(isOnlineProvider);
    m_pending = &scope.read(pendingSyncIdsProvider);
}

// Meant to run once after attach: notifiers that are still null are skipped, and a second call
// would connect everything again and deliver each signal twice.
void NotesScreenSources::listen()
{
    if (m_notes) {
        connect(m_notes, &NotesNotifier::stateChanged, this, [this] {
            // The general signal goes first, so what is shown can be refreshed before the screen
            // reacts to the new notes.
            emit changed();
            emit notesChanged();
        });
        connect(m_notes, &NotesNotifier::pagingChanged, this, &NotesScreenSources::changed);
        connect(&m_notes->folderWindows(), &FolderWindowLoader::viewChanged, this, &NotesScreenSources::changed);
    }
    if (m_folders) {
        connect(m_folders, &FoldersNotifier::stateChanged, this, [this] {
            emit changed();
            emit foldersChanged();
        });
    }
    if (m_counts)
        connect(m_counts, &FolderCountsNotifier::stateChanged, this, &NotesScreenSources::changed);
    if (m_pending)
        connect(m_pending, &PendingSyncIdsNotifier::changed, this, &NotesScreenSources::changed);
    if (m_online)
        connect(m_online, &IsOnlineNotifier::changed, this, &NotesScreenSources::onlineChanged);
}

// Emits nothing, so whoever sets the sample must have the screen read again.
void NotesScreenSources::showSample(NotesScreenSample sample)
{
    m_sample = std::make_unique<NotesScreenSample>(std::move(sample));
}

NotesNotifier *NotesScreenSources::notes() const
{
    return m_sample ? nullptr : m_notes.data();
}

FoldersNotifier *NotesScreenSources::folderList() const
{
    return m_sample ? nullptr : m_folders.data();
}

QList<Note> NotesScreenSources::loadedNotes() const
{
    if (m_sample)
        return m_sample->notes;
    return m_notes ? m_notes->notes() : QList<Note>();
}

// A sample is filtered here by folder membership, whereas live notes go through the store's own
// rules for a folder window or for all notes. Both paths end in the same sort.
QList<Note> NotesScreenSources::visibleNotes(const std::optional<QString> &folderKey) const
{
    const QList<Note> loaded = loadedNotes();
    if (m_sample) {
        QList<Note> shown;
        for (const Note &note : loaded) {
            if (inActiveFolder(note, folderKey))
                shown.append(note);
        }
        return sortNewestFirst(shown);
    }
    if (!m_notes)
        return {};
    return sortNewestFirst(folderKey ? m_notes->folderWindows().visibleIn(*folderKey, loaded) : m_notes->visibleAll(loaded));
}

FolderViewState NotesScreenSources::window(const std::optional<QString> &folderKey) const
{
    if (!folderKey)
        return {};
    if (m_sample)
        return m_sample->window;
    return m_notes ? m_notes->folderWindows().view(*folderKey) : FolderViewState();
}

bool NotesScreenSources::online() const
{
    if (m_sample)
        return m_sample->online;
    // An unattached source counts as online, so no offline state shows before connectivity is
    // known.
    return !m_online || m_online->isOnline();
}

bool NotesScreenSources::moreToLoad(const std::optional<QString> &folderKey) const
{
    // Checked before the sample's own flag: with a folder shown, a sample answers from
    // window.hasMore, and its more value covers only the unfiltered list.
    if (folderKey)
        return window(folderKey).hasMore;
    if (m_sample)
        return m_sample->more;
    return m_notes && m_notes->hasMore();
}

bool NotesScreenSources::folderUnloaded(const std::optional<QString> &folderKey) const
{
    // Without a folder filter this is false, even while the notes themselves are still loading.
    return folderKey && !window(folderKey).loaded;
}

std::optional<QList<Folder>> NotesScreenSources::folders() const
{
    if (m_sample)
        return m_sample->folders;
    return m_folders ? m_folders->folders() : std::nullopt;
}

// Empty both when the folders are not loaded and when no folder has that id, so callers cannot
// tell the two apart from this result.
std::optional<Folder> NotesScreenSources::folderRecord(const std::optional<QString> &folderKey) const
{
    const std::optional<QList<Folder>> list = folders();
    if (!folderKey || !list)
        return std::nullopt;
    for (const Folder &folder : *list) {
        if (folder.id() == *folderKey)
            return folder;
    }
    return std::nullopt;
}

std::optional<FolderCounts> NotesScreenSources::counts() const
{
    if (m_sample || !m_counts)
        return std::nullopt;
    return m_counts->counts();
}

int NotesScreenSources::pendingCount() const
{
    if (m_sample)
        return m_sample->pending;
    return m_pending ? int(m_pending->ids().size()) : 0;
}

QString NotesScreenSources::status() const
{
    if (m_sample)
        return m_sample->status;
    // A value wins over an error: a failed refresh over notes already loaded still reads as
    // "data", and "error" appears only when there is nothing to show.
    if (!m_notes || !m_notes->state().hasValue())
        return m_notes && m_notes->state().hasError() ? QStringLiteral("error") : QStringLiteral("loading");
    return QStringLiteral("data");
}

} // namespace corvella
