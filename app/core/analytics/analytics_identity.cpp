/*
 * Listens to the auth state and to the profile source's change signal, and turns both into calls
 * on Analytics. A state with a user sets the user id first, then records a sign-in event if one is
 * due, then sends the user properties. A sign-out clears the id and forgets the recorded user. The
 * sends are started but not awaited, so the handlers return without waiting for them.
 */
#include "core/analytics/analytics_identity.h"

#include "core/analytics/analytics.h"
#include "core/analytics/analytics_profile_source.h"
#include "core/analytics/sign_in_event.h"
#include "core/session/session_providers.h"

#include <QMap>

namespace corvella {

AnalyticsIdentity::AnalyticsIdentity(Analytics &analytics, AuthStateNotifier &auth, AnalyticsProfileSource &profile,
                                     Clock now, QObject *parent)
    : QObject(parent)
    , m_analytics(analytics)
    , m_now(now ? std::move(now) : Clock([] { return QDateTime::currentDateTimeUtc(); }))
{
    // Comes before listen() so that m_profile is set whenever a state arrives, even during that
    // call.
    setProfileSource(profile);
    auth.listen(this, [this](const AuthState &state) { onAuthState(state); });
}

void AnalyticsIdentity::setProfileSource(AnalyticsProfileSource &profile)
{
    // A second connect() to the same source would run the sync twice per signal.
    if (m_profile == &profile)
        return;
    if (m_profile)
        disconnect(m_profile, nullptr, this, nullptr);
    m_profile = &profile;
    connect(&profile, &AnalyticsProfileSource::changed, this, &AnalyticsIdentity::syncUserProperties);
}

void AnalyticsIdentity::onAuthState(const AuthState &state)
{
    if (state.event == AuthChangeEvent::signedOut) {
        // Forgetting the user lets the same one signing in again count as a new sign-in.
        m_recordedUserId.reset();
        [[maybe_unused]] QCoro::Task<> clearing = m_analytics.identifyUser(std::nullopt);
        return;
    }
    if (!state.session || state.session->user.id.isEmpty())
        return;
    const User &user = state.session->user;
    [[maybe_unused]] QCoro::Task<> identifying = m_analytics.identifyUser(user.id);
    // A repeated signedIn for the same user records nothing more: A, A gives one event, while A,
    // signedOut, A gives two.
    if (state.event == AuthChangeEvent::signedIn && m_recordedUserId != user.id) {
        m_recordedUserId = user.id;
        const QString createdAt = user.raw.value(QStringLiteral("created_at")).toString();
        m_analytics.trackDetached(signInEventName(createdAt, m_now()), {{QStringLiteral("is_anonymous"), user.isAnonymous}});
    }
    syncUserProperties();
}

void AnalyticsIdentity::syncUserProperties()
{
    if (!m_profile)
        return;
    QMap<QString, std::optional<QString>> properties{
        {QStringLiteral("user_role"), m_profile->isStaff() ? QStringLiteral("staff") : QStringLiteral("user")}};
    // A language left out is not cleared: the last one set stays with the user.
    const std::optional<QString> language = m_profile->defaultLanguage();
    if (language && !language->isEmpty() && *language != QLatin1String("NONE") && *language != QLatin1String("ORIGINAL"))
        properties.insert(QStringLiteral("language_preference"), *language);
    [[maybe_unused]] QCoro::Task<> setting = m_analytics.setUserProperties(properties);
}

} // namespace corvella
