#pragma once

#include "core/state/async_value.h"
#include "domain/notes/data/notes_list_source.h"
#include "domain/notes/data/notes_repository.h"
#include "core/models/folder_key.h"
#include "domain/notes/models/note.h"
#include "core/models/timestamp.h"
#include "domain/notes/state/folder_window_loader.h"
#include "domain/notes/state/listed_notes.h"
#include "domain/notes/state/notes_list_edits.h"
#include "domain/notes/state/notes_merge.h"
#include "providers/provider_scope.h"

#include <QDateTime>
#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QStringList>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

namespace corvella {

// The list of notes as views see it: loading, data or error, where loading and error may still carry the
// previous list.
using NotesListState = AsyncValue<QList<Note>>;

// How many notes were created in the year and month of `now`, in local time.
int countNotesInMonth(const QList<Note> &notes, const QDateTime &now);

// The one in-memory list of loaded notes: the all-notes window, every folder window and notes inserted
// locally. Cached notes show at once, then the backend refreshes them; older pages come 50 at a time. Every
// read and write goes through the notes source; the list itself is only a view of what was loaded.
//
// The notifier owns the list, its publication and the all-notes window. The changes made in the app are
// edits() and the folder windows folderWindows(): both work on this list and live as long as the notifier.
class NotesNotifier : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool loading READ isLoading NOTIFY stateChanged)
    Q_PROPERTY(int count READ count NOTIFY stateChanged)
    Q_PROPERTY(bool hasMore READ hasMore NOTIFY pagingChanged)
    Q_PROPERTY(bool loadingMore READ loadingMore NOTIFY pagingChanged)
    Q_PROPERTY(bool cacheExhausted READ cacheExhausted NOTIFY pagingChanged)
public:
    static constexpr int kPageSize = 50;
    static constexpr int kDeepRefreshPages = 10;
    static constexpr int kMaxRevalidations = 20;

    // The source is not owned and must outlive the notifier.
    explicit NotesNotifier(NotesListSource &source, QObject *parent = nullptr);

    // Starts over for the given user (none: signed out): the initial load. Completes when it has finished.
    QCoro::Task<> start(std::optional<QString> userId);

    const NotesListState &state() const { return m_state; }
    // The list, empty when it has no value. A reference to the list itself: a copy would share it, and the list
    // is changed in place, so a copy kept (or changed, as a non-const first() changes it) costs a copy of every
    // note's reference at the next change. Not to be held across a change of the list.
    const QList<Note> &notes() const { return m_listed.notes(); }
    bool isLoading() const { return m_state.isLoading(); }
    int count() const { return m_state.value ? int(m_state.value->size()) : 0; }
    bool hasMore() const { return m_hasMore; }
    std::optional<Timestamp> cursor() const { return m_cursor; }
    bool cacheExhausted() const { return m_cacheExhausted; }
    bool loadingMore() const { return m_loadingMore; }
    int holdCount(const QString &id) const { return m_holders.value(id); }
    // The listed note with the id, found by its place in the order rather than by reading every note.
    std::optional<Note> listedNote(const QString &id) const { return m_listed.note(id); }
    // How many listed notes were created this month, in local time.
    int monthlyNoteCount() const;

    QCoro::Task<bool> refreshNotes(bool deep = false);
    QCoro::Task<bool> loadMore();

    QList<Note> visibleAll(const QList<Note> &list) const;
    // Whether the all-notes view shows this note.
    bool isVisibleAll(const Note &note) const;

    // A held note is kept in the list until the backend confirms it gone.
    int retain(const QString &id);
    void release(const QString &id);

    // The changes made in the app: writes through the source and local inserts and replacements.
    NotesListEdits &edits() { return m_edits; }
    // The folder windows: their loading, paging and view state.
    FolderWindowLoader &folderWindows() { return m_folderWindows; }
    const FolderWindowLoader &folderWindows() const { return m_folderWindows; }

    // Views: start work without waiting; failures are logged.
    Q_INVOKABLE void refresh();
    Q_INVOKABLE void requestMore();

    // --- For the operations on the list (the edits and the folder windows) ---

    // One page of a window: the all-notes window (no key) or a folder's, created at or before `bound` (none:
    // from the newest on).
    struct WindowPage
    {
        std::optional<QString> folderKey;
        std::optional<Timestamp> bound;
    };
    struct FetchedPage
    {
        NotesPage page;
        QStringList toRevalidate;
    };
    // The one way a page reaches the list: fetches it (asking for as many more as notes already listed at the
    // bound), merges it into the list in place, lets moveCursor advance the window before the list is
    // published, and publishes. `since` is the listing's mark() taken when the operation began: notes listed
    // after it are not taken for notes gone from the backend. None when the notifier went away or started over
    // meanwhile; a failed fetch reaches the caller.
    QCoro::Task<std::optional<FetchedPage>> fetchAndMerge(WindowPage window, quint64 since,
                                                          std::function<void(const NotesPage &)> moveCursor);
    // Reads again, without waiting, the notes a merge could not decide on (at most kMaxRevalidations).
    void revalidate(QStringList ids);
    // Shows `list` as the list, with a value.
    void publish(QList<Note> list);
    // The list itself, to change in place; announce() then shows it as it is, with a value.
    ListedNotes &listing() { return m_listed; }
    const ListedNotes &listing() const { return m_listed; }
    void announce();
    // Counts the starts over: an operation that began under another generation no longer applies.
    quint64 generation() const { return m_generation; }
    // Whether the first load after a start is still running (initialLoadFinished ends it).
    bool initialLoadRunning() const { return m_initialLoadRunning; }
    // Started for nobody: the list stays empty and the backend is asked for nothing, whoever asks for a
    // refresh (the outbox's drain, a view that is still up while the session ends).
    bool signedOut() const { return m_signedOut; }

signals:
    void stateChanged();
    void pagingChanged();
    void initialLoadFinished();
    // A note was added to the list by the app (a recording, an import, a typed note) or taken out of it,
    // with the folder it lies in (none: unfiled); not sent for pages fetched from the backend.
    void noteListed(const std::optional<QString> &folderId);
    void noteUnlisted(const std::optional<QString> &folderId);
    // A fetched page brought notes newer than every note listed before it (made elsewhere, or by the backend
    // itself), or dropped notes gone from the backend: changes nobody announced as listed or unlisted, so
    // anything counted before them may be short or over.
    void listingChangedOnBackend();

private:
    // Whether the notifier an operation began on still exists and has not started over since.
    static bool isCurrent(const QPointer<NotesNotifier> &self, quint64 generation)
    {
        return self && self->m_generation == generation;
    }
    void setPaging(bool hasMore, std::optional<Timestamp> cursor);
    // How many notes the all-notes view shows, and the newest and oldest creation times among them.
    qsizetype visibleAllCount() const;
    std::optional<Timestamp> newestVisibleAll() const;
    std::optional<Timestamp> oldestListed() const;
    std::optional<Timestamp> newestListed() const;
    bool serveOlderFromCache(std::optional<Timestamp> bound, const QList<Note> &cached);
    void runDetached(QCoro::Task<> task);

    NotesListSource &m_source;
    NotesListState m_state;
    // Over m_state's list: made right after it.
    ListedNotes m_listed{m_state.value};
    bool m_hasMore = true;
    std::optional<Timestamp> m_cursor;
    bool m_cacheExhausted = false;
    bool m_loadingMore = false;
    bool m_initialLoadRunning = false;
    bool m_signedOut = false;
    quint64 m_generation = 0;
    QHash<QString, int> m_holders;
    // Made last, from the members above; the edits move the folder windows' totals.
    FolderWindowLoader m_folderWindows;
    NotesListEdits m_edits;
};

} // namespace corvella
