#pragma once

#include "core/state/async_value.h"
#include "domain/notes/data/notes_list_source.h"
#include "domain/notes/data/notes_repository.h"
#include "core/models/folder_key.h"
#include "domain/notes/models/note.h"
#include "core/models/timestamp.h"
#include "domain/notes/state/folder_windows.h"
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
    // The list, empty when it has no value.
    QList<Note> notes() const { return m_state.value.value_or(QList<Note>{}); }
    bool isLoading() const { return m_state.isLoading(); }
    int count() const { return m_state.value ? int(m_state.value->size()) : 0; }
    bool hasMore() const { return m_hasMore; }
    std::optional<Timestamp> cursor() const { return m_cursor; }
    bool cacheExhausted() const { return m_cacheExhausted; }
    bool loadingMore() const { return m_loadingMore; }
    std::optional<FolderCursor> folderCursor(const QString &key) const { return m_folders.cursor(key); }
    FolderViewState folderView(const QString &key) const { return m_folders.view(key); }
    int holdCount(const QString &id) const { return m_holders.value(id); }
    int monthlyNoteCount() const { return countNotesInMonth(notes(), QDateTime::currentDateTime()); }

    QCoro::Task<bool> refreshNotes(bool deep = false);
    QCoro::Task<bool> loadMore();
    QCoro::Task<> loadFolder(QString key);
    QCoro::Task<bool> loadMoreFolder(QString key);

    QList<Note> visibleAll(const QList<Note> &list) const;
    // Whether the all-notes view shows this note.
    bool isVisibleAll(const Note &note) const;
    QList<Note> visibleInFolder(const QString &key, const QList<Note> &list) const
    {
        return m_folders.visibleIn(key, list);
    }

    QCoro::Task<> refreshOne(QString id);
    void replaceLocal(const Note &note);
    // replaceLocal for each of the notes (distinct ids), published as one change of the list.
    void replaceManyLocal(const QList<Note> &notes);
    void removeLocal(const QString &id);
    void insertLocal(const Note &note);
    void insertRecovered(const Note &note);
    QCoro::Task<Note> createNote(Note note);
    QCoro::Task<> updateNote(Note note);
    QCoro::Task<> deleteNote(QString id);
    QCoro::Task<> deleteNotes(QStringList ids);
    QCoro::Task<> renameNote(QString id, QString title);
    QCoro::Task<> saveMinutes(QString id, std::optional<QString> text);
    QCoro::Task<> setTranscriptionMode(QString id, QString mode);

    int retain(const QString &id);
    void release(const QString &id);

    // Called with a note that a rename or a minutes save returned, so that the note shown in detail keeps
    // in step; the provider wires it to currentNoteProvider.
    void setCurrentNoteSync(std::function<void(const Note &)> sync) { m_currentNoteSync = std::move(sync); }

    // Views: start work without waiting; failures are logged.
    Q_INVOKABLE void refresh();
    Q_INVOKABLE void requestMore();
    Q_INVOKABLE void openFolder(const QString &key);
    Q_INVOKABLE void requestMoreInFolder(const QString &key);

signals:
    void stateChanged();
    void pagingChanged();
    void folderViewChanged(const QString &key);
    void initialLoadFinished();

private:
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
    // bound), merges it into the list, lets moveCursor advance the window before the list is published, and
    // publishes. `known` is the list as it was when the operation began. None when the notifier went away or
    // started over meanwhile; a failed fetch reaches the caller.
    QCoro::Task<std::optional<FetchedPage>> fetchAndMerge(WindowPage window, QList<Note> known,
                                                          std::function<void(const NotesPage &)> moveCursor);
    // Whether the notifier an operation began on still exists and has not started over since.
    static bool isCurrent(const QPointer<NotesNotifier> &self, quint64 generation)
    {
        return self && self->m_generation == generation;
    }
    void revalidate(QStringList ids);
    // Writes the columns; the list and the note shown in detail take the note saved, and a note the source
    // no longer has leaves the list.
    QCoro::Task<> saveColumns(QString id, QJsonObject columns);
    void publish(QList<Note> list);
    void setPaging(bool hasMore, std::optional<Timestamp> cursor);
    void setFolderView(const QString &key, const FolderViewState::Changes &changes);
    void changeTotal(const QString &key, int delta);
    QSet<QString> listedIds() const;
    bool serveOlderFromCache(std::optional<Timestamp> bound, const QList<Note> &cached);
    QCoro::Task<> fillFolderFromCache(QString key);
    void runDetached(QCoro::Task<> task);

    NotesListSource &m_source;
    NotesListState m_state;
    bool m_hasMore = true;
    std::optional<Timestamp> m_cursor;
    bool m_cacheExhausted = false;
    bool m_loadingMore = false;
    bool m_initialLoadRunning = false;
    quint64 m_generation = 0;
    FolderWindows m_folders;
    QHash<QString, int> m_holders;
    std::function<void(const Note &)> m_currentNoteSync;
};

} // namespace corvella
