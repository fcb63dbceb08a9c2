/*
 * Keeps one list of notes that the full view and the folder views share, and fills it page by page
 * from a NotesListSource. start() resets everything for a user; later pages pass through
 * mergeWindow, which reconciles them with the list, and publish() announces the result. The list
 * can hold more than a view may show: a cursor for the full view and one per folder mark how far
 * down each was loaded without gaps. After a wait, code must check that the object still lives,
 * and page loads also that m_generation is unchanged.
 */
#include "features/notes/state/notes_notifier.h"

#include "core/errors/error_helpers.h"
#include "logging/log.h"

#include <QCoroSignal>
#include <QPointer>

#include <algorithm>

namespace corvella {

namespace {

const QString kTag = QStringLiteral("NotesList");

NotesScope scopeOfKey(const QString &key)
{
    NotesScope scope;
    if (key == kUnfiledFolderKey)
        scope.unfiled = true;
    else
        scope.folderId = key;
    return scope;
}

bool inScopeOfKey(const QString &key, const Note &note)
{
    return key == kUnfiledFolderKey ? !note.folderId().has_value() : note.folderId() == key;
}

QSet<QString> idsOf(const QList<Note> &notes)
{
    QSet<QString> ids;
    ids.reserve(notes.size());
    for (const Note &note : notes)
        ids.insert(note.id());
    return ids;
}

// Counts the listed notes created exactly at instant. mergeWindow treats a page's upper bound as
// included, so the next page may repeat these notes, and callers add the count to the limit. With
// 3 notes at the bound, kPageSize + 3 leaves room for kPageSize notes not seen before.
int tiesAt(const QList<Note> &notes, const Timestamp &instant, const std::function<bool(const Note &)> &scope = {})
{
    return int(std::count_if(notes.cbegin(), notes.cend(), [&](const Note &note) {
        return note.createdAt() == instant && (!scope || scope(note));
    }));
}

} // namespace

// Reads the whole cache and cuts it, relying on hydrate() to give the newest first. The limit is
// clamped because mid() takes -1 as everything up to the end.
QCoro::Task<QList<Note>> NotesListSource::hydrateNewest(int limit)
{
    const QList<Note> notes = co_await hydrate();
    co_return notes.mid(0, std::max(0, limit));
}

// --- Repository adapter ---------------------------------------------------------------------------------

QCoro::Task<NotesPage> RepositoryNotesSource::fetchPage(int limit, std::optional<Timestamp> before, NotesScope scope)
{
    NotesPage page = co_await m_repo.fetchPage(limit, before, scope);
    co_return page;
}
QCoro::Task<std::optional<Note>> RepositoryNotesSource::fetchOne(QString id)
{
    std::optional<Note> note = co_await m_repo.fetchOne(id);
    co_return note;
}
QCoro::Task<QList<Note>> RepositoryNotesSource::hydrate()
{
    QList<Note> notes = co_await m_repo.hydrate();
    co_return notes;
}
QCoro::Task<QList<Note>> RepositoryNotesSource::hydrateNewest(int limit)
{
    QList<Note> notes = co_await m_repo.hydrateNewest(limit);
    co_return notes;
}
QCoro::Task<qint64> RepositoryNotesSource::countNotes(NotesScope scope)
{
    const qint64 n = co_await m_repo.countNotes(scope);
    co_return n;
}
QCoro::Task<Note> RepositoryNotesSource::insert(QJsonObject row)
{
    Note note = co_await m_repo.insert(row);
    co_return note;
}
QCoro::Task<Note> RepositoryNotesSource::updateFull(Note note)
{
    Note saved = co_await m_repo.updateFull(note);
    co_return saved;
}
QCoro::Task<std::optional<Note>> RepositoryNotesSource::updateColumns(QString id, QJsonObject columns)
{
    std::optional<Note> note = co_await m_repo.updateColumns(id, columns);
    co_return note;
}
QCoro::Task<> RepositoryNotesSource::deleteNote(QString id) { co_await m_repo.deleteNote(id); }
QCoro::Task<> RepositoryNotesSource::deleteMany(QStringList ids) { co_await m_repo.deleteMany(ids); }

// --- Helpers --------------------------------------------------------------------------------------------

FolderViewState FolderViewState::copyWith(const Changes &changes) const
{
    FolderViewState next = *this;
    if (changes.loaded)
        next.loaded = *changes.loaded;
    if (changes.loading)
        next.loading = *changes.loading;
    if (changes.hasMore)
        next.hasMore = *changes.hasMore;
    if (changes.fromCache)
        next.fromCache = *changes.fromCache;
    if (changes.failed)
        next.failed = *changes.failed;
    // The total is itself optional, so its change is a function: none leaves the value alone, one
    // returning nullopt clears it, one returning 12 sets 12.
    if (changes.total)
        next.total = changes.total();
    return next;
}

// Ids break ties between equal creation times, so notes with distinct ids have one fixed order
// whichever page or cache they came from. The sorting and merging in mergeWindow need this strict
// ordering.
bool notesNewerFirst(const Note &a, const Note &b)
{
    if (a.createdAt() != b.createdAt())
        return a.createdAt() > b.createdAt();
    return a.id() > b.id();
}

QString folderKeyOf(const Note &note) { return note.folderId().value_or(kUnfiledFolderKey); }

// Compares year and month in local time, both for now and for the note. Created at 23:30 UTC on 31
// January, a note counts for February where local time is an hour ahead.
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

// --- Notifier -------------------------------------------------------------------------------------------

NotesNotifier::NotesNotifier(NotesListSource &source, QObject *parent)
    : QObject(parent)
    , m_source(source)
{ }

NotesNotifier::NotesNotifier(std::unique_ptr<NotesListSource> source, QObject *parent)
    : QObject(parent)
    , m_ownedSource(std::move(source))
    , m_source(*m_ownedSource)
{ }

void NotesNotifier::runDetached(QCoro::Task<> task)
{
    QCoro::connect(std::move(task), this, [] {});
}

void NotesNotifier::publish(QList<Note> list)
{
    m_state.status = NotesListState::Status::data;
    m_state.notes = std::move(list);
    m_state.error = nullptr;
    emit stateChanged();
}

void NotesNotifier::setPaging(bool hasMore, std::optional<Timestamp> cursor)
{
    m_hasMore = hasMore;
    m_cursor = cursor;
    emit pagingChanged();
}

QSet<QString> NotesNotifier::listedIds() const { return m_state.notes ? idsOf(*m_state.notes) : QSet<QString>{}; }

std::optional<NotesNotifier::FolderCursor> NotesNotifier::folderCursor(const QString &key) const
{
    auto it = m_folderCursors.constFind(key);
    if (it == m_folderCursors.cend())
        return std::nullopt;
    return *it;
}

void NotesNotifier::setFolderView(const QString &key, const FolderViewState::Changes &changes)
{
    const FolderViewState next = m_folderViews.value(key).copyWith(changes);
    if (next == m_folderViews.value(key) && m_folderViews.contains(key))
        return;
    m_folderViews.insert(key, next);
    emit folderViewChanged(key);
}

// Does nothing while the folder's total is unknown, since a difference cannot be applied to it.
// The result does not go below 0: a total of 0 with a delta of -1 stays 0.
void NotesNotifier::changeTotal(const QString &key, int delta)
{
    auto it = m_folderViews.find(key);
    if (it == m_folderViews.end() || !it->total)
        return;
    const qint64 next = std::max<qint64>(0, *it->total + delta);
    setFolderView(key, {.total = [next] { return std::optional<qint64>(next); }});
}

// Begins a new generation for the given user: page loads still waiting see the changed number and
// drop their results. Cached notes are shown first and refreshed afterwards; an empty or
// unreadable cache leads to a direct fetch, whose failure puts the list into the error state.
QCoro::Task<> NotesNotifier::start(std::optional<QString> userId)
{
    const quint64 generation = ++m_generation;
    m_cacheExhausted = false;
    m_folderCursors.clear();
    const QStringList views = m_folderViews.keys();
    m_folderViews.clear();
    for (const QString &key : views)
        emit folderViewChanged(key);
    setPaging(true, std::nullopt);
    m_state = NotesListState{};
    emit stateChanged();

    if (!userId) {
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
        logLine(kTag, QStringLiteral("Reading the cached notes failed: ") + safeErrorText(std::current_exception()));
    }
    // The wait may have outlived the object or been overtaken by another start(). self is tested
    // first because m_generation belongs to the object.
    if (!self || generation != m_generation)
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
        if (!self || generation != m_generation)
            co_return;
        setPaging(!page.reachedEnd, page.reachedEnd ? std::nullopt : page.oldestCreatedAt);
        publish(page.notes);
    } catch (...) {
        if (!self || generation != m_generation)
            co_return;
        logLine(kTag, QStringLiteral("Loading the notes failed: ") + safeErrorText(std::current_exception()));
        m_state.status = NotesListState::Status::error;
        m_state.error = std::current_exception();
        emit stateChanged();
    }
    m_initialLoadRunning = false;
    emit initialLoadFinished();
}

// Tells whether the full view may show a note. Folder loads can add notes older than the cursor to
// the shared list, and showing them would conceal a gap: with the cursor at 10 May, a note of 3
// March waits until the pages between are loaded. The cursor's own instant is included.
bool NotesNotifier::isVisibleAll(const Note &note) const
{
    return !m_hasMore || !m_cursor || note.createdAt() >= *m_cursor;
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

// A folder's cursor limits its notes only once the folder was opened and has more to load; before
// that, and after its end was reached, whatever the list holds for the folder is shown.
QList<Note> NotesNotifier::visibleInFolder(const QString &key, const QList<Note> &list) const
{
    const auto cursor = m_folderCursors.constFind(key);
    const bool bounded = cursor != m_folderCursors.cend() && cursor->opened && cursor->hasMore && cursor->cursor;
    QList<Note> visible;
    for (const Note &note : list)
        if (inScopeOfKey(key, note) && (!bounded || note.createdAt() >= *cursor->cursor))
            visible.append(note);
    return visible;
}

// Combines a fetched page with the current list. The page speaks for the range above its oldest
// note and up to upperBound; a listed note in that range but missing from the page is dropped or
// queued in toRevalidate. For a page from 50 down to 30, a known note at 40 is suspect, while
// those at 60 or 20 stay. One at 30 stays too, as the page limit may have cut between notes of the
// same instant. A page that reached the end has no lower bound.
QList<Note> NotesNotifier::mergeWindow(const QList<Note> &current, const NotesPage &page, const QList<Note> &known,
                                       std::optional<Timestamp> upperBound, const ScopeTest &scope,
                                       QStringList &toRevalidate) const
{
    const std::optional<Timestamp> lowerBound = page.reachedEnd ? std::nullopt : page.oldestCreatedAt;
    const QSet<QString> pageIds = idsOf(page.notes);
    // Whether a note was listed when the operation began. Only notes inside the page's range ask, so only
    // the ids of the known notes in that range are gathered, once; a note listed then under another
    // creation time is looked for one by one.
    std::optional<QSet<QString>> knownInRange;
    const auto wasKnown = [&](const QString &id) {
        if (!knownInRange) {
            knownInRange.emplace();
            for (const Note &note : known)
                if ((!lowerBound || note.createdAt() > *lowerBound) && (!upperBound || note.createdAt() <= *upperBound))
                    knownInRange->insert(note.id());
        }
        return knownInRange->contains(id)
            || std::any_of(known.cbegin(), known.cend(), [&](const Note &note) { return note.id() == id; });
    };
    QList<Note> result;
    result.reserve(page.notes.size() + current.size());
    result.append(page.notes);
    const qsizetype fetched = result.size();
    for (const Note &note : current) {
        if (pageIds.contains(note.id()))
            continue;
        // The page says nothing about notes outside its scope or range. A note missing from known
        // was added while the fetch ran, so its absence from the page proves nothing either.
        // wasKnown comes last because it may search the whole known list.
        const bool keep = (scope && !scope(note)) || (upperBound && note.createdAt() > *upperBound)
            || (lowerBound && note.createdAt() <= *lowerBound) || !wasKnown(note.id());
        if (keep) {
            result.append(note);
            continue;
        }
        // Inside the range the page covers, yet missing from it: gone from the backend, or moved away.
        if (scope || m_holders.contains(note.id())) {
            // A folder page cannot tell a deleted note from one moved to another folder, and a
            // retained note must not vanish on this evidence alone, so both stay listed until
            // fetchOne decides. Other notes missing from an unscoped page are left out here.
            result.append(note);
            toRevalidate.append(note.id());
        }
    }
    // The kept notes are usually in order already (the list was sorted by the last merge): then sorting the
    // page and merging the two runs gives the sorted list in one pass.
    const auto middle = result.begin() + fetched;
    if (std::is_sorted(middle, result.end(), notesNewerFirst)) {
        std::sort(result.begin(), middle, notesNewerFirst);
        std::inplace_merge(result.begin(), middle, result.end(), notesNewerFirst);
    } else {
        std::sort(result.begin(), result.end(), notesNewerFirst);
    }
    return result;
}

// Checks doubtful notes one by one: a note that comes back replaces the listed copy, one that does
// not is removed. Ids beyond kMaxRevalidations are skipped, which limits the requests one call can
// cause; those notes stay listed.
void NotesNotifier::revalidate(QStringList ids)
{
    if (ids.size() > kMaxRevalidations)
        ids = ids.mid(0, kMaxRevalidations);
    for (const QString &id : std::as_const(ids)) {
        // self and id are parameters, not captures: a coroutine copies its parameters into its
        // frame, while captures would die with the temporary lambda at the end of this statement.
        runDetached([](QPointer<NotesNotifier> self, QString id) -> QCoro::Task<> {
            try {
                const std::optional<Note> note = co_await self->m_source.fetchOne(id);
                if (!self)
                    co_return;
                if (note)
                    self->replaceLocal(*note);
                else
                    self->removeLocal(id);
            } catch (...) {
                // A note that cannot be checked now is checked by the next merge.
            }
        }(QPointer<NotesNotifier>(this), id));
    }
}

// Fetches the newest page again and merges it, keeping the present list published meanwhile. With
// deep it goes on page by page until the old cursor is reached, the end comes or kDeepRefreshPages
// more pages were read. Returns true once merged, and false when the fetch failed or its result no
// longer applies; a failed fetch is not thrown.
QCoro::Task<bool> NotesNotifier::refreshNotes(bool deep)
{
    QPointer<NotesNotifier> self(this);
    const quint64 generation = m_generation;
    if (!m_state.hasValue()) {
        m_state.status = NotesListState::Status::loading;
        m_state.error = nullptr;
        emit stateChanged();
    }
    const NotesListState remembered = m_state;
    // The notes listed now, for the merge to tell them from notes inserted while the page is fetched.
    const QList<Note> known = notes();
    const std::optional<Timestamp> oldCursor = m_cursor;
    const bool wasExhausted = !m_hasMore;
    std::optional<Timestamp> newestVisible;
    if (m_state.notes)
        for (const Note &note : std::as_const(*m_state.notes))
            if (isVisibleAll(note) && (!newestVisible || note.createdAt() > *newestVisible))
                newestVisible = note.createdAt();

    try {
        NotesPage page = co_await m_source.fetchPage(kPageSize, std::nullopt, NotesScope{});
        if (!self || generation != m_generation)
            co_return false;
        m_cacheExhausted = false;
        QStringList toRevalidate;
        publish(mergeWindow(notes(), page, known, std::nullopt, {}, toRevalidate));
        std::optional<Timestamp> candidate = page.oldestCreatedAt;
        bool reachedEnd = page.reachedEnd;
        if (deep && oldCursor) {
            for (int i = 0; i < kDeepRefreshPages && !reachedEnd && candidate && *candidate > *oldCursor; ++i) {
                const Timestamp bound = *candidate;
                const int ties = tiesAt(notes(), bound);
                page = co_await m_source.fetchPage(kPageSize + ties, bound, NotesScope{});
                if (!self || generation != m_generation)
                    co_return false;
                publish(mergeWindow(notes(), page, known, bound, {}, toRevalidate));
                reachedEnd = page.reachedEnd;
                if (page.oldestCreatedAt)
                    candidate = page.oldestCreatedAt;
            }
        }
        // Picks the new cursor. If the newest note visible before is older than the fetched range,
        // there may be a gap: newest 100 and a page from 180 to 130 give the cursor 130, hiding
        // 100 and below until loadMore() gets there. If they overlap, the deeper window survives:
        // old cursor 40 and page end 70 give 40, and a list loaded to its end stays complete.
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
        if (!self || generation != m_generation)
            co_return false;
        logLine(kTag, QStringLiteral("Refreshing the notes failed: ") + safeErrorText(std::current_exception()));
        // A list already published stays as it is; the error state is for the case where there is
        // none.
        if (!m_state.hasValue()) {
            if (remembered.hasValue()) {
                m_state = remembered;
            } else {
                m_state.status = NotesListState::Status::error;
                m_state.error = std::current_exception();
            }
            emit stateChanged();
        }
        co_return false;
    }
}

// Widens the window by up to one page without the backend, from listed notes still hidden below
// bound and cached notes not yet listed. If a page held 3, bound 40 with 35 listed and 38, 30 and
// 20 cached would serve 38, 35 and 30 and move the cursor to 30. Returns false, changing nothing,
// when there is no bound or nothing older.
bool NotesNotifier::serveOlderFromCache(std::optional<Timestamp> bound, const QList<Note> &cached)
{
    if (!bound)
        return false;
    const QList<Note> listed = notes();
    const QSet<QString> ids = idsOf(listed);
    QList<Note> older;
    for (const Note &note : listed)
        if (note.createdAt() < *bound)
            older.append(note);
    for (const Note &note : cached)
        if (note.createdAt() < *bound && !ids.contains(note.id()))
            older.append(note);
    if (older.isEmpty())
        return false;
    // Only the newest page of them is served: only that part needs its order.
    std::partial_sort(older.begin(), older.begin() + std::min<qsizetype>(older.size(), kPageSize), older.end(),
                      notesNewerFirst);
    const QList<Note> served = older.mid(0, kPageSize);
    m_cacheExhausted = older.size() <= kPageSize;
    // m_hasMore is passed on unchanged, since the end of the cache is not the end of the backend's
    // notes.
    setPaging(m_hasMore, served.last().createdAt());
    QList<Note> next = listed;
    for (const Note &note : served)
        if (!ids.contains(note.id()))
            next.append(note);
    std::sort(next.begin(), next.end(), notesNewerFirst);
    publish(std::move(next));
    return true;
}

// Extends the full view by one page. After a fetch, the result is true when more notes are visible
// than before. A transient failure falls back to the cache and is rethrown if that has nothing
// older; other failures are rethrown at once. A call while another is running returns false.
QCoro::Task<bool> NotesNotifier::loadMore()
{
    if (!m_hasMore || m_loadingMore)
        co_return false;
    QPointer<NotesNotifier> self(this);
    const quint64 generation = m_generation;
    m_loadingMore = true;
    emit pagingChanged();

    // Without a cursor, as after a short cache, the oldest visible note serves as the bound; with
    // no visible notes it stays null and the newest page is requested.
    std::optional<Timestamp> bound = m_cursor;
    const QList<Note> visibleBefore = visibleAll(notes());
    if (!bound)
        for (const Note &note : visibleBefore)
            if (!bound || note.createdAt() < *bound)
                bound = note.createdAt();
    const int ties = bound ? tiesAt(notes(), *bound) : 0;
    const QList<Note> known = notes();
    std::exception_ptr failure;
    try {
        const NotesPage page = co_await m_source.fetchPage(kPageSize + ties, bound, NotesScope{});
        if (!self || generation != m_generation)
            co_return false;
        m_cacheExhausted = false;
        QStringList toRevalidate;
        const QList<Note> merged = mergeWindow(notes(), page, known, bound, {}, toRevalidate);
        // The window moves before the list is published, so that listeners of stateChanged already
        // see the new notes as visible.
        m_hasMore = !page.reachedEnd;
        m_cursor = page.reachedEnd ? std::nullopt : page.oldestCreatedAt;
        publish(merged);
        revalidate(toRevalidate);
        m_loadingMore = false;
        emit pagingChanged();
        co_return visibleAll(notes()).size() > visibleBefore.size();
    } catch (...) {
        // co_await is not allowed inside a catch handler, so the error is kept and the cache is
        // read below.
        failure = std::current_exception();
    }
    if (!self || generation != m_generation)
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
        logLine(kTag, QStringLiteral("Reading the cached notes failed: ") + safeErrorText(std::current_exception()));
    }
    if (!self || generation != m_generation)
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

// Stands in for a folder page after a transient failure: adds the cached notes of the folder that
// are not listed yet. It leaves no cursor and hasMore false, so the folder shows all its listed
// notes and loadMoreFolder() declines until a later loadFolder() finds more.
QCoro::Task<> NotesNotifier::fillFolderFromCache(QString key)
{
    QPointer<NotesNotifier> self(this);
    QList<Note> cached;
    try {
        cached = co_await m_source.hydrate();
    } catch (...) {
        logLine(kTag, QStringLiteral("Reading the cached notes failed: ") + safeErrorText(std::current_exception()));
    }
    if (!self)
        co_return;
    const QSet<QString> ids = listedIds();
    QList<Note> extra;
    for (const Note &note : std::as_const(cached))
        if (inScopeOfKey(key, note) && !ids.contains(note.id()))
            extra.append(note);
    FolderCursor &cursor = m_folderCursors[key];
    cursor.cursor = std::nullopt;
    cursor.hasMore = false;
    cursor.opened = true;
    // Published even with nothing to add if there is no list yet, so that the state becomes data
    // and the folder can appear empty.
    if (!extra.isEmpty() || !m_state.hasValue()) {
        QList<Note> next = notes() + extra;
        std::sort(next.begin(), next.end(), notesNewerFirst);
        publish(std::move(next));
    }
    // The total is cleared rather than kept, as the cached notes give no count for the backend.
    setFolderView(key, {.loaded = true, .loading = false, .hasMore = false, .fromCache = true, .failed = false,
                        .total = [] { return std::optional<qint64>(); }});
}

// Loads or reloads a folder's newest page and its total; busy turns away a second load of the same
// folder. Failures of the page fetch do not throw: transient ones go to the cache, others set
// failed in the folder's view.
QCoro::Task<> NotesNotifier::loadFolder(QString key)
{
    if (m_folderCursors[key].busy)
        co_return;
    QPointer<NotesNotifier> self(this);
    m_folderCursors[key].busy = true;
    setFolderView(key, {.loading = true, .failed = false});
    // start() may have emptied m_folderCursors meanwhile; the contains() test keeps operator[]
    // from creating the entry again.
    const auto clearBusy = [&] {
        if (self && m_folderCursors.contains(key))
            m_folderCursors[key].busy = false;
    };
    try {
        // The initial load replaces the list when it publishes, so a folder merged before that
        // would be lost.
        if (!m_state.hasValue() && m_initialLoadRunning) {
            co_await qCoro(this, &NotesNotifier::initialLoadFinished);
            if (!self)
                co_return;
        }
        const quint64 generation = m_generation;
        const QList<Note> known = notes();
        const bool wasOpened = m_folderCursors[key].opened;
        std::optional<Timestamp> newestVisible;
        if (wasOpened)
            for (const Note &note : visibleInFolder(key, notes()))
                if (!newestVisible || note.createdAt() > *newestVisible)
                    newestVisible = note.createdAt();

        // The count runs beside the page fetch; its failure only leaves the total unknown.
        auto count = std::make_shared<std::optional<std::optional<qint64>>>();
        // A QCoro task starts when it is called, so counting is under way before the page is
        // requested. The outer optional says whether an answer was stored, the inner one whether
        // it holds a number.
        auto countTask = [](NotesListSource &source, NotesScope scope,
                            std::shared_ptr<std::optional<std::optional<qint64>>> out) -> QCoro::Task<> {
            std::optional<qint64> n;
            try {
                n = co_await source.countNotes(scope);
            } catch (...) {
                logLine(kTag, QStringLiteral("Counting the folder's notes failed: ") + safeErrorText(std::current_exception()));
            }
            *out = n;
        }(m_source, scopeOfKey(key), count);

        NotesPage page;
        std::exception_ptr failure;
        try {
            page = co_await m_source.fetchPage(kPageSize, std::nullopt, scopeOfKey(key));
        } catch (...) {
            failure = std::current_exception();
        }
        if (failure) {
            co_await std::move(countTask);
            if (!self || generation != m_generation)
                co_return;
            if (isTransientError(failure)) {
                co_await fillFolderFromCache(key);
            } else {
                logLine(kTag, QStringLiteral("Loading a folder failed: ") + safeErrorText(failure));
                m_folderCursors[key].opened = true;
                setFolderView(key, {.loaded = true, .loading = false, .failed = true});
            }
            clearBusy();
            co_return;
        }
        if (!self || generation != m_generation)
            co_return;
        QStringList toRevalidate;
        const ScopeTest scope = [key](const Note &note) { return inScopeOfKey(key, note); };
        publish(mergeWindow(notes(), page, known, std::nullopt, scope, toRevalidate));

        FolderCursor &cursor = m_folderCursors[key];
        if (page.reachedEnd || !page.oldestCreatedAt) {
            cursor.hasMore = false;
            cursor.cursor = std::nullopt;
        } else {
            // Keeps an older, deeper cursor when the new page overlaps what was visible. Opened
            // down to 20, newest visible 80, new page 90 to 60: the cursor stays at 20. Had the
            // newest visible been 50, notes between 60 and 50 could be missing, so it moves up to
            // 60. An opened folder without a cursor was loaded to its end and stays so.
            const bool keepDeeper = wasOpened && newestVisible && *page.oldestCreatedAt <= *newestVisible
                && (!cursor.cursor || *cursor.cursor < *page.oldestCreatedAt);
            if (!keepDeeper) {
                cursor.cursor = page.oldestCreatedAt;
                cursor.hasMore = true;
            }
        }
        cursor.opened = true;
        revalidate(toRevalidate);
        // The notes are already published, so a slow count delays just the total and the end of
        // the loading state.
        co_await std::move(countTask);
        if (!self || generation != m_generation)
            co_return;
        const std::optional<qint64> total = count->value_or(std::nullopt);
        const std::optional<qint64> previous = m_folderViews.value(key).total;
        const bool hasMore = m_folderCursors[key].hasMore;
        setFolderView(key, {.loaded = true, .loading = false, .hasMore = hasMore, .fromCache = false, .failed = false,
                            .total = [total, previous] { return total ? total : previous; }});
        clearBusy();
    } catch (...) {
        clearBusy();
        throw;
    }
}

// Extends an opened folder by one page. Returns false without a request when the folder is not
// opened, is busy or has nothing older to ask for. Unlike loadMore() it has no cache fallback: a
// failed fetch is rethrown, after busy and loading were cleared.
QCoro::Task<bool> NotesNotifier::loadMoreFolder(QString key)
{
    auto it = m_folderCursors.find(key);
    if (it == m_folderCursors.end() || !it->opened || !it->hasMore || it->busy || !it->cursor)
        co_return false;
    QPointer<NotesNotifier> self(this);
    const quint64 generation = m_generation;
    it->busy = true;
    setFolderView(key, {.loading = true});
    const Timestamp bound = *it->cursor;
    const ScopeTest scope = [key](const Note &note) { return inScopeOfKey(key, note); };
    // Counts this folder's notes alone, since the page is limited to them; notes of other folders
    // at the same instant would inflate the limit.
    const int ties = tiesAt(notes(), bound, scope);
    const QList<Note> known = notes();
    const qsizetype visibleBefore = visibleInFolder(key, notes()).size();
    std::exception_ptr failure;
    try {
        const NotesPage page = co_await m_source.fetchPage(kPageSize + ties, bound, scopeOfKey(key));
        if (!self || generation != m_generation)
            co_return false;
        QStringList toRevalidate;
        const QList<Note> merged = mergeWindow(notes(), page, known, bound, scope, toRevalidate);
        FolderCursor &cursor = m_folderCursors[key];
        cursor.hasMore = !page.reachedEnd;
        cursor.cursor = page.reachedEnd ? std::nullopt : page.oldestCreatedAt;
        publish(merged);
        revalidate(toRevalidate);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self || generation != m_generation)
        co_return false;
    FolderCursor &cursor = m_folderCursors[key];
    cursor.busy = false;
    setFolderView(key, {.loading = false, .hasMore = cursor.hasMore});
    if (failure)
        std::rethrow_exception(failure);
    co_return visibleInFolder(key, notes()).size() > visibleBefore;
}

// --- Local edits ----------------------------------------------------------------------------------------

void NotesNotifier::replaceLocal(const Note &note)
{
    if (!m_state.notes)
        return;
    QList<Note> next = *m_state.notes;
    bool found = false;
    for (Note &listed : next) {
        if (listed.id() != note.id())
            continue;
        // A changed folder moves one from the old total to the new: 5 and 2 become 4 and 3. found
        // keeps a second copy of the same id from moving the totals again.
        if (!found && listed.folderId() != note.folderId()) {
            changeTotal(folderKeyOf(listed), -1);
            changeTotal(folderKeyOf(note), +1);
        }
        found = true;
        listed = note;
    }
    if (found)
        publish(std::move(next));
}

void NotesNotifier::replaceManyLocal(const QList<Note> &notes)
{
    if (!m_state.notes || notes.isEmpty())
        return;
    // The index by id lets one pass over the list do all replacements. If an id is given twice,
    // the later note wins, since insert() replaces the earlier index.
    QHash<QString, qsizetype> given;
    for (qsizetype i = 0; i < notes.size(); ++i)
        given.insert(notes.at(i).id(), i);
    QList<Note> next = *m_state.notes;
    QSet<QString> found;
    for (Note &listed : next) {
        const auto it = given.constFind(listed.id());
        if (it == given.constEnd())
            continue;
        const Note &note = notes.at(it.value());
        if (!found.contains(note.id()) && listed.folderId() != note.folderId()) {
            changeTotal(folderKeyOf(listed), -1);
            changeTotal(folderKeyOf(note), +1);
        }
        found.insert(note.id());
        listed = note;
    }
    if (!found.isEmpty())
        publish(std::move(next));
}

void NotesNotifier::removeLocal(const QString &id)
{
    if (!m_state.notes)
        return;
    auto it = std::find_if(m_state.notes->cbegin(), m_state.notes->cend(), [&](const Note &n) { return n.id() == id; });
    if (it == m_state.notes->cend())
        return;
    // Only a listed note reaches this point, so an unknown id or a second removal leaves the
    // totals alone.
    changeTotal(folderKeyOf(*it), -1);
    QList<Note> next = *m_state.notes;
    next.removeIf([&](const Note &n) { return n.id() == id; });
    publish(std::move(next));
}

// Puts the note at the top whatever its creation time. One that was already listed moves there and
// is not counted again in the folder's total.
void NotesNotifier::insertLocal(const Note &note)
{
    QList<Note> next{note};
    bool wasListed = false;
    for (const Note &listed : notes()) {
        if (listed.id() == note.id())
            wasListed = true;
        else
            next.append(listed);
    }
    if (!wasListed)
        changeTotal(folderKeyOf(note), +1);
    publish(std::move(next));
}

// Puts the note back by its creation time, before the first older one: 30 goes between 40 and 20,
// and after others of the same instant. This relies on the list being sorted newest first.
void NotesNotifier::insertRecovered(const Note &note)
{
    QList<Note> next = notes();
    next.removeIf([&](const Note &n) { return n.id() == note.id(); });
    auto at = std::find_if(next.begin(), next.end(), [&](const Note &n) { return n.createdAt() < note.createdAt(); });
    next.insert(at, note);
    publish(std::move(next));
}

QCoro::Task<Note> NotesNotifier::createNote(Note note)
{
    QPointer<NotesNotifier> self(this);
    QJsonObject row = note.toJson();
    // The row goes without an id; the note that insert() returns is the one listed and handed
    // back, so callers have to go on with its id.
    row.remove(QStringLiteral("id"));
    Note saved = co_await m_source.insert(row);
    if (self) {
        QList<Note> next{saved};
        for (const Note &listed : notes())
            if (listed.id() != saved.id())
                next.append(listed);
        changeTotal(folderKeyOf(saved), +1);
        publish(std::move(next));
    }
    co_return saved;
}

QCoro::Task<> NotesNotifier::updateNote(Note note)
{
    QPointer<NotesNotifier> self(this);
    const Note saved = co_await m_source.updateFull(note);
    if (!self || !m_state.notes)
        co_return;
    QList<Note> next = *m_state.notes;
    for (Note &listed : next)
        if (listed.id() == saved.id())
            listed = saved;
    publish(std::move(next));
}

// The source deletes first; if that throws, the note stays listed.
QCoro::Task<> NotesNotifier::deleteNote(QString id)
{
    QPointer<NotesNotifier> self(this);
    co_await m_source.deleteNote(id);
    if (self)
        removeLocal(id);
}

QCoro::Task<> NotesNotifier::deleteNotes(QStringList ids)
{
    if (ids.isEmpty())
        co_return;
    QPointer<NotesNotifier> self(this);
    co_await m_source.deleteMany(ids);
    if (!self || !m_state.notes)
        co_return;
    const QSet<QString> gone(ids.cbegin(), ids.cend());
    QList<Note> next;
    for (const Note &listed : std::as_const(*m_state.notes)) {
        if (gone.contains(listed.id()))
            changeTotal(folderKeyOf(listed), -1);
        else
            next.append(listed);
    }
    publish(std::move(next));
}

// Sends just the title column, so the note's other fields are not overwritten with older local
// values. No note in return is taken to mean that it no longer exists, and it leaves the list;
// otherwise the saved copy goes to the list and to m_currentNoteSync, if one is set.
QCoro::Task<> NotesNotifier::renameNote(QString id, QString title)
{
    QPointer<NotesNotifier> self(this);
    QJsonObject columns;
    columns.insert(QStringLiteral("title"), title);
    const std::optional<Note> saved = co_await m_source.updateColumns(id, columns);
    if (!self)
        co_return;
    if (!saved) {
        removeLocal(id);
        co_return;
    }
    replaceLocal(*saved);
    if (m_currentNoteSync)
        m_currentNoteSync(*saved);
}

QCoro::Task<> NotesNotifier::saveMinutes(QString id, std::optional<QString> text)
{
    QPointer<NotesNotifier> self(this);
    QJsonObject columns;
    // Text and edit time change together: a missing text writes JSON null to both columns, while
    // an empty text is still stored as text with a time.
    columns.insert(QStringLiteral("minutes_text"), text ? QJsonValue(*text) : QJsonValue());
    columns.insert(QStringLiteral("minutes_edited_at"), text ? QJsonValue(Timestamp::now().toIsoString()) : QJsonValue());
    const std::optional<Note> saved = co_await m_source.updateColumns(id, columns);
    if (!self)
        co_return;
    if (!saved) {
        removeLocal(id);
        co_return;
    }
    replaceLocal(*saved);
    if (m_currentNoteSync)
        m_currentNoteSync(*saved);
}

// Shows the new mode at once and saves it afterwards. If saving fails, the note is read again to
// undo the local change, and the failure is rethrown. An unlisted note or an unchanged mode sends
// nothing.
QCoro::Task<> NotesNotifier::setTranscriptionMode(QString id, QString mode)
{
    const QList<Note> listed = notes();
    auto it = std::find_if(listed.cbegin(), listed.cend(), [&](const Note &n) { return n.id() == id; });
    if (it == listed.cend() || it->transcriptionMode() == mode)
        co_return;
    replaceLocal(it->copyWith({.transcriptionMode = [mode] { return std::optional<QString>(mode); }}));
    QPointer<NotesNotifier> self(this);
    std::exception_ptr failure;
    try {
        QJsonObject columns;
        columns.insert(QStringLiteral("transcription_mode"), mode);
        co_await m_source.updateColumns(id, columns);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!failure)
        co_return;
    if (self) {
        try {
            co_await refreshOne(id);
        } catch (...) {
            // Only logged, so that the caller gets the failure of the save and not this one.
            logLine(kTag, QStringLiteral("Re-reading a note failed: ") + safeErrorText(std::current_exception()));
        }
    }
    std::rethrow_exception(failure);
}

QCoro::Task<> NotesNotifier::refreshOne(QString id)
{
    QPointer<NotesNotifier> self(this);
    const std::optional<Note> note = co_await m_source.fetchOne(id);
    if (self && note)
        replaceLocal(*note);
}

// Counts the holders of a note and returns the new number. While a note is held, a merge that
// misses it keeps it until it has been checked. Each call needs a matching release().
int NotesNotifier::retain(const QString &id) { return ++m_holders[id]; }

void NotesNotifier::release(const QString &id)
{
    auto it = m_holders.find(id);
    if (it == m_holders.end())
        return;
    // The entry goes with its last holder, because mergeWindow tests for its presence and not for
    // its count.
    if (--*it <= 0)
        m_holders.erase(it);
}

// --- For views ------------------------------------------------------------------------------------------

void NotesNotifier::refresh()
{
    runDetached([](NotesNotifier *self) -> QCoro::Task<> { co_await self->refreshNotes(false); }(this));
}

void NotesNotifier::requestMore()
{
    // loadMore() rethrows failures, and with no caller waiting they end here in the log.
    runDetached([](QPointer<NotesNotifier> self) -> QCoro::Task<> {
        try {
            co_await self->loadMore();
        } catch (...) {
            logLine(kTag, QStringLiteral("Loading older notes failed: ") + safeErrorText(std::current_exception()));
        }
    }(QPointer<NotesNotifier>(this)));
}

void NotesNotifier::openFolder(const QString &key)
{
    runDetached([](QPointer<NotesNotifier> self, QString key) -> QCoro::Task<> {
        try {
            co_await self->loadFolder(key);
        } catch (...) {
            logLine(kTag, QStringLiteral("Loading a folder failed: ") + safeErrorText(std::current_exception()));
        }
    }(QPointer<NotesNotifier>(this), key));
}

void NotesNotifier::requestMoreInFolder(const QString &key)
{
    // When a failed fetch arrives here, loadMoreFolder() has already cleared the loading state, so
    // logging is all that is left to do.
    runDetached([](QPointer<NotesNotifier> self, QString key) -> QCoro::Task<> {
        try {
            co_await self->loadMoreFolder(key);
        } catch (...) {
            logLine(kTag, QStringLiteral("Loading older notes of a folder failed: ") + safeErrorText(std::current_exception()));
        }
    }(QPointer<NotesNotifier>(this), key));
}

} // namespace corvella
