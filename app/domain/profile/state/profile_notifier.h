#pragma once

#include "core/state/async_value.h"
#include "domain/profile/models/profile.h"
#include "providers/provider_scope.h"

#include <QCoroTask>
#include <QJsonObject>
#include <QObject>
#include <QPointer>

#include <chrono>
#include <optional>

namespace corvella {

class SignedInUserTracker;

// The signed-in user's profile for the whole app: the row of `profiles`, with an offline copy in the cache
// database ("profile_<uid>"), loaded again from scratch whenever another user (or nobody) is signed in. Every
// replacement of the value emits stateChanged, even with the same content.
class ProfileNotifier : public QObject
{
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds kLoadLimit{10000};

    explicit ProfileNotifier(ProviderScope &scope, QObject *parent = nullptr);
    ~ProfileNotifier() override;

    // Loading while the build runs (keeping the last value), the error of a failed build, or the profile
    // (none without a user or without a row).
    const AsyncValue<std::optional<Profile>> &state() const { return m_state; }
    // The latest profile, none when there is none.
    std::optional<Profile> profile() const { return m_state.value ? *m_state.value : std::nullopt; }
    std::optional<QString> defaultStyleId() const;
    // `todo_auto_add`, false without a profile; `todo_reminders`, true without one.
    bool todoAutoAdd() const;
    bool todoReminders() const;

    // One load of the row with the offline fallback; the value is not changed. Throws when the load failed and
    // no offline copy parses.
    QCoro::Task<std::optional<Profile>> loadProfile();
    // Loads again; a profile that came back becomes the value, none leaves it. Throws as loadProfile.
    QCoro::Task<> refreshProfile();
    // Writes the given columns, then loads the row into the value. Throws when the write or the load fails.
    QCoro::Task<> updateProfile(std::optional<QString> displayName, std::optional<QString> defaultStyleId = std::nullopt);
    // Asks for a picture and stores it as the user's photo, then loads the row into the value. The photo's new
    // address, none without a user or when the picker was cancelled. Throws on any failure, the value kept.
    QCoro::Task<std::optional<QString>> pickAndUploadAvatar();
    // Optimistic writes: the value changes at once; a failed write reloads the row. Retention answers whether
    // the backend took it.
    QCoro::Task<bool> setAudioRetentionDays(qint64 days);
    QCoro::Task<> setTodoAutoAdd(bool on);
    QCoro::Task<> setTodoReminders(bool on);

    // Tests: the time a query may take.
    void setLoadLimit(std::chrono::milliseconds limit) { m_loadLimit = limit; }

signals:
    void stateChanged();

private:
    QCoro::Task<> build();
    QCoro::Task<std::optional<QJsonObject>> queryRow(QString userId);
    // The row again after the use cases answered on this computer were written into it; a failure is logged.
    QCoro::Task<std::optional<Profile>> backfilledUseCases(Profile loaded);
    QCoro::Task<std::optional<Profile>> servedFromCopy(QString userId, std::exception_ptr failure);
    QCoro::Task<> writeColumns(QJsonObject values);
    QCoro::Task<bool> writeOptimistically(QJsonObject values, Profile changed);
    void setState(AsyncValue<std::optional<Profile>> state);
    std::optional<QString> userId() const;

    QPointer<ProviderScope> m_scope;
    SignedInUserTracker *m_user = nullptr;
    AsyncValue<std::optional<Profile>> m_state;
    std::chrono::milliseconds m_loadLimit = kLoadLimit;
    // Bumped by every start-over, so that a build of the user before drops its result.
    quint64 m_generation = 0;
};

extern const Provider<ProfileNotifier> profileProvider;

} // namespace corvella
