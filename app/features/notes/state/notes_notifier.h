#pragma once

#include "features/notes/data/notes_repository.h"
#include "features/notes/models/folder_key.h"
#include "features/notes/models/note.h"
#include "features/notes/models/timestamp.h"
#include "providers/provider_scope.h"

#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>

#include <qcoro/qcorotask.h>

#include <exception>
#include <functional>
#include <memory>
#include <optional>

namespace corvella {

// The repository operations the notes list uses. NotesRepository answers them in the app; tests put a small
// in-memory one in its place.
class NotesListSource
{
public:
    virtual ~NotesListSource() = default;
    virtual QCoro::Task<NotesPage> fetchPage(int limit, std::optional<Timestamp> before, NotesScope scope) = 0;
    virtual QCoro::Task<std::optional<Note>> fetchOne(QString id) = 0;
    virtual QCoro::Task<QList<Note>> hydrate() = 0;
    // The newest `limit` cached notes, newest first. Reads them all and keeps the first unless a source
    // can read just those.
    virtual QCoro::Task<QList<Note>> hydrateNewest(int limit);
    virtual QCoro::Task<qint64> countNotes(NotesScope scope) = 0;
    virtual QCoro::Task<Note> insert(QJsonObject row) = 0;
    virtual QCoro::Task<Note> updateFull(Note note) = 0;
    virtual QCoro::Task<std::optional<Note>> updateColumns(QString id, QJsonObject columns) = 0;
    virtual QCoro::Task<> deleteNote(QString id) = 0;
    virtual QCoro::Task<> deleteMany(QStringList ids) = 0;
};

class RepositoryNotesSource : public NotesListSource
{
public:
    explicit RepositoryNotesSource(NotesRepository &repository)
        : m_repo(repository)
    { }
    QCoro::Task<NotesPage> fetchPage(int limit, std::optional<Timestamp> before, NotesScope scope) override;
    QCoro::Task<std::optional<Note>> fetchOne(QString id) override;
    QCoro::Task<QList<Note>> hydrate() override;
    QCoro::Task<QList<Note>> hydrateNewest(int limit) override;
    QCoro::Task<qint64> countNotes(NotesScope scope) override;
    QCoro::Task<Note> insert(QJsonObject row) override;
    QCoro::Task<Note> updateFull(Note note) override;
    QCoro::Task<std::optional<Note>> updateColumns(QString id, QJsonObject columns) override;
    QCoro::Task<> deleteNote(QString id) override;
    QCoro::Task<> deleteMany(QStringList ids) override;

private:
    NotesRepository &m_repo;
};

// The list of notes as views see it: loading, data or error, where loading and error may still carry the
// previous list.
struct NotesListState
{
    enum class Status { loading, data, error };
    Status status = Status::loading;
    std::optional<QList<Note>> notes;
    std::exception_ptr error;

    bool hasValue() const { return notes.has_value(); }
};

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

// Newest first: creation time descending, then id descending.
bool notesNewerFirst(const Note &a, const Note &b);
// The folder key of a note: its folder id, or "__unfiled__".
QString folderKeyOf(const Note &note);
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

    struct FolderCursor
    {
        std::optional<Timestamp> cursor;
        bool hasMore = true;
        bool opened = false;
        bool busy = false;
    };

    // The source is not owned and must outlive the notifier.
    explicit NotesNotifier(NotesListSource &source, QObject *parent = nullptr);
    // Owns its source.
    explicit NotesNotifier(std::unique_ptr<NotesListSource> source, QObject *parent = nullptr);

    // Starts over for the given user (none: signed out): the initial load. Completes when it has finished.
    QCoro::Task<> start(std::optional<QString> userId);

    const NotesListState &state() const { return m_state; }
    // The list, empty when it has no value.
    QList<Note> notes() const { return m_state.notes.value_or(QList<Note>{}); }
    bool isLoading() const { return m_state.status == NotesListState::Status::loading; }
    int count() const { return m_state.notes ? int(m_state.notes->size()) : 0; }
    bool hasMore() const { return m_hasMore; }
    std::optional<Timestamp> cursor() const { return m_cursor; }
    bool cacheExhausted() const { return m_cacheExhausted; }
    bool loadingMore() const { return m_loadingMore; }
    std::optional<FolderCursor> folderCursor(const QString &key) const;
    FolderViewState folderView(const QString &key) const { return m_folderViews.value(key); }
    int holdCount(const QString &id) const { return m_holders.value(id); }
    int monthlyNoteCount() const { return countNotesInMonth(notes(), QDateTime::currentDateTime()); }

    QCoro::Task<bool> refreshNotes(bool deep = false);
    QCoro::Task<bool> loadMore();
    QCoro::Task<> loadFolder(QString key);
    QCoro::Task<bool> loadMoreFolder(QString key);

    QList<Note> visibleAll(const QList<Note> &list) const;
    // Whether the all-notes view shows this note.
    bool isVisibleAll(const Note &note) const;
    QList<Note> visibleInFolder(const QString &key, const QList<Note> &list) const;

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
    using ScopeTest = std::function<bool(const Note &)>;
    QList<Note> mergeWindow(const QList<Note> &current, const NotesPage &page, const QList<Note> &known,
                            std::optional<Timestamp> upperBound, const ScopeTest &scope, QStringList &revalidate) const;
    void revalidate(QStringList ids);
    void publish(QList<Note> list);
    void setPaging(bool hasMore, std::optional<Timestamp> cursor);
    void setFolderView(const QString &key, const FolderViewState::Changes &changes);
    void changeTotal(const QString &key, int delta);
    QSet<QString> listedIds() const;
    bool serveOlderFromCache(std::optional<Timestamp> bound, const QList<Note> &cached);
    QCoro::Task<> fillFolderFromCache(QString key);
    void runDetached(QCoro::Task<> task);

    std::unique_ptr<NotesListSource> m_ownedSource;
    NotesListSource &m_source;
    NotesListState m_state;
    bool m_hasMore = true;
    std::optional<Timestamp> m_cursor;
    bool m_cacheExhausted = false;
    bool m_loadingMore = false;
    bool m_initialLoadRunning = false;
    quint64 m_generation = 0;
    QHash<QString, FolderCursor> m_folderCursors;
    QHash<QString, FolderViewState> m_folderViews;
    QHash<QString, int> m_holders;
    std::function<void(const Note &)> m_currentNoteSync;
};

} // namespace corvella
