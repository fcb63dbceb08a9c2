/*
 * Keeps a cursor and a view state for each folder key and works out which notes of the shared list
 * a folder's window shows. The cursor doubles as the window's lower bound: a folder note in the
 * list that is older stays hidden until paging reaches it. Methods that change a view report
 * whether anything changed, so the caller knows when to signal.
 */
#include "domain/notes/state/folder_windows.h"

#include <algorithm>

namespace corvella {

// Fields left unset in the changes keep their value. The total is a callable because it has three
// cases: unset keeps it, returning a number sets it, and returning none makes it unknown.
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
    if (changes.total)
        next.total = changes.total();
    return next;
}

QString folderKeyOf(const Note &note) { return note.folderId().value_or(kUnfiledFolderKey); }

NotesScope notesScopeOfFolderKey(const QString &key)
{
    NotesScope scope;
    if (key == kUnfiledFolderKey)
        scope.unfiled = true;
    else
        scope.folderId = key;
    return scope;
}

bool isInFolderWindow(const QString &key, const Note &note)
{
    // An unfiled note has an empty optional, which equals no folder key, so it appears in the
    // unfiled window alone.
    return key == kUnfiledFolderKey ? !note.folderId().has_value() : note.folderId() == key;
}

std::optional<FolderCursor> FolderWindows::cursor(const QString &key) const
{
    auto it = m_cursors.constFind(key);
    if (it == m_cursors.cend())
        return std::nullopt;
    return *it;
}

bool FolderWindows::changeView(const QString &key, const FolderViewState::Changes &changes)
{
    const FolderViewState next = m_views.value(key).copyWith(changes);
    // A window without an entry counts as changed even when the result equals the default state,
    // so that its entry is stored.
    if (next == m_views.value(key) && m_views.contains(key))
        return false;
    m_views.insert(key, next);
    return true;
}

bool FolderWindows::moveTotal(const QString &key, int delta)
{
    auto it = m_views.find(key);
    // An unknown total stays unknown, since a delta has nothing to start from.
    if (it == m_views.end() || !it->total)
        return false;
    // Held at zero: a total of 1 moved by -3 gives 0.
    const qint64 next = std::max<qint64>(0, *it->total + delta);
    return changeView(key, {.total = [next] { return std::optional<qint64>(next); }});
}

std::optional<Timestamp> FolderWindows::shownDownTo(const QString &key) const
{
    const auto cursor = m_cursors.constFind(key);
    // No bound applies before the window is opened or once its end is reached; then all listed
    // notes of the folder count as visible.
    const bool bounded = cursor != m_cursors.cend() && cursor->opened && cursor->hasMore && cursor->cursor;
    return bounded ? cursor->cursor : std::nullopt;
}

QList<Note> FolderWindows::visibleIn(const QString &key, const QList<Note> &list) const
{
    const std::optional<Timestamp> bound = shownDownTo(key);
    QList<Note> visible;
    // The bound is inclusive. With a cursor at 40, a note created at 40 shows and one at 39 does
    // not.
    for (const Note &note : list)
        if (isInFolderWindow(key, note) && (!bound || note.createdAt() >= *bound))
            visible.append(note);
    return visible;
}

qsizetype FolderWindows::countVisibleIn(const QString &key, const QList<Note> &list) const
{
    const std::optional<Timestamp> bound = shownDownTo(key);
    return std::count_if(list.cbegin(), list.cend(), [&](const Note &note) {
        return isInFolderWindow(key, note) && (!bound || note.createdAt() >= *bound);
    });
}

std::optional<Timestamp> FolderWindows::newestVisibleIn(const QString &key, const QList<Note> &list, bool inOrder) const
{
    const std::optional<Timestamp> bound = shownDownTo(key);
    std::optional<Timestamp> newest;
    for (const Note &note : list) {
        if (!isInFolderWindow(key, note))
            continue;
        // An unordered list is searched to its end for the latest visible time.
        if ((!bound || note.createdAt() >= *bound) && (!newest || note.createdAt() > *newest))
            newest = note.createdAt();
        // The folder's first note is its newest: when the window does not show it, it shows none older.
        if (inOrder)
            break;
    }
    return newest;
}

QStringList FolderWindows::clear()
{
    // The keys are taken before the maps are emptied, so the caller can still signal each window
    // that had a view.
    const QStringList shown = m_views.keys();
    m_cursors.clear();
    m_views.clear();
    return shown;
}

} // namespace corvella
