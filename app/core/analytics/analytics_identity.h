#pragma once

#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <optional>

namespace corvella {

class Analytics;
class AnalyticsProfileSource;
class AuthStateNotifier;
struct AuthState;

// Keeps the analytics user id and user properties in step with sign-in, sign-out and the profile, and records
// one sign-in event per signed-in user ("sign_up" for an account made just now, else "login"). Lives as long
// as the root view; the objects it is given must outlive it.
class AnalyticsIdentity : public QObject
{
    Q_OBJECT
public:
    using Clock = std::function<QDateTime()>;

    AnalyticsIdentity(Analytics &analytics, AuthStateNotifier &auth, AnalyticsProfileSource &profile,
                      Clock now = {}, QObject *parent = nullptr);

    // The profile's source was made again (the profile starts over at sign-out): follow the new one.
    void setProfileSource(AnalyticsProfileSource &profile);

    // The user the sign-in event was last recorded for.
    std::optional<QString> recordedUserId() const { return m_recordedUserId; }

private:
    void onAuthState(const AuthState &state);
    void syncUserProperties();

    Analytics &m_analytics;
    QPointer<AnalyticsProfileSource> m_profile;
    Clock m_now;
    std::optional<QString> m_recordedUserId;
};

} // namespace corvella
