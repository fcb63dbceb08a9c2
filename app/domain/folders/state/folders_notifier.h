#pragma once

#include "core/session/session_providers.h"
#include "core/state/async_value.h"
#include "core/state/serial_steps.h"
#include "core/state/signed_in_user_tracker.h"
#include "domain/folders/data/folders_repository.h"
#include "domain/folders/models/folder.h"
#include "domain/folders/state/folder_notes_link.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <qcoro/qcorotask.h>

#include <exception>
#include <functional>
#include <memory>
#include <optional>

namespace corvella {

class AnalyticsClient;

// The result of dragging a folder to a new place: the new order, and the folders whose sort order changed.
struct FolderReorder
{
    QList<Folder> folders;
    QList<Folder> changed;
};

// The number of notes per folder. Recounts are not queued: a generation decides which result is kept, and
// local changes (a move, a deleted folder) make a running recount obsolete.
class FolderCountsNotifier : public QObject
{
    Q_OBJECT
public:
    FolderCountsNotifier(FoldersRepository &repository, CurrentUserNotifier &currentUser, QObject *parent = nullptr);

    const AsyncValue<FolderCounts> &state() const { return m_state; }
    LoadStatus status() const { return m_state.status; }
    const std::optional<FolderCounts> &counts() const { return m_state.value; }
    quint64 generation() const { return m_generation; }

    // Counts again from the backend, else keeps what it holds, else counts the cache. Never raises.
    QCoro::Task<> refresh();
    // Notes left the known previous folders for the target; complete is false when some moved note's
    // previous folder was unknown, which asks for a recount.
    void notesMoved(bool complete, const QList<std::optional<QString>> &previous, const std::optional<QString> &target);
    void folderDeleted(const QString &folderId);
    // A note came into the list (delta 1) or left it (delta -1) in this app: the counts change at once, and
    // a recount from the backend follows to catch what the app does not know of.
    void noteCounted(const std::optional<QString> &folderId, int delta);
    // The listed notes changed in a way nobody counted (a fetched page brought or dropped notes): a recount
    // from the backend follows on the next turn, also while the first count is still on its way.
    void recountLater();
    // Settles once the running build (if any) has published.
    QCoro::Task<> built();

signals:
    void stateChanged();

private:
    QCoro::Task<> build();
    QCoro::Task<FolderCounts> countsFromCache();
    void publish(FolderCounts counts);
    void scheduleRefresh();

    FoldersRepository &m_repository;
    SignedInUserTracker m_user;
    AsyncValue<FolderCounts> m_state;
    quint64 m_generation = 0;
    bool m_building = false;
};

// Holds the last completed move of notes; none before the first.
class LastFolderMoveNotifier : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    const std::optional<FolderMove> &value() const { return m_value; }
    void set(FolderMove move);

signals:
    void valueChanged();

private:
    std::optional<FolderMove> m_value;
};

// The user's folders, and every folder change the folder sheets ask for. The list shows the cached folders at
// once and refreshes from the backend; reorders show at once and roll back when the backend refuses them.
class FoldersNotifier : public QObject
{
    Q_OBJECT
public:
    // analytics may be null (no events are sent).
    FoldersNotifier(FoldersRepository &repository, CurrentUserNotifier &currentUser, FolderCountsNotifier &counts,
                    LastFolderMoveNotifier &lastMove, AnalyticsClient *analytics, QObject *parent = nullptr);

    const AsyncValue<QList<Folder>> &state() const { return m_state; }
    LoadStatus status() const { return m_state.status; }
    const std::optional<QList<Folder>> &folders() const { return m_state.value; }
    std::optional<Folder> folderById(const std::optional<QString> &id) const;

    // Without a link, moves and deleted folders reach no loaded note, and a move the backend could not take
    // fails.
    void setNotesLink(std::shared_ptr<FolderNotesLink> link) { m_link = std::move(link); }

    // Never raises; a failure keeps the previous list.
    QCoro::Task<> refresh();
    QCoro::Task<Folder> createFolder(QString name, std::optional<QString> color, std::optional<QString> icon);
    QCoro::Task<> renameFolder(QString id, QString name, std::optional<QString> color, std::optional<QString> icon);
    QCoro::Task<> deleteFolder(QString id);
    // Positions in the current list, as a drag-to-reorder list reports them (newIndex counted before removal).
    QCoro::Task<> reorderFolders(int oldIndex, int newIndex);
    // Target none: unfiled.
    QCoro::Task<> moveNotes(QStringList noteIds, std::optional<QString> target);
    // Settles once the running build (if any) has published.
    QCoro::Task<> built();

    static std::optional<FolderReorder> computeFolderReorder(const QList<Folder> &folders, int oldIndex, int newIndex);

signals:
    void stateChanged();

private:
    QCoro::Task<> build();
    QCoro::Task<QList<Folder>> fetchFolders();
    QCoro::Task<> reorderStep(int oldIndex, int newIndex);
    QCoro::Task<> moveStep(QStringList noteIds, std::optional<QString> target);
    void publish(AsyncValue<QList<Folder>> state);
    void publishList(QList<Folder> folders) { publish(AsyncValue<QList<Folder>>::data(std::move(folders))); }
    void track(const QString &name, const QVariantMap &parameters);

    FoldersRepository &m_repository;
    CurrentUserNotifier &m_currentUser;
    FolderCountsNotifier &m_counts;
    LastFolderMoveNotifier &m_lastMove;
    AnalyticsClient *m_analytics;
    std::shared_ptr<FolderNotesLink> m_link;
    SerialSteps m_reorderQueue;
    SerialSteps m_moveQueue;
    SignedInUserTracker m_user;
    AsyncValue<QList<Folder>> m_state;
    quint64 m_buildGeneration = 0;
    bool m_building = false;
};

// Looks a folder up by id in the current folder list, following its changes.
class FolderByIdNotifier : public QObject
{
    Q_OBJECT
public:
    FolderByIdNotifier(FoldersNotifier &folders, QString id, QObject *parent = nullptr);
    const std::optional<Folder> &folder() const { return m_folder; }

signals:
    void folderChanged();

private:
    void update();

    FoldersNotifier &m_folders;
    QString m_id;
    std::optional<Folder> m_folder;
};

extern const Provider<FolderCountsNotifier> folderCountsProvider;
extern const Provider<LastFolderMoveNotifier> lastFolderMoveProvider;
extern const Provider<FoldersNotifier> foldersProvider;
// Keyed by a folder id; an empty id finds nothing.
extern const ProviderFamily<FolderByIdNotifier, QString> folderByIdProvider;

} // namespace corvella
