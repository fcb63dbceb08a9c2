#pragma once

#include <QJsonObject>
#include <QString>

namespace corvella::backend {

struct BackendContext;

// Requests to delete an account: the account goes seven days after its first request, unless its owner
// signs in again before then. Kept in the private table account_deletions.
class AccountDeletion
{
public:
    static constexpr int kGraceDays = 7;

    explicit AccountDeletion(BackendContext *context) : m_context(context) {}

    // Records the caller's request (once), ends the user's other sessions and mails the date; answers
    // {scheduled_for, already_pending}.
    QJsonObject request(const QString &userId, const QString &sessionId);
    void cancel(const QString &userId);
    // Deletes every account whose date has come.
    void sweep();
    // A token is refused once its user is gone (a deleted account's last device), and, while a request
    // stands, when the request ended its session.
    bool refusesSession(const QString &userId, const QString &sessionId) const;

private:
    BackendContext *m_context;
};

} // namespace corvella::backend
