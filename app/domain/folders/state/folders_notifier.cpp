/*
 * Keeps the signed-in user's folder list and note counts, and carries out folder changes through
 * the repository. The list and the counts are each built on construction and again when their user
 * tracker reports a change. Coroutines check a QPointer to their notifier after a wait, and the
 * loading ones also the user or a generation, because either may have changed meanwhile. A move of
 * notes goes to the repository first, then through the link to the loaded notes, then to the
 * counts, and last to the holder of the last move. The providers at the end connect these objects
 * within a scope.
 */
#include "domain/folders/state/folders_notifier.h"

#include "analytics/analytics_client.h"
#include "core/errors/error_helpers.h"
#include "core/providers/platform_providers.h"
#include "logging/log.h"

#include <QJsonObject>
#include <QSet>
#include <QTimer>

#include <QCoroSignal>

#include <algorithm>

namespace corvella {

namespace {

const QString kTag = QStringLiteral("Folders");

QJsonValue textOrNull(const std::optional<QString> &text)
{
    return text ? QJsonValue(*text) : QJsonValue(QJsonValue::Null);
}

std::optional<QString> userIdOf(const CurrentUserNotifier &currentUser)
{
    const QString id = currentUser.userId();
    return id.isEmpty() ? std::nullopt : std::optional<QString>(id);
}

// Takes name and parameters by value, because track does not wait for the task and its own
// arguments may be gone before the event is sent. A failed event is logged and goes no further.
QCoro::Task<> sendEvent(AnalyticsClient *analytics, QString name, QVariantMap parameters)
{
    try {
        co_await analytics->logEvent(name, parameters);
    } catch (const std::exception &error) {
        logLine(kTag, QStringLiteral("event %1 not sent: ").arg(name) + safeErrorText(error));
    }
}

} // namespace

// ---- FolderCountsNotifier

FolderCountsNotifier::FolderCountsNotifier(FoldersRepository &repository, CurrentUserNotifier &currentUser, QObject *parent)
    : QObject(parent)
    , m_repository(repository)
    , m_user(currentUser, [this](const std::optional<QString> &) {
        // The former user's counts go first, so that build, which may take over a value it finds
        // in the state, cannot find theirs.
        m_state = {};
        build();
    })
{
    build();
}

void FolderCountsNotifier::publish(FolderCounts counts)
{
    m_state = AsyncValue<FolderCounts>::data(std::move(counts));
    emit stateChanged();
}

// A failed read gives empty counts marked as not exact, so the callers have something to publish
// either way.
QCoro::Task<FolderCounts> FolderCountsNotifier::countsFromCache()
{
    try {
        FolderCounts counts = co_await m_repository.cachedFolderCounts();
        co_return counts;
    } catch (const std::exception &error) {
        logLine(kTag, QStringLiteral("cached counts failed: ") + safeErrorText(error));
    }
    co_return FolderCounts();
}

// Asks the backend first and the cache second. If both fail, empty counts are published, so a
// failure here does not become an error state.
QCoro::Task<> FolderCountsNotifier::build()
{
    QPointer<FolderCountsNotifier> self(this);
    const QString user = m_user.userId();
    m_building = true;
    if (user.isEmpty()) {
        // Cleared before publishing: built() wakes on stateChanged and looks at this flag, and if
        // it were still true it would wait for another signal.
        m_building = false;
        publish(FolderCounts());
        co_return;
    }
    m_state.status = LoadStatus::loading;
    // Say this build takes 1 and a recount started meanwhile takes 2. If the recount has published
    // when the build's answer arrives, the build publishes that newer value again. If not, the
    // build publishes its own count, and the recount replaces it later.
    const quint64 generation = ++m_generation;
    std::optional<FolderCounts> counted;
    try {
        const QList<std::optional<QString>> ids = co_await m_repository.fetchNoteFolderIds();
        counted = FolderCounts::fromFolderIds(ids, true);
    } catch (const std::exception &error) {
        logLine(kTag, QStringLiteral("count failed: ") + safeErrorText(error));
    }
    // After a user change, m_building belongs to the build started for the new user, so this one
    // leaves without touching it.
    if (!self || self->m_user.userId() != user)
        co_return;
    // A recount or a local change since this count began already published what is newer.
    if (self->m_generation != generation && self->m_state.value)
        counted = self->m_state.value;
    if (!counted) {
        FolderCounts cached = co_await self->countsFromCache();
        if (!self || self->m_user.userId() != user)
            co_return;
        counted = cached;
    }
    self->m_building = false;
    self->publish(*counted);
}

// A loop, because a refresh or a local change also emits stateChanged while the build is still
// running; each signal only leads to another look at the flag.
QCoro::Task<> FolderCountsNotifier::built()
{
    QPointer<FolderCountsNotifier> self(this);
    while (self && self->m_building)
        co_await qCoro(self.data(), &FolderCountsNotifier::stateChanged);
}

// The generation is taken before the request, so the latest start wins, not the latest answer. If
// two recounts hold 5 and 6, the answer of 5 is dropped whenever it comes.
QCoro::Task<> FolderCountsNotifier::refresh()
{
    if (m_user.userId().isEmpty())
        co_return;
    QPointer<FolderCountsNotifier> self(this);
    const QString user = m_user.userId();
    const quint64 generation = ++m_generation;
    std::optional<FolderCounts> counted;
    try {
        const QList<std::optional<QString>> ids = co_await m_repository.fetchNoteFolderIds();
        counted = FolderCounts::fromFolderIds(ids, true);
    } catch (const std::exception &error) {
        logLine(kTag, QStringLiteral("recount failed: ") + safeErrorText(error));
    }
    if (!self || self->m_user.userId() != user || self->m_generation != generation)
        co_return;
    if (counted) {
        self->publish(*counted);
        co_return;
    }
    // Counts already held are preferred to the cache, so a failed recount leaves them in place.
    if (self->m_state.value)
        co_return;
    FolderCounts cached = co_await self->countsFromCache();
    // Checked again because reading the cache was a further wait, in which a newer recount or a
    // local change may have come.
    if (!self || self->m_user.userId() != user || self->m_generation != generation)
        co_return;
    self->publish(cached);
}

// Runs on the next turn of the event loop, after the caller has finished its own changes. With
// this as the timer's context, the call is dropped if the notifier is destroyed first. Several
// calls in one turn start several recounts, of which the generation keeps the last.
void FolderCountsNotifier::scheduleRefresh()
{
    QTimer::singleShot(0, this, [this] { refresh(); });
}

// With 4 notes held for a folder, delta -1 publishes 3 at once, and the recount then confirms or
// replaces it. Without held counts there is nothing to adjust, and the recount alone brings the
// change in.
void FolderCountsNotifier::noteCounted(const std::optional<QString> &folderId, int delta)
{
    if (m_user.userId().isEmpty())
        return;
    if (m_state.hasValue()) {
        // A recount already on its way may have been made before the change; its answer is left out.
        ++m_generation;
        publish(m_state.value->afterNoteCounted(folderId, delta));
    }
    scheduleRefresh();
}

void FolderCountsNotifier::recountLater()
{
    if (!m_user.userId().isEmpty())
        scheduleRefresh();
}

// Only the notes in previous are shifted. If five notes moved and four previous folders are known,
// four are shifted now and a recount places the fifth. A complete move on held counts needs no
// recount.
void FolderCountsNotifier::notesMoved(bool complete, const QList<std::optional<QString>> &previous, const std::optional<QString> &target)
{
    const bool held = m_state.hasValue();
    if (held) {
        // A recount already under way may have read the folders before the move, and its answer
        // would undo the shift below.
        ++m_generation;
        publish(m_state.value->afterMove(previous, target));
    }
    if (!complete || !held)
        scheduleRefresh();
}

void FolderCountsNotifier::folderDeleted(const QString &folderId)
{
    if (!m_state.value)
        return;
    ++m_generation;
    publish(m_state.value->afterFolderDeleted(folderId));
}

// ---- LastFolderMoveNotifier

void LastFolderMoveNotifier::set(FolderMove move)
{
    // The signal goes out for each completed move, also when it equals the one before.
    m_value = std::move(move);
    emit valueChanged();
}

// ---- FoldersNotifier

FoldersNotifier::FoldersNotifier(FoldersRepository &repository, CurrentUserNotifier &currentUser,
                                 FolderCountsNotifier &counts, LastFolderMoveNotifier &lastMove, AnalyticsClient *analytics,
                                 QObject *parent)
    : QObject(parent)
    , m_repository(repository)
    , m_currentUser(currentUser)
    , m_counts(counts)
    , m_lastMove(lastMove)
    , m_analytics(analytics)
    , m_user(currentUser, [this](const std::optional<QString> &) {
        m_state = {};
        build();
    })
{
    build();
}

void FoldersNotifier::publish(AsyncValue<QList<Folder>> state)
{
    m_state = std::move(state);
    emit stateChanged();
}

// The task is not awaited, so a slow analytics call holds up no folder change.
void FoldersNotifier::track(const QString &name, const QVariantMap &parameters)
{
    if (m_analytics)
        sendEvent(m_analytics, name, parameters);
}

// None can mean that the folder is not in the list or that no list is held yet; callers cannot
// tell the two apart.
std::optional<Folder> FoldersNotifier::folderById(const std::optional<QString> &id) const
{
    if (!id || !m_state.value)
        return std::nullopt;
    for (const Folder &folder : *m_state.value) {
        if (folder.id() == *id)
            return folder;
    }
    return std::nullopt;
}

// One unreadable row makes the whole fetch throw, unlike the cached rows in build, where such a
// row is skipped.
QCoro::Task<QList<Folder>> FoldersNotifier::fetchFolders()
{
    const QList<QJsonObject> rows = co_await m_repository.fetchAll();
    QList<Folder> folders;
    for (const QJsonObject &row : rows)
        folders.append(Folder::fromJson(row));
    co_return folders;
}

QCoro::Task<> FoldersNotifier::build()
{
    QPointer<FoldersNotifier> self(this);
    // A number rather than the user id marks the current build: if the same user signs out and in
    // again during a wait, the id matches, but the older build still sees that it has been
    // replaced.
    const quint64 generation = ++m_buildGeneration;
    const auto current = [&] { return self && self->m_buildGeneration == generation; };
    m_building = true;
    if (m_user.userId().isEmpty()) {
        m_building = false;
        publishList({});
        co_return;
    }
    m_state.status = LoadStatus::loading;

    const std::optional<QJsonArray> rows = co_await m_repository.cachedRows();
    if (!current())
        co_return;
    QList<Folder> cached;
    if (rows) {
        for (const QJsonValue &row : *rows) {
            if (!row.isObject())
                continue;
            try {
                cached.append(Folder::fromJson(row.toObject()));
            } catch (const std::exception &) {
                // An unreadable cached row is left out.
            }
        }
    }
    // A stored empty array is a valid answer and shows an empty list. Rows of which none could be
    // read are not: showing them would look as if the user had no folders, so that case goes on to
    // the backend. Three rows with one unreadable show two folders.
    if (rows && (!cached.isEmpty() || rows->isEmpty())) {
        self->m_building = false;
        self->publishList(cached);
        // Started on the next turn, after the cached list has been published, so the user sees
        // that list while the backend is asked. If this refresh fails, the list stays.
        QTimer::singleShot(0, self.data(), [self] {
            if (self)
                self->refresh();
        });
        co_return;
    }

    // Nothing usable in the cache: the list waits for the backend.
    std::optional<QList<Folder>> fetched;
    std::exception_ptr failure;
    try {
        fetched = co_await self->fetchFolders();
    } catch (const std::exception &) {
        failure = std::current_exception();
        logLine(kTag, QStringLiteral("folders load failed: ") + safeErrorText(failure));
    }
    if (!current())
        co_return;
    self->m_building = false;
    // Only here, with neither a usable cache nor a backend answer, does build publish an error.
    if (fetched)
        self->publishList(*fetched);
    else
        self->publish(AsyncValue<QList<Folder>>{}.failed(failure));
}

// Settles on the cached list when there is one; it does not wait for the refresh that follows.
QCoro::Task<> FoldersNotifier::built()
{
    QPointer<FoldersNotifier> self(this);
    while (self && self->m_building)
        co_await qCoro(self.data(), &FoldersNotifier::stateChanged);
}

QCoro::Task<> FoldersNotifier::refresh()
{
    QPointer<FoldersNotifier> self(this);
    // A failed refresh puts back the list held before it; an error state never holds one.
    const AsyncValue<QList<Folder>> previous = m_state;
    const QString user = m_user.userId();
    // Nobody's folders are asked for: the list of nobody is empty.
    if (user.isEmpty()) {
        publishList({});
        co_return;
    }
    // With a list held, nothing is published before the answer, so the list stays on screen.
    // Without one, an earlier error is replaced by the default state for the time of the request.
    if (!previous.hasValue())
        publish(AsyncValue<QList<Folder>>{});
    std::optional<QList<Folder>> fetched;
    std::exception_ptr failure;
    try {
        fetched = co_await fetchFolders();
    } catch (const std::exception &) {
        failure = std::current_exception();
        logLine(kTag, QStringLiteral("folders refresh failed: ") + safeErrorText(failure));
    }
    // The answer belongs to the user who asked; after a change of user, the new build publishes
    // instead.
    if (!self || self->m_user.userId() != user)
        co_return;
    if (fetched)
        self->publishList(*fetched);
    else if (previous.hasValue())
        self->publish(previous);
    else
        self->publish(AsyncValue<QList<Folder>>{}.failed(failure));
}

QCoro::Task<Folder> FoldersNotifier::createFolder(QString name, std::optional<QString> color, std::optional<QString> icon)
{
    const std::optional<QString> user = userIdOf(m_currentUser);
    if (!user)
        throw FoldersRepositoryError("Cannot create a folder while signed out");
    QPointer<FoldersNotifier> self(this);
    // The new folder goes last: orders 0, 1 and 4 give 5. With no folders, or no list loaded, it
    // gets 1.
    int largest = 0;
    for (const Folder &folder : m_state.value.value_or(QList<Folder>()))
        largest = std::max(largest, folder.sortOrder());
    const Folder folder = co_await m_repository.create(name, color, icon, largest + 1, *user);
    // The list is read again after the wait, since it may have changed during the request. If the
    // notifier is gone, the caller still gets the created folder.
    if (self) {
        QList<Folder> folders = self->m_state.value.value_or(QList<Folder>());
        folders.append(folder);
        self->publishList(folders);
        self->track(QStringLiteral("folder_created"), {{QStringLiteral("has_color"), true}, {QStringLiteral("has_icon"), true}});
    }
    co_return folder;
}

// Colour and icon are written along with the name, so passing none clears them. The row the
// backend returns replaces the folder at its present position, and a repository error reaches the
// caller with the list unchanged.
QCoro::Task<> FoldersNotifier::renameFolder(QString id, QString name, std::optional<QString> color, std::optional<QString> icon)
{
    QPointer<FoldersNotifier> self(this);
    const QJsonObject changes{
        {QStringLiteral("name"), name.trimmed()},
        {QStringLiteral("color"), textOrNull(color)},
        {QStringLiteral("icon"), textOrNull(icon)},
    };
    const Folder updated = co_await m_repository.update(id, changes);
    if (!self)
        co_return;
    QList<Folder> folders = self->m_state.value.value_or(QList<Folder>());
    for (Folder &folder : folders) {
        if (folder.id() == id)
            folder = updated;
    }
    self->publishList(folders);
}

// The backend goes first: if it fails, the exception leaves here before the list, the loaded notes
// or the counts have changed.
QCoro::Task<> FoldersNotifier::deleteFolder(QString id)
{
    QPointer<FoldersNotifier> self(this);
    co_await m_repository.remove(id);
    if (!self)
        co_return;
    QList<Folder> folders = self->m_state.value.value_or(QList<Folder>());
    folders.removeIf([&id](const Folder &folder) { return folder.id() == id; });
    self->publishList(folders);
    if (self->m_link)
        self->m_link->unfile(id);
    self->m_counts.folderDeleted(id);
}

// Gives none when oldIndex is out of range or the folder would land where it already is. In the
// list A, B, C, moving 0 to 2 means the gap before C; once A is taken out that gap is index 1, so
// the result is B, A, C. Moving 1 to 2 becomes 1 to 1, which is no move.
std::optional<FolderReorder> FoldersNotifier::computeFolderReorder(const QList<Folder> &folders, int oldIndex, int newIndex)
{
    const int count = int(folders.size());
    if (oldIndex < 0 || oldIndex >= count)
        return std::nullopt;
    if (oldIndex < newIndex)
        --newIndex;
    newIndex = std::clamp(newIndex, 0, count - 1);
    if (oldIndex == newIndex)
        return std::nullopt;
    FolderReorder result;
    result.folders = folders;
    result.folders.move(oldIndex, newIndex);
    // Sort orders become positions, which also closes gaps. With A 1, B 2, C 5 and A moved behind
    // B, B becomes 0, A keeps 1 and C becomes 2. So changed holds B and C, though A was the one
    // dragged.
    for (int i = 0; i < count; ++i) {
        if (result.folders.at(i).sortOrder() == i)
            continue;
        result.folders[i] = result.folders.at(i).copyWith({.sortOrder = i});
        result.changed.append(result.folders.at(i));
    }
    return result;
}

// The step reads the list only when the queue runs it, so a second drag is worked out on what the
// first one left, including a rollback.
QCoro::Task<> FoldersNotifier::reorderFolders(int oldIndex, int newIndex)
{
    QCoro::Task<> step = m_reorderQueue.run([this, oldIndex, newIndex] { return reorderStep(oldIndex, newIndex); });
    co_await std::move(step);
}

QCoro::Task<> FoldersNotifier::reorderStep(int oldIndex, int newIndex)
{
    QPointer<FoldersNotifier> self(this);
    const QList<Folder> before = m_state.value.value_or(QList<Folder>());
    const std::optional<FolderReorder> reorder = computeFolderReorder(before, oldIndex, newIndex);
    if (!reorder)
        co_return;
    // Published before the request, so the drag shows at once; before is kept for putting the old
    // order back.
    publishList(reorder->folders);
    std::exception_ptr failure;
    try {
        co_await m_repository.reorder(reorder->changed);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!failure)
        co_return;
    // The rollback needs the notifier, but the caller is told of the failure even if it is gone.
    if (self)
        self->publishList(before);
    std::rethrow_exception(failure);
}

// Moves have a queue apart from reorders. Running one after another, a second move finds the
// folders that the first one gave the loaded notes.
QCoro::Task<> FoldersNotifier::moveNotes(QStringList noteIds, std::optional<QString> target)
{
    QCoro::Task<> step = m_moveQueue.run([this, noteIds, target] { return moveStep(noteIds, target); });
    co_await std::move(step);
}

QCoro::Task<> FoldersNotifier::moveStep(QStringList noteIds, std::optional<QString> target)
{
    QPointer<FoldersNotifier> self(this);
    // Held for the whole move: the notes are filed one by one through it even if this state goes meanwhile.
    const std::shared_ptr<FolderNotesLink> link = m_link;
    // A note given twice would otherwise be taken from its old folder twice in the counts.
    noteIds.removeDuplicates();
    if (noteIds.isEmpty())
        co_return;
    // Asked before anything moves: refile below overwrites the old folders, which the counts need.
    const QHash<QString, std::optional<QString>> known = link ? link->knownFolders(noteIds) : QHash<QString, std::optional<QString>>();

    // Kept as a pointer because C++ allows no co_await inside a catch block, and the fallback has
    // to wait for each note.
    std::exception_ptr failure;
    try {
        co_await m_repository.moveNotes(noteIds, target);
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        // Only a transient error with a link present leads to the fallback. Other failures go to
        // the caller, with loaded notes and counts untouched.
        if (!isTransientError(failure) || !link)
            std::rethrow_exception(failure);
        // Offline: each note is saved on its own, which the notes store queues.
        logLine(kTag, QStringLiteral("bulk move failed, moving %1 note(s) one by one").arg(noteIds.size()));
        for (const QString &id : std::as_const(noteIds))
            co_await link->fileNote(id, target);
    }
    // The notes are filed by now, so a vanished notifier ends the move without an error; only the
    // updates of local state are left out.
    if (!self)
        co_return;

    for (qsizetype i = 0; i < noteIds.size(); ++i)
        self->track(QStringLiteral("note_moved_to_folder"), {{QStringLiteral("to_unfiled"), !target.has_value()}});
    if (self->m_link)
        self->m_link->refile(noteIds, target);
    // Collects the old folders that were known. With three notes moved and two known, the sizes
    // differ and notesMoved asks for a recount. Without a link none are known, so a recount
    // follows there too.
    QList<std::optional<QString>> previous;
    for (const QString &id : std::as_const(noteIds)) {
        const auto found = known.constFind(id);
        if (found != known.constEnd())
            previous.append(found.value());
    }
    self->m_counts.notesMoved(previous.size() == noteIds.size(), previous, target);
    // Set last, so that a listener finds the loaded notes and the counts already updated.
    self->m_lastMove.set(FolderMove{noteIds, target});
}

// ---- FolderByIdNotifier

FolderByIdNotifier::FolderByIdNotifier(FoldersNotifier &folders, QString id, QObject *parent)
    : QObject(parent)
    , m_folders(folders)
    , m_id(std::move(id))
{
    // Keeps a reference to the folder state, which must outlive this object. The first look-up
    // below sends no signal.
    connect(&m_folders, &FoldersNotifier::stateChanged, this, &FolderByIdNotifier::update);
    m_folder = m_folders.folderById(m_id.isEmpty() ? std::nullopt : std::optional<QString>(m_id));
}

void FolderByIdNotifier::update()
{
    // Signals on each change of the list, even if this folder stayed the same, since Folder has no
    // equality to compare by.
    m_folder = m_folders.folderById(m_id.isEmpty() ? std::nullopt : std::optional<QString>(m_id));
    emit folderChanged();
}

// ---- providers

const Provider<FolderCountsNotifier> folderCountsProvider{"folderCountsProvider", [](ProviderScope &scope) {
    return std::make_unique<FolderCountsNotifier>(scope.read(foldersRepositoryProvider), scope.read(currentUserProvider));
}};

const Provider<LastFolderMoveNotifier> lastFolderMoveProvider{"lastFolderMoveProvider", [](ProviderScope &) {
    return std::make_unique<LastFolderMoveNotifier>();
}};

// Reads the counts and the last move from the same scope, so this notifier updates the very
// objects that other readers of the scope see. No notes link is set here; until setNotesLink is
// called, moves reach only the repository, the counts and the last move.
const Provider<FoldersNotifier> foldersProvider{"foldersProvider", [](ProviderScope &scope) {
    return std::make_unique<FoldersNotifier>(scope.read(foldersRepositoryProvider),
                                             scope.read(currentUserProvider), scope.read(folderCountsProvider),
                                             scope.read(lastFolderMoveProvider), &scope.read(analyticsClientProvider));
}};

const ProviderFamily<FolderByIdNotifier, QString> folderByIdProvider{"folderByIdProvider", [](ProviderScope &scope, const QString &id) {
    return std::make_unique<FolderByIdNotifier>(scope.read(foldersProvider), id);
}};

} // namespace corvella
