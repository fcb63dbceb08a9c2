#pragma once

#include "providers/provider_scope.h"

#include <QObject>

#include <optional>

namespace corvella {

// One on/off column of the signed-in user's profile, for readers that need only that column: the value the
// profile holds, or the column's own default while there is no profile.
class ProfileFlag : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool value READ value NOTIFY valueChanged)
public:
    explicit ProfileFlag(bool withoutProfile, QObject *parent = nullptr);

    bool value() const { return m_value; }
    // None: no profile, so the default.
    void set(std::optional<bool> value);

signals:
    void valueChanged();

private:
    bool m_withoutProfile;
    bool m_value;
};

// `todo_auto_add` (false without a profile) and `todo_reminders` (true without a profile); the profile
// notifier keeps them.
extern const Provider<ProfileFlag> todoAutoAddProvider;
extern const Provider<ProfileFlag> todoRemindersProvider;

} // namespace corvella
