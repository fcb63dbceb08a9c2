/*
 * Opens a folder's window by fetching its first page and counting its notes side by side, then
 * pages older notes from the window's cursor. Pages go through the notifier's fetchAndMerge, which
 * is handed a callback that moves the cursor, while FolderWindows keeps the cursors and view
 * states. The cursor's busy flag keeps two loads of one window apart. The list can start over
 * during an await, so load and loadMore compare the notifier's generation before they publish a
 * fetched result. A transient failure of the first page falls back to the cached notes.
 */
#include "domain/notes/state/folder_window_loader.h"

#include "core/errors/error_helpers.h"
#include "coro/next_emission.h"
#include "domain/notes/state/notes_notifier.h"
#include "logging/log.h"

#include <QCoroSignal>
#include <QSet>

#include <algorithm>
#include <memory>

namespace corvella {

namespace {

const QString kTag = QStringLiteral("NotesList");

// A folder's total, counted beside its first page: none inside when the count failed, which only leaves the
// total unknown.
using CountResult = std::optional<std::optional<qint64>>;

// Fills the shared slot whether the count succeeds or fails, and logs a failure here, so that a
// failed count cannot fail the load that awaits it.
QCoro::Task<> countInto(NotesListSource &source, NotesScope scope, std::shared_ptr<CountResult> out)
{
    std::optional<qint64> n;
    try {
        n = co_await source.countNotes(scope);
    } catch (...) {
        logLine(kTag, QStringLiteral("Counting the folder's notes failed: ") + safeErrorText(std::current_exception()));
    }
    *out = n;
}

// Where a window's cursor goes after its first page. A window opened again (showing notes down to
// `newestVisibleBefore`) keeps a cursor that already reaches deeper than the fresh first page.
void moveCursorToFirstPage(FolderCursor &cursor, const NotesPage &page, std::optional<Timestamp> newestVisibleBefore)
{
    if (page.reachedEnd || !page.oldestCreatedAt) {
        cursor.hasMore = false;
        cursor.cursor = std::nullopt;
    } else {
        // The deeper cursor stays only when the fresh page reaches the notes already shown. With
        // notes shown from 90 down to a cursor at 40, a page ending at 70 keeps 40. Had the newest
        // shown note been at 60, notes between 70 and 60 could be missing, so the cursor moves up
        // to 70.
        const bool keepDeeper = newestVisibleBefore && *page.oldestCreatedAt <= *newestVisibleBefore
            && (!cursor.cursor || *cursor.cursor < *page.oldestCreatedAt);
        if (!keepDeeper) {
            cursor.cursor = page.oldestCreatedAt;
            cursor.hasMore = true;
        }
    }
    cursor.opened = true;
}

} // namespace

FolderWindowLoader::FolderWindowLoader(NotesNotifier &notes, NotesListSource &source)
    : m_notes(notes)
    , m_source(source)
{ }

bool FolderWindowLoader::isCurrent(const QPointer<FolderWindowLoader> &self, quint64 generation) const
{
    // False once the loader is gone or the notifier's generation has moved on since the caller
    // read it.
    return self && m_notes.generation() == generation;
}

void FolderWindowLoader::setView(const QString &key, const FolderViewState::Changes &changes)
{
    if (m_windows.changeView(key, changes))
        emit viewChanged(key);
}

void FolderWindowLoader::changeTotal(const QString &key, int delta)
{
    if (m_windows.moveTotal(key, delta))
        emit viewChanged(key);
}

void FolderWindowLoader::closeAll()
{
    // The windows are emptied before the first signal goes out, so a slot that reads its view
    // finds the default state.
    for (const QString &key : m_windows.clear())
        emit viewChanged(key);
}

QCoro::Task<> FolderWindowLoader::fillFromCache(QString key)
{
    QPointer<FolderWindowLoader> self(this);
    QList<Note> cached;
    try {
        cached = co_await m_source.hydrate();
    } catch (...) {
        logLine(kTag, QStringLiteral("Reading the cached notes failed: ") + safeErrorText(std::current_exception()));
    }
    // The loader may have been destroyed while the cache was read.
    if (!self)
        co_return;
    QList<Note> extra;
    // Notes already listed are skipped, which avoids duplicates and keeps the listed record over
    // the cached one.
    for (const Note &note : std::as_const(cached))
        if (isInFolderWindow(key, note) && !m_notes.listing().contains(note.id()))
            extra.append(note);
    // Without a cursor the window has no lower bound, so all the cached notes of the folder show.
    FolderCursor &cursor = m_windows.cursorOf(key);
    cursor.cursor = std::nullopt;
    cursor.hasMore = false;
    cursor.opened = true;
    // A list that has no value yet is announced even when the cache adds nothing.
    if (!extra.isEmpty() || !m_notes.state().hasValue()) {
        m_notes.listing().putInOrder();
        m_notes.listing().addInOrder(std::move(extra));
        m_notes.announce();
    }
    // The total is reset to unknown on purpose: leaving the field out would keep the old number.
    setView(key, {.loaded = true, .loading = false, .hasMore = false, .fromCache = true, .failed = false,
                  .total = [] { return std::optional<qint64>(); }});
}

QCoro::Task<> FolderWindowLoader::settleFailedLoad(QString key, std::exception_ptr failure)
{
    if (isTransientError(failure)) {
        co_await fillFromCache(key);
        co_return;
    }
    logLine(kTag, QStringLiteral("Loading a folder failed: ") + safeErrorText(failure));
    m_windows.cursorOf(key).opened = true;
    setView(key, {.loaded = true, .loading = false, .failed = true});
}

QCoro::Task<> FolderWindowLoader::load(QString key)
{
    if (m_windows.cursorOf(key).busy || m_notes.signedOut())
        co_return;
    QPointer<FolderWindowLoader> self(this);
    m_windows.cursorOf(key).busy = true;
    setView(key, {.loading = true, .failed = false});
    // closeAll may have dropped the window during an await; the hasCursor test keeps this from
    // bringing its cursor back.
    const auto clearBusy = [&] {
        if (self && m_windows.hasCursor(key))
            m_windows.cursorOf(key).busy = false;
    };
    try {
        // A folder opened during the list's initial load waits for that load to finish before it
        // fetches its own page.
        if (!m_notes.state().hasValue() && m_notes.initialLoadRunning()) {
            auto loaded = nextEmission(&m_notes, &NotesNotifier::initialLoadFinished);
            co_await loaded;
            if (!self)
                co_return;
        }
        // Read after the wait and before the fetch, so that both describe the list the fetch
        // starts from.
        const quint64 generation = m_notes.generation();
        const quint64 since = m_notes.listing().mark();
        const bool wasOpened = m_windows.cursorOf(key).opened;
        // Only a window opened before shows notes already.
        std::optional<Timestamp> newestVisible;
        if (wasOpened)
            newestVisible = m_windows.newestVisibleIn(key, m_notes.listing().notes(), m_notes.listing().inOrder());

        // A QCoro task starts running when called, so the count is under way while the page is
        // fetched. The shared slot stays alive for a count that outlasts this coroutine.
        auto count = std::make_shared<CountResult>();
        QCoro::Task<> counting = countInto(m_source, notesScopeOfFolderKey(key), count);

        const auto moveCursor = [this, &key, &newestVisible](const NotesPage &page) {
            moveCursorToFirstPage(m_windows.cursorOf(key), page, newestVisible);
        };
        std::optional<NotesNotifier::FetchedPage> fetched;
        // The exception is carried out of the handler because C++ allows no co_await inside a
        // catch block, and settling the failure awaits.
        std::exception_ptr failure;
        try {
            // Kept in a local before it is awaited (see NotesNotifier::refreshNotes).
            QCoro::Task<std::optional<NotesNotifier::FetchedPage>> fetching
                = m_notes.fetchAndMerge({.folderKey = key}, since, moveCursor);
            fetched = co_await std::move(fetching);
        } catch (...) {
            failure = std::current_exception();
        }
        if (!failure && !fetched)
            co_return;
        if (fetched)
            m_notes.revalidate(fetched->toRevalidate);
        co_await std::move(counting);
        if (!isCurrent(self, generation))
            co_return;
        // The window stays busy until the failure is settled, so no second load starts while the
        // cache is read.
        if (failure) {
            co_await settleFailedLoad(key, failure);
            clearBusy();
            co_return;
        }
        // A failed count keeps the earlier total: with 12 known and no new count, the view still
        // says 12.
        const std::optional<qint64> total = count->value_or(std::nullopt);
        const std::optional<qint64> previous = m_windows.view(key).total;
        const bool hasMore = m_windows.cursorOf(key).hasMore;
        setView(key, {.loaded = true, .loading = false, .hasMore = hasMore, .fromCache = false, .failed = false,
                      .total = [total, previous] { return total ? total : previous; }});
        clearBusy();
    } catch (...) {
        clearBusy();
        throw;
    }
}

QCoro::Task<bool> FolderWindowLoader::loadMore(QString key)
{
    // A copy of the cursor, so the page is bounded by the position it had at the call.
    const std::optional<FolderCursor> start = m_windows.cursor(key);
    if (!start || !start->opened || !start->hasMore || start->busy || !start->cursor)
        co_return false;
    QPointer<FolderWindowLoader> self(this);
    const quint64 generation = m_notes.generation();
    m_windows.cursorOf(key).busy = true;
    setView(key, {.loading = true});
    // Compared with the count after the merge: 20 notes before and 20 after answer false, even
    // though a page was fetched.
    const qsizetype visibleBefore = m_windows.countVisibleIn(key, m_notes.listing().notes());
    std::exception_ptr failure;
    const auto moveCursor = [this, key](const NotesPage &page) {
        FolderCursor &cursor = m_windows.cursorOf(key);
        cursor.hasMore = !page.reachedEnd;
        // At the end the cursor is dropped, which lifts the window's lower bound.
        cursor.cursor = page.reachedEnd ? std::nullopt : page.oldestCreatedAt;
    };
    try {
        QCoro::Task<std::optional<NotesNotifier::FetchedPage>> fetching
            = m_notes.fetchAndMerge({.folderKey = key, .bound = start->cursor}, m_notes.listing().mark(), moveCursor);
        const std::optional<NotesNotifier::FetchedPage> fetched = co_await std::move(fetching);
        if (!fetched)
            co_return false;
        m_notes.revalidate(fetched->toRevalidate);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!isCurrent(self, generation))
        co_return false;
    FolderCursor &cursor = m_windows.cursorOf(key);
    // Busy and loading are cleared before a failure is thrown on; otherwise the window could not
    // be asked for this page again.
    cursor.busy = false;
    setView(key, {.loading = false, .hasMore = cursor.hasMore});
    if (failure)
        std::rethrow_exception(failure);
    co_return m_windows.countVisibleIn(key, m_notes.listing().notes()) > visibleBefore;
}

void FolderWindowLoader::open(const QString &key)
{
    // The pointer and key are parameters, not captures: parameters are copied into the coroutine's
    // frame, while the lambda object is gone after this statement.
    QCoro::connect([](QPointer<FolderWindowLoader> self, QString key) -> QCoro::Task<> {
        try {
            co_await self->load(key);
        } catch (...) {
            logLine(kTag, QStringLiteral("Loading a folder failed: ") + safeErrorText(std::current_exception()));
        }
    }(QPointer<FolderWindowLoader>(this), key), this, [] {});
}

void FolderWindowLoader::requestMore(const QString &key)
{
    // Passed as parameters for the same reason as in open. Whether more notes showed up is not
    // reported here; views follow viewChanged.
    QCoro::connect([](QPointer<FolderWindowLoader> self, QString key) -> QCoro::Task<> {
        try {
            co_await self->loadMore(key);
        } catch (...) {
            logLine(kTag, QStringLiteral("Loading older notes of a folder failed: ")
                              + safeErrorText(std::current_exception()));
        }
    }(QPointer<FolderWindowLoader>(this), key), this, [] {});
}

} // namespace corvella
