#pragma once

#include "core/state/latch.h"
#include "core/state/signed_in_user_tracker.h"
#include "domain/notifications/notification_cache.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

namespace corvella {

class CurrentUserNotifier;

// The notifications this user has read in the app, shown as read at once, and the read marks the server has
// not confirmed yet. Unsent marks are kept in the local cache for the user, so that they survive a restart,
// and are sent again by replay. The marks belong to one user: when another user (or nobody) signs in, the
// controller starts over for them, so one user's marks are never kept for or sent as another.
class PendingReadsController : public QObject
{
    Q_OBJECT
public:
    // Sends one read mark; throws when the server did not take it.
    using Send = std::function<QCoro::Task<>(QString id)>;

    PendingReadsController(CurrentUserNotifier &user, Send send, NotificationCache cache, QObject *parent = nullptr);
    ~PendingReadsController() override;

    // The ids read in this app; it only grows while one user stays signed in.
    const QSet<QString> &state() const { return m_state; }
    // The ids whose mark the server has not confirmed, in the order they were made.
    const QStringList &unsent() const { return m_unsent; }

    // Marks a notification read at once and sends the mark; completes after the first attempt; never fails.
    // An empty id, or one already marked, does nothing.
    QCoro::Task<> markRead(QString id);
    // Sends the unsent marks again, in order, until one fails. Never overlaps another replay.
    QCoro::Task<> replay();
    // Completes once the marks stored for the current user are loaded.
    QCoro::Task<> restored();

signals:
    void stateChanged();

private:
    struct Run;
    void startOver(const QString &userId);
    QCoro::Task<> restore(std::shared_ptr<Run> run);
    QCoro::Task<bool> trySend(std::shared_ptr<Run> run, QString id);

    SignedInUserTracker m_tracker;
    Send m_send;
    NotificationCache m_cache;
    // The current user's run: a mark sent or a list restored for an earlier run leaves this one alone.
    std::shared_ptr<Run> m_run;
    QSet<QString> m_state;
    QStringList m_unsent;
};

} // namespace corvella
