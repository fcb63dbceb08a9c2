#include "domain/notes/state/notes_notifier.h"

#include "core/errors/error_helpers.h"
#include "logging/log.h"

#include <algorithm>

namespace corvella {

namespace {

const QString kNotesNotifierTag = QStringLiteral("NotesList");

} // namespace

int countNotesInMonth(const QList<Note> &notes, const QDateTime &now)
{
    const QDate today = now.toLocalTime().date();
    int n = 0;
    for (const Note &note : notes) {
        const QDate created = note.createdAt().toLocal().toDateTime().toLocalTime().date();
        n += created.year() == today.year() && created.month() == today.month() ? 1 : 0;
    }
    return n;
}

int NotesNotifier::monthlyNoteCount() const
{
    const QDateTime now = QDateTime::currentDateTime();
    if (!m_listed.inOrder())
        return countNotesInMonth(m_listed.notes(), now);
    // In order, the month's notes lie together: found by the month's bounds instead of reading every note.
    const QDate today = now.toLocalTime().date();
    const QDate first(today.year(), today.month(), 1);
    const Timestamp start = Timestamp::fromDateTime(first.startOfDay());
    const Timestamp end = Timestamp::fromDateTime(first.addMonths(1).startOfDay());
    return int(m_listed.firstBefore(start) - m_listed.firstBefore(end));
}

NotesNotifier::NotesNotifier(NotesListSource &source, QObject *parent)
    : QObject(parent)
    , m_source(source)
    , m_folderWindows(*this, source)
    , m_edits(*this, source, m_folderWindows)
{ }

void NotesNotifier::runDetached(QCoro::Task<> task)
{
    QCoro::connect(std::move(task), this, [] {});
}

void NotesNotifier::publish(QList<Note> list)
{
    m_state = NotesListState::data(std::move(list));
    m_listed.reindex();
    emit stateChanged();
}

void NotesNotifier::announce()
{
    if (!m_state.value)
        m_state.value.emplace();
    m_state.status = LoadStatus::data;
    m_state.error = nullptr;
    emit stateChanged();
}

void NotesNotifier::setPaging(bool hasMore, std::optional<Timestamp> cursor)
{
    m_hasMore = hasMore;
    m_cursor = cursor;
    emit pagingChanged();
}

QCoro::Task<> NotesNotifier::start(std::optional<QString> userId)
{
    const quint64 generation = ++m_generation;
    m_cacheExhausted = false;
    m_folderWindows.closeAll();
    setPaging(true, std::nullopt);
    m_state = NotesListState{};
    m_listed.reindex();
    m_signedOut = !userId;
    emit stateChanged();

    if (!userId) {
        // Nobody's list is complete as it is: nothing asks for older pages.
        setPaging(false, std::nullopt);
        publish({});
        emit initialLoadFinished();
        co_return;
    }
    m_initialLoadRunning = true;
    QPointer<NotesNotifier> self(this);
    QList<Note> cached;
    try {
        // Only the first page is shown: the rest of the cache is not read now.
        cached = co_await m_source.hydrateNewest(kPageSize);
    } catch (...) {
        logLine(kNotesNotifierTag, QStringLiteral("Reading the cached notes failed: ") + safeErrorText(std::current_exception()));
    }
    if (!isCurrent(self, generation))
        co_return;
    if (!cached.isEmpty()) {
        const bool full = cached.size() >= kPageSize;
        // A short cache proves nothing about the backend: older notes may still be there, so the window
        // stays open and the refresh that follows decides.
        setPaging(true, full ? std::optional<Timestamp>(cached.at(kPageSize - 1).createdAt()) : std::nullopt);
        publish(cached.mid(0, kPageSize));
        m_initialLoadRunning = false;
        emit initialLoadFinished();
        // After the cached list has been published.
        QMetaObject::invokeMethod(this, [this, generation] {
            if (generation == m_generation)
                refresh();
        }, Qt::QueuedConnection);
        co_return;
    }
    try {
        const NotesPage page = co_await m_source.fetchPage(kPageSize, std::nullopt, NotesScope{});
        if (!isCurrent(self, generation))
            co_return;
        setPaging(!page.reachedEnd, page.reachedEnd ? std::nullopt : page.oldestCreatedAt);
        publish(page.notes);
    } catch (...) {
        if (!isCurrent(self, generation))
            co_return;
        logLine(kNotesNotifierTag, QStringLiteral("Loading the notes failed: ") + safeErrorText(std::current_exception()));
        m_state = m_state.failed(std::current_exception());
        emit stateChanged();
    }
    m_initialLoadRunning = false;
    emit initialLoadFinished();
}

bool NotesNotifier::isVisibleAll(const Note &note) const
{
    return !m_hasMore || !m_cursor || note.createdAt() >= *m_cursor;
}

qsizetype NotesNotifier::visibleAllCount() const
{
    const QList<Note> &listed = m_listed.notes();
    if (!m_hasMore || !m_cursor)
        return listed.size();
    if (m_listed.inOrder())
        return m_listed.firstBefore(*m_cursor);
    return std::count_if(listed.cbegin(), listed.cend(), [this](const Note &note) { return isVisibleAll(note); });
}

std::optional<Timestamp> NotesNotifier::newestVisibleAll() const
{
    const QList<Note> &listed = m_listed.notes();
    std::optional<Timestamp> newest;
    if (m_listed.inOrder()) {
        // The newest note comes first: when the view does not show it, it shows none.
        if (!listed.isEmpty() && isVisibleAll(listed.first()))
            newest = listed.first().createdAt();
        return newest;
    }
    for (const Note &note : listed)
        if (isVisibleAll(note) && (!newest || note.createdAt() > *newest))
            newest = note.createdAt();
    return newest;
}

std::optional<Timestamp> NotesNotifier::newestListed() const
{
    const QList<Note> &listed = m_listed.notes();
    std::optional<Timestamp> newest;
    if (m_listed.inOrder()) {
        if (!listed.isEmpty())
            newest = listed.first().createdAt();
        return newest;
    }
    for (const Note &note : listed)
        if (!newest || note.createdAt() > *newest)
            newest = note.createdAt();
    return newest;
}

std::optional<Timestamp> NotesNotifier::oldestListed() const
{
    const QList<Note> &listed = m_listed.notes();
    std::optional<Timestamp> oldest;
    if (m_listed.inOrder()) {
        if (!listed.isEmpty())
            oldest = listed.last().createdAt();
        return oldest;
    }
    for (const Note &note : listed)
        if (!oldest || note.createdAt() < *oldest)
            oldest = note.createdAt();
    return oldest;
}

QList<Note> NotesNotifier::visibleAll(const QList<Note> &list) const
{
    if (!m_hasMore || !m_cursor)
        return list;
    QList<Note> visible;
    for (const Note &note : list)
        if (isVisibleAll(note))
            visible.append(note);
    return visible;
}

// --- Fetching and merging -------------------------------------------------------------------------------

QCoro::Task<std::optional<NotesNotifier::FetchedPage>> NotesNotifier::fetchAndMerge(
    WindowPage window, quint64 since, std::function<void(const NotesPage &)> moveCursor)
{
    QPointer<NotesNotifier> self(this);
    const quint64 generation = m_generation;
    NoteScopeTest inScope;
    NotesScope scope;
    if (window.folderKey) {
        inScope = [key = *window.folderKey](const Note &note) { return isInFolderWindow(key, note); };
        scope = notesScopeOfFolderKey(*window.folderKey);
    }
    const int ties = window.bound ? tiesAt(m_listed, *window.bound, inScope) : 0;
    NotesPage page = co_await m_source.fetchPage(kPageSize + ties, window.bound, scope);
    if (!isCurrent(self, generation))
        co_return std::nullopt;
    // An older page brings notes that are new to the list but not to the backend; a note newer than every
    // listed one arrived there since the list was read. Whatever the merge dropped is gone from the backend.
    // The merge puts the list in order first anyway; in order, the newest listed note is found at once.
    m_listed.putInOrder();
    const std::optional<Timestamp> newest = newestListed();
    const qsizetype listedBefore = m_listed.size();
    qsizetype unseen = 0;
    bool arrived = false;
    for (const Note &note : std::as_const(page.notes)) {
        if (m_listed.contains(note.id()))
            continue;
        ++unseen;
        arrived = arrived || !newest || note.createdAt() > *newest;
    }
    QStringList toRevalidate = mergePageInto(
        m_listed, page, MergeWindow{window.bound, inScope},
        [this, since](const QString &id) { return !m_listed.listedSince(id, since); },
        [this](const QString &id) { return m_holders.contains(id); });
    const bool dropped = m_listed.size() < listedBefore + unseen;
    if (moveCursor)
        moveCursor(page);
    announce();
    if (arrived || dropped)
        emit listingChangedOnBackend();
    co_return FetchedPage{std::move(page), std::move(toRevalidate)};
}

void NotesNotifier::revalidate(QStringList ids)
{
    if (m_signedOut)
        return;
    if (ids.size() > kMaxRevalidations)
        ids = ids.mid(0, kMaxRevalidations);
    for (const QString &id : std::as_const(ids)) {
        runDetached([](QPointer<NotesNotifier> self, QString id) -> QCoro::Task<> {
            try {
                const std::optional<Note> note = co_await self->m_source.fetchOne(id);
                if (!self)
                    co_return;
                if (note)
                    self->m_edits.replaceLocal(*note);
                else
                    self->m_edits.removeLocal(id);
            } catch (...) {
                // A note that cannot be checked now is checked by the next merge.
            }
        }(QPointer<NotesNotifier>(this), id));
    }
}

// --- The all-notes window -------------------------------------------------------------------------------

QCoro::Task<bool> NotesNotifier::refreshNotes(bool deep)
{
    if (m_signedOut)
        co_return false;
    QPointer<NotesNotifier> self(this);
    const quint64 generation = m_generation;
    if (!m_state.hasValue()) {
        m_state = m_state.reloading();
        emit stateChanged();
    }
    // The moment the refresh began, for the merges to tell the notes listed now from notes listed while a page
    // is fetched. Nothing here holds a copy of the list, so that the merges change it in place.
    const quint64 since = m_listed.mark();
    const std::optional<Timestamp> oldCursor = m_cursor;
    const bool wasExhausted = !m_hasMore;
    const std::optional<Timestamp> newestVisible = newestVisibleAll();

    try {
        // Each task is kept in a local before it is awaited: GCC 12 destroys some temporaries of a co_await
        // expression twice, which corrupts the strings they share.
        QCoro::Task<std::optional<FetchedPage>> first
            = fetchAndMerge({}, since, [this](const NotesPage &) { m_cacheExhausted = false; });
        std::optional<FetchedPage> fetched = co_await std::move(first);
        if (!fetched)
            co_return false;
        QStringList toRevalidate = fetched->toRevalidate;
        std::optional<Timestamp> candidate = fetched->page.oldestCreatedAt;
        bool reachedEnd = fetched->page.reachedEnd;
        if (deep && oldCursor) {
            // Pages back down to where the window reached before, so the notes shown stay shown.
            for (int i = 0; i < kDeepRefreshPages && !reachedEnd && candidate && *candidate > *oldCursor; ++i) {
                QCoro::Task<std::optional<FetchedPage>> older = fetchAndMerge({.bound = *candidate}, since, {});
                fetched = co_await std::move(older);
                if (!fetched)
                    co_return false;
                toRevalidate += fetched->toRevalidate;
                reachedEnd = fetched->page.reachedEnd;
                if (fetched->page.oldestCreatedAt)
                    candidate = fetched->page.oldestCreatedAt;
            }
        }
        if (reachedEnd || !candidate)
            setPaging(false, std::nullopt);
        else if (!newestVisible || *candidate > *newestVisible)
            setPaging(true, candidate);
        else if (wasExhausted)
            setPaging(false, std::nullopt);
        else
            setPaging(true, oldCursor ? std::min(*oldCursor, *candidate) : *candidate);
        revalidate(toRevalidate);
        co_return true;
    } catch (...) {
        if (!isCurrent(self, generation))
            co_return false;
        logLine(kNotesNotifierTag, QStringLiteral("Refreshing the notes failed: ") + safeErrorText(std::current_exception()));
        // The list keeps its value within a generation: only a list that had none yet shows the failure.
        if (!m_state.hasValue()) {
            m_state = m_state.failed(std::current_exception());
            emit stateChanged();
        }
        co_return false;
    }
}

bool NotesNotifier::serveOlderFromCache(std::optional<Timestamp> bound, const QList<Note> &cached)
{
    if (!bound)
        return false;
    // The notes older than the bound, listed or cached: of the listed ones in order only the newest page can be
    // served.
    const QList<Note> &listed = m_listed.notes();
    QList<Note> older;
    qsizetype olderCount = 0;
    if (m_listed.inOrder()) {
        const qsizetype from = m_listed.firstBefore(*bound);
        olderCount = listed.size() - from;
        older = QList<Note>(listed.cbegin() + from, listed.cbegin() + std::min(listed.size(), from + kPageSize));
    } else {
        for (const Note &note : listed)
            if (note.createdAt() < *bound)
                older.append(note);
        olderCount = older.size();
    }
    for (const Note &note : cached) {
        if (note.createdAt() < *bound && !m_listed.contains(note.id())) {
            older.append(note);
            ++olderCount;
        }
    }
    if (older.isEmpty())
        return false;
    // Only the newest page of them is served: only that part needs its order.
    std::partial_sort(older.begin(), older.begin() + std::min<qsizetype>(older.size(), kPageSize), older.end(),
                      notesNewerFirst);
    QList<Note> served = older.mid(0, kPageSize);
    m_cacheExhausted = olderCount <= kPageSize;
    setPaging(m_hasMore, served.last().createdAt());
    m_listed.putInOrder();
    m_listed.addInOrder(std::move(served));
    announce();
    return true;
}

QCoro::Task<bool> NotesNotifier::loadMore()
{
    if (!m_hasMore || m_loadingMore || m_signedOut)
        co_return false;
    QPointer<NotesNotifier> self(this);
    const quint64 generation = m_generation;
    m_loadingMore = true;
    emit pagingChanged();

    // Without a cursor the view shows every listed note: the next page starts at the oldest.
    const std::optional<Timestamp> bound = m_cursor ? m_cursor : oldestListed();
    const qsizetype visibleBefore = visibleAllCount();
    std::exception_ptr failure;
    try {
        // Kept in a local before it is awaited (see refreshNotes).
        QCoro::Task<std::optional<FetchedPage>> fetching
            = fetchAndMerge({.bound = bound}, m_listed.mark(), [this](const NotesPage &page) {
                  m_cacheExhausted = false;
                  m_hasMore = !page.reachedEnd;
                  m_cursor = page.reachedEnd ? std::nullopt : page.oldestCreatedAt;
              });
        const std::optional<FetchedPage> fetched = co_await std::move(fetching);
        if (!fetched)
            co_return false;
        revalidate(fetched->toRevalidate);
        m_loadingMore = false;
        emit pagingChanged();
        co_return visibleAllCount() > visibleBefore;
    } catch (...) {
        failure = std::current_exception();
    }
    if (!isCurrent(self, generation))
        co_return false;
    if (!isTransientError(failure)) {
        m_loadingMore = false;
        emit pagingChanged();
        std::rethrow_exception(failure);
    }
    QList<Note> cached;
    try {
        if (bound)
            cached = co_await m_source.hydrate();
    } catch (...) {
        logLine(kNotesNotifierTag, QStringLiteral("Reading the cached notes failed: ") + safeErrorText(std::current_exception()));
    }
    if (!isCurrent(self, generation))
        co_return false;
    const bool served = serveOlderFromCache(bound, cached);
    if (!served)
        m_cacheExhausted = true;
    m_loadingMore = false;
    emit pagingChanged();
    if (!served)
        std::rethrow_exception(failure);
    co_return true;
}

// --- For views ------------------------------------------------------------------------------------------

void NotesNotifier::refresh()
{
    runDetached([](NotesNotifier *self) -> QCoro::Task<> { co_await self->refreshNotes(false); }(this));
}

void NotesNotifier::requestMore()
{
    runDetached([](QPointer<NotesNotifier> self) -> QCoro::Task<> {
        try {
            co_await self->loadMore();
        } catch (...) {
            logLine(kNotesNotifierTag, QStringLiteral("Loading older notes failed: ") + safeErrorText(std::current_exception()));
        }
    }(QPointer<NotesNotifier>(this)));
}

int NotesNotifier::retain(const QString &id) { return ++m_holders[id]; }

void NotesNotifier::release(const QString &id)
{
    auto it = m_holders.find(id);
    if (it == m_holders.end())
        return;
    if (--*it <= 0)
        m_holders.erase(it);
}

} // namespace corvella
