#pragma once

#include "domain/notes/data/notes_repository.h"
#include "core/models/folder_key.h"
#include "domain/notes/models/note.h"
#include "core/models/timestamp.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace corvella {

// Paging state of one folder window, as the folder view shows it.
struct FolderViewState
{
    Q_GADGET
    Q_PROPERTY(bool loaded MEMBER loaded)
    Q_PROPERTY(bool loading MEMBER loading)
    Q_PROPERTY(bool hasMore MEMBER hasMore)
    Q_PROPERTY(bool fromCache MEMBER fromCache)
    Q_PROPERTY(bool failed MEMBER failed)
    Q_PROPERTY(int total READ totalOrMinusOne)
public:
    bool loaded = false;
    bool loading = false;
    bool hasMore = false;
    std::optional<qint64> total;
    bool fromCache = false;
    bool failed = false;

    struct Changes
    {
        std::optional<bool> loaded = {};
        std::optional<bool> loading = {};
        std::optional<bool> hasMore = {};
        std::optional<bool> fromCache = {};
        std::optional<bool> failed = {};
        std::function<std::optional<qint64>()> total = {};
    };
    FolderViewState copyWith(const Changes &changes) const;
    int totalOrMinusOne() const { return total ? int(*total) : -1; }
    friend bool operator==(const FolderViewState &, const FolderViewState &) = default;
};

// Where a folder window has paged to.
struct FolderCursor
{
    // The creation time of the oldest note paged in; none before the first page or at the end.
    std::optional<Timestamp> cursor;
    bool hasMore = true;
    // Its first page was loaded (or failed).
    bool opened = false;
    // A load of it is running.
    bool busy = false;
};

// The folder key of a note: its folder id, or "__unfiled__".
QString folderKeyOf(const Note &note);
// The notes a folder key names, as the backend is asked for them.
NotesScope notesScopeOfFolderKey(const QString &key);
// Whether a note belongs to the folder window of the key.
bool isInFolderWindow(const QString &key, const Note &note);

// The folder windows of the notes list: for each folder key, how far it has paged and what its view shows.
// The notes themselves stay in the one list; a window is the part of it in its folder down to its cursor.
class FolderWindows
{
public:
    std::optional<FolderCursor> cursor(const QString &key) const;
    // The window's cursor, made on first use.
    FolderCursor &cursorOf(const QString &key) { return m_cursors[key]; }
    bool hasCursor(const QString &key) const { return m_cursors.contains(key); }

    FolderViewState view(const QString &key) const { return m_views.value(key); }
    // Applies the changes to the window's view state; true when it differs from before (or is new).
    bool changeView(const QString &key, const FolderViewState::Changes &changes);
    // Moves the known total of the window by delta, never below 0; true when it changed. An unknown total
    // stays unknown.
    bool moveTotal(const QString &key, int delta);

    // The notes of the list the window shows, in list order.
    QList<Note> visibleIn(const QString &key, const QList<Note> &list) const;
    // How many of them there are, without gathering them.
    qsizetype countVisibleIn(const QString &key, const QList<Note> &list) const;
    // The creation time of the newest of them. `inOrder`: the list is newest first, so the first note of the
    // folder decides.
    std::optional<Timestamp> newestVisibleIn(const QString &key, const QList<Note> &list, bool inOrder) const;

    // Forgets every window; gives the keys of the views that were shown.
    QStringList clear();

private:
    // The oldest creation time the window shows; none: it shows every note of its folder.
    std::optional<Timestamp> shownDownTo(const QString &key) const;

    QHash<QString, FolderCursor> m_cursors;
    QHash<QString, FolderViewState> m_views;
};

} // namespace corvella
