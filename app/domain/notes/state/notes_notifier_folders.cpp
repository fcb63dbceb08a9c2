// NotesNotifier: loading and paging the folder windows. A folder window's notes live in the one list beside
// the all-notes window's; its cursor and view state are kept in FolderWindows.
#include "domain/notes/state/notes_notifier.h"

#include "core/errors/error_helpers.h"
#include "coro/next_emission.h"
#include "logging/log.h"

#include <QCoroSignal>

#include <algorithm>
#include <memory>

namespace corvella {

namespace {

// Loads the window of one folder: its first page from the backend, the cached notes when that
// fetch fails with a transient error, and further pages below a stored cursor. The notes go into
// the shared list, while each folder key has its own cursor record, whose busy flag turns away a
// second load. The backend loads note the generation they start in and check it after their
// awaits, so that a result for a list that has since started over is dropped. Paging needs a
// window that loadFolder has opened.
const QString kTag = QStringLiteral("NotesList");

} // namespace

// Listeners are told only when changeView reports a difference, so writing the same values again
// is silent.
void NotesNotifier::setFolderView(const QString &key, const FolderViewState::Changes &changes)
{
    if (m_folders.changeView(key, changes))
        emit folderViewChanged(key);
}

void NotesNotifier::changeTotal(const QString &key, int delta)
{
    if (m_folders.moveTotal(key, delta))
        emit folderViewChanged(key);
}

// Takes the key by value, since a reference could dangle once the coroutine suspends.
QCoro::Task<> NotesNotifier::fillFolderFromCache(QString key)
{
    QPointer<NotesNotifier> self(this);
    QList<Note> cached;
    try {
        cached = co_await m_source.hydrate();
    } catch (...) {
        // After a failed read the cached list stays empty and the window is still completed, with
        // the notes already listed.
        logLine(kTag, QStringLiteral("Reading the cached notes failed: ") + safeErrorText(std::current_exception()));
    }
    if (!self)
        co_return;
    // Read after the await, because the list may have changed meanwhile; a note already listed is
    // not added twice.
    const QSet<QString> ids = listedIds();
    QList<Note> extra;
    for (const Note &note : std::as_const(cached))
        if (isInFolderWindow(key, note) && !ids.contains(note.id()))
            extra.append(note);
    // The cache gives no position to page from. Without a cursor and with hasMore false,
    // loadMoreFolder returns false until a later loadFolder sets them.
    FolderCursor &cursor = m_folders.cursorOf(key);
    cursor.cursor = std::nullopt;
    cursor.hasMore = false;
    cursor.opened = true;
    // When the list has no value yet, it is published even with nothing to add, so that it gets
    // one.
    if (!extra.isEmpty() || !m_state.hasValue()) {
        QList<Note> next = notes() + extra;
        std::sort(next.begin(), next.end(), notesNewerFirst);
        publish(std::move(next));
    }
    // The total is passed as a function, so that setting it to unknown differs from leaving it
    // out, which keeps the old one.
    setFolderView(key, {.loaded = true, .loading = false, .hasMore = false, .fromCache = true, .failed = false,
                        .total = [] { return std::optional<qint64>(); }});
}

QCoro::Task<> NotesNotifier::loadFolder(QString key)
{
    // A second call for the same folder returns at once; it does not wait for the running load.
    if (m_folders.cursorOf(key).busy)
        co_return;
    QPointer<NotesNotifier> self(this);
    m_folders.cursorOf(key).busy = true;
    setFolderView(key, {.loading = true, .failed = false});
    const auto clearBusy = [&] {
        // Runs after awaits, when the notifier may be gone or the folder's cursor record removed.
        if (self && m_folders.hasCursor(key))
            m_folders.cursorOf(key).busy = false;
    };
    try {
        // Waits for a running initial load, so that the page is merged into the loaded list and
        // not into an empty one.
        if (!m_state.hasValue() && m_initialLoadRunning) {
            auto loaded = nextEmission(this, &NotesNotifier::initialLoadFinished);
            co_await loaded;
            if (!self)
                co_return;
        }
        // Taken after the wait above, so that it belongs to the same list as the notes read next.
        const quint64 generation = m_generation;
        const QList<Note> known = notes();
        const bool wasOpened = m_folders.cursorOf(key).opened;
        std::optional<Timestamp> newestVisible;
        if (wasOpened)
            for (const Note &note : visibleInFolder(key, known))
                if (!newestVisible || note.createdAt() > *newestVisible)
                    newestVisible = note.createdAt();

        // The count runs beside the page fetch; its failure only leaves the total unknown.
        auto count = std::make_shared<std::optional<std::optional<qint64>>>();
        // The lambda captures nothing: the closure dies at the end of this statement, while
        // parameters live on in the coroutine. The task starts at once. In the result, an empty
        // outer optional means not finished, an empty inner one means the count is unknown.
        auto countTask = [](NotesListSource &source, NotesScope scope,
                            std::shared_ptr<std::optional<std::optional<qint64>>> out) -> QCoro::Task<> {
            std::optional<qint64> n;
            try {
                n = co_await source.countNotes(scope);
            } catch (...) {
                logLine(kTag, QStringLiteral("Counting the folder's notes failed: ")
                                  + safeErrorText(std::current_exception()));
            }
            *out = n;
        }(m_source, notesScopeOfFolderKey(key), count);

        // A window opened again keeps a cursor that already reaches deeper than the fresh first page.
        const auto moveCursor = [this, &key, wasOpened, &newestVisible](const NotesPage &page) {
            FolderCursor &cursor = m_folders.cursorOf(key);
            if (page.reachedEnd || !page.oldestCreatedAt) {
                cursor.hasMore = false;
                cursor.cursor = std::nullopt;
            } else {
                // With times as numbers: notes are visible up to 50 and the cursor stands at 10. A
                // fresh page down to 30 overlaps them, so 10 is kept and paging goes on below it.
                // A page down to only 60 leaves a gap between 60 and 50, so the cursor moves up to
                // 60 and the gap can be loaded. A window already read to its end has no cursor and
                // stays at its end if the page overlaps.
                const bool keepDeeper = wasOpened && newestVisible && *page.oldestCreatedAt <= *newestVisible
                    && (!cursor.cursor || *cursor.cursor < *page.oldestCreatedAt);
                if (!keepDeeper) {
                    cursor.cursor = page.oldestCreatedAt;
                    cursor.hasMore = true;
                }
            }
            cursor.opened = true;
        };
        std::optional<FetchedPage> fetched;
        // C++ does not allow co_await in a catch handler, so the exception is kept and dealt with
        // below.
        std::exception_ptr failure;
        try {
            // Kept in a local before it is awaited (see refreshNotes).
            QCoro::Task<std::optional<FetchedPage>> fetching = fetchAndMerge({.folderKey = key}, known, moveCursor);
            fetched = co_await std::move(fetching);
        } catch (...) {
            failure = std::current_exception();
        }
        if (failure) {
            co_await std::move(countTask);
            if (!isCurrent(self, generation))
                co_return;
            if (isTransientError(failure)) {
                co_await fillFolderFromCache(key);
            } else {
                logLine(kTag, QStringLiteral("Loading a folder failed: ") + safeErrorText(failure));
                m_folders.cursorOf(key).opened = true;
                // The window counts as loaded though it failed, which ends the loading state;
                // hasMore and the total keep their values.
                setFolderView(key, {.loaded = true, .loading = false, .failed = true});
            }
            clearBusy();
            co_return;
        }
        if (!fetched)
            co_return;
        revalidate(fetched->toRevalidate);
        co_await std::move(countTask);
        if (!isCurrent(self, generation))
            co_return;
        // Flattens the two optionals. If the count failed and the previous total was 12, the view
        // keeps 12.
        const std::optional<qint64> total = count->value_or(std::nullopt);
        const std::optional<qint64> previous = m_folders.view(key).total;
        const bool hasMore = m_folders.cursorOf(key).hasMore;
        setFolderView(key, {.loaded = true, .loading = false, .hasMore = hasMore, .fromCache = false, .failed = false,
                            .total = [total, previous] { return total ? total : previous; }});
        clearBusy();
    } catch (...) {
        // Without this, an exception from another step would leave the folder busy and block later
        // loads.
        clearBusy();
        throw;
    }
}

// Returns whether the window now shows more notes than before, so a page of notes that were
// already listed gives false.
QCoro::Task<bool> NotesNotifier::loadMoreFolder(QString key)
{
    // A copy, so the bound of this request stays fixed while moveCursor changes the stored cursor.
    const std::optional<FolderCursor> start = m_folders.cursor(key);
    if (!start || !start->opened || !start->hasMore || start->busy || !start->cursor)
        co_return false;
    QPointer<NotesNotifier> self(this);
    const quint64 generation = m_generation;
    m_folders.cursorOf(key).busy = true;
    setFolderView(key, {.loading = true});
    const qsizetype visibleBefore = visibleInFolder(key, notes()).size();
    std::exception_ptr failure;
    const auto moveCursor = [this, key](const NotesPage &page) {
        FolderCursor &cursor = m_folders.cursorOf(key);
        cursor.hasMore = !page.reachedEnd;
        cursor.cursor = page.reachedEnd ? std::nullopt : page.oldestCreatedAt;
    };
    try {
        QCoro::Task<std::optional<FetchedPage>> fetching
            = fetchAndMerge({.folderKey = key, .bound = start->cursor}, notes(), moveCursor);
        const std::optional<FetchedPage> fetched = co_await std::move(fetching);
        if (!fetched)
            co_return false;
        revalidate(fetched->toRevalidate);
    } catch (...) {
        failure = std::current_exception();
    }
    // Comes before the rethrow, so a failure that belongs to an outdated list is dropped too.
    if (!isCurrent(self, generation))
        co_return false;
    // Looked up again, as no reference is held across the await. If the fetch failed before
    // moveCursor ran, the cursor still has the old bound and a new call asks for the same page.
    FolderCursor &cursor = m_folders.cursorOf(key);
    cursor.busy = false;
    setFolderView(key, {.loading = false, .hasMore = cursor.hasMore});
    if (failure)
        std::rethrow_exception(failure);
    co_return visibleInFolder(key, notes()).size() > visibleBefore;
}

} // namespace corvella
