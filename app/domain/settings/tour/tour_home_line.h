#pragma once

#include "providers/provider_scope.h"

#include <QDateTime>
#include <QObject>
#include <QString>

#include <functional>
#include <optional>

namespace corvella {

class CurrentUserNotifier;
class Preferences;

// Whether the home screen invites to the tour: an account younger than seven whole days, on a machine where
// the tour was never opened. An account time that does not parse never gets the line.
bool tourHomeLineShown(const std::optional<QString> &accountCreatedAt, const QDateTime &now, bool tourOpened);

// The home screen's tour line for the signed-in user; false without a user. It follows a change of user and
// is worked out again by reload(), which the home screen asks for when the tour it opened closes.
class TourHomeLineNotifier : public QObject
{
    Q_OBJECT
public:
    TourHomeLineNotifier(CurrentUserNotifier &user, Preferences &preferences,
                         std::function<QDateTime()> now = [] { return QDateTime::currentDateTimeUtc(); },
                         QObject *parent = nullptr);

    bool value() const { return m_value; }
    void reload();

signals:
    void valueChanged();

private:
    CurrentUserNotifier &m_user;
    Preferences &m_preferences;
    std::function<QDateTime()> m_now;
    bool m_value = false;
};

extern const Provider<TourHomeLineNotifier> tourHomeLineProvider;

} // namespace corvella
