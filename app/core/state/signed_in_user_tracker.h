#pragma once

#include <QObject>
#include <QString>

#include <functional>
#include <optional>

namespace corvella {

class CurrentUserNotifier;

// Ties a notifier's state to the signed-in user. It remembers whose state the owner holds and calls
// startOver whenever another user, or nobody, is signed in; an event that keeps the same user (a refreshed
// session, a changed e-mail address) keeps the state. The owner starts for the first user itself, once it is
// ready: the tracker only reports changes.
class SignedInUserTracker : public QObject
{
    Q_OBJECT
public:
    // Called with the new user, none when signed out; userId() already answers the new user.
    using StartOver = std::function<void(const std::optional<QString> &userId)>;

    SignedInUserTracker(CurrentUserNotifier &user, StartOver startOver, QObject *parent = nullptr);

    // The user the state belongs to; empty when signed out.
    const QString &userId() const { return m_userId; }
    // The same, none when signed out.
    std::optional<QString> signedInUser() const;

private:
    QString m_userId;
    StartOver m_startOver;
};

} // namespace corvella
