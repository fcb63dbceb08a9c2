#pragma once

#include "backend_client/realtime_client.h"
#include "core/network/triage_timer.h"
#include "providers/provider.h"
#include "providers/provider_scope.h"

#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QStringList>

#include <qcoro/qcorotask.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

namespace corvella {

class BackendClient;
class NotesRepository;
class OfflineWriter;
class OutboxDrainer;
class TasksSyncAccess;
struct PendingTextNote;

// The notes of the signed-in user that still have queued outbox changes, so that note cards can mark them.
class PendingSyncIdsNotifier : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QStringList ids READ idList NOTIFY changed)
public:
    using QObject::QObject;

    const QSet<QString> &ids() const { return m_ids; }
    QStringList idList() const { return QStringList(m_ids.cbegin(), m_ids.cend()); }
    Q_INVOKABLE bool contains(const QString &noteId) const { return m_ids.contains(noteId); }
    // Replaces the set and tells the watchers, even when it did not change.
    void set(QSet<QString> ids);

signals:
    void changed();

private:
    QSet<QString> m_ids;
};

extern const Provider<PendingSyncIdsNotifier> pendingSyncIdsProvider;

// Keeps the note cache and the outbox of offline changes in step with the backend while the app runs:
// replays queued changes shortly after they appear (while online), sends text notes that wait on disk,
// follows the backend's change feed of the user's notes, reconciles the cache with the server every 15
// minutes and publishes which notes still have unsent changes. Drains, reconciles and flushes of waiting
// text notes each run one at a time; they may overlap with each other.
class NoteSyncController : public QObject
{
    Q_OBJECT
public:
    using TimerFactory = std::function<std::unique_ptr<TriageTimer>()>;

    static constexpr std::chrono::milliseconds kOutboxDebounce{400};
    static constexpr std::chrono::milliseconds kRealtimeDebounce{600};
    static constexpr std::chrono::milliseconds kReconcileEvery{900'000};
    static const QString kChannelPrefix;

    // Reads what it needs from the scope, which must outlive it. Installs its outbox hook, publishes the
    // pending ids, opens the change feed of the signed-in user and starts a drain; the first reconcile is
    // the app's to ask for. timers makes the debounce and reconcile timers (the event loop's by default).
    explicit NoteSyncController(ProviderScope &scope, TimerFactory timers = {}, QObject *parent = nullptr);
    ~NoteSyncController() override;

    // Publishes the signed-in user's notes with queued changes (none without a user).
    QCoro::Task<> refreshPending();
    // Sends waiting text notes, then replays the outbox when online and there is something to replay, and
    // reloads the notes, to-dos and folders afterwards. Returns at once while another drain runs. A failure
    // of the replay reaches the caller after the reloads.
    QCoro::Task<> maybeDrain();
    // Brings the note cache in line with the server when online; never fails.
    QCoro::Task<> maybeReconcile();
    // A drain, then a reconcile: what the app asks for at start, when the network is back and when it comes
    // to the front again. Never fails.
    QCoro::Task<> drainThenReconcile();
    // The signed-in user changed: the pending marks and the change feed follow at once.
    void onUserChanged();
    // Saves the signed-in user's text notes that were typed while the backend could not be reached; never
    // fails.
    QCoro::Task<> flushPendingTextNotes();
    // Clears every hook it installed, stops its timers and closes the change feed. Nothing starts afterwards.
    void dispose();

    bool isDraining() const { return m_draining; }
    bool isReconciling() const { return m_reconciling; }
    bool isFlushingTextNotes() const { return m_flushingTextNotes; }
    // The change feed of the signed-in user; null when none.
    RealtimeChannel *channel() const { return m_channel; }
    // Applies one change of the feed opened for userId: the cache follows it (another user's row is never
    // cached) and the notes list is read again 600 ms after the last change.
    void handleChange(const PostgresChangePayload &change, const QString &userId);

private:
    void onOutboxChanged();
    void subscribeRealtime();
    void closeChannel();
    void scheduleReconcile();
    void reloadLists();
    std::optional<QString> signedInUserId() const;
    bool isOnline() const;
    QCoro::Task<> createFromDraft(PendingTextNote draft, QString userId);
    QCoro::Task<bool> updateFromDraft(PendingTextNote draft);

    QPointer<ProviderScope> m_scope;
    QPointer<BackendClient> m_client;
    QPointer<NotesRepository> m_notesRepository;
    // The objects whose hooks it set; cleared again by dispose.
    QPointer<OfflineWriter> m_writer;
    QPointer<OutboxDrainer> m_drainer;
    QPointer<TasksSyncAccess> m_tasks;
    QPointer<RealtimeChannel> m_channel;
    std::unique_ptr<TriageTimer> m_reconcileTimer;
    std::unique_ptr<TriageTimer> m_outboxDebounce;
    std::unique_ptr<TriageTimer> m_realtimeDebounce;
    bool m_draining = false;
    bool m_reconciling = false;
    bool m_flushingTextNotes = false;
    bool m_disposed = false;
};

// The one controller, made on first read. The app creates it at start.
extern const Provider<NoteSyncController> noteSyncControllerProvider;

// Makes the controller of noteSyncControllerProvider: it stops (dispose) as soon as the scope disposes that
// provider, rather than when the scope's deferred delete reaches it.
std::unique_ptr<NoteSyncController> makeNoteSyncController(ProviderScope &scope, NoteSyncController::TimerFactory timers = {});

} // namespace corvella
