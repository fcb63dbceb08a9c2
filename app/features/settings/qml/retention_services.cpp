/*
 * Gives the retention settings their view of the app: the chosen days, whether the profile and the
 * sweep are ready, connectivity, and saving. appRetentionServices finds the scope of a QObject and
 * builds the services over its notifiers, or returns null when there is no scope or a provider
 * throws, so callers must check. The notifiers are held weakly, and each answer reflects their
 * state at the time of the call.
 */
#include "features/settings/qml/retention_services.h"

#include "core/network/connectivity_providers.h"
#include "core/services/app_config_notifier.h"
#include "domain/profile/state/profile_notifier.h"
#include "logging/exception_text.h"
#include "logging/log.h"
#include "providers/provider_scope.h"

#include <QPointer>

namespace corvella {

namespace {

class ScopeRetentionServices : public RetentionServices
{
public:
    explicit ScopeRetentionServices(ProviderScope &scope)
        : m_profiles(&scope.read(profileProvider))
        , m_config(&scope.read(appConfigProvider))
        , m_online(&scope.read(isOnlineProvider))
    {
    }

    std::optional<qint64> currentDays() const override
    {
        const std::optional<Profile> profile = m_profiles ? m_profiles->profile() : std::nullopt;
        // None stands both for no profile and for a profile without a choice; profileLoaded helps
        // tell them apart.
        return profile ? profile->audioRetentionDays : std::nullopt;
    }
    bool profileLoaded() const override { return m_profiles && m_profiles->state().hasValue(); }
    // False also while the configuration is loading.
    bool sweepOn() const override { return m_config && !m_config->loading() && m_config->value().retentionSweepEnabled; }
    // Without a notifier the answer is online, so a missing check does not block saving.
    bool online() const override { return !m_online || m_online->isOnline(); }

    QCoro::Task<bool> save(qint64 days) override
    {
        QPointer<ProfileNotifier> profiles = m_profiles;
        if (!profiles)
            co_return false;
        try {
            QCoro::Task<bool> saving = profiles->setAudioRetentionDays(days);
            // Awaited inside the try, so a failure during the write is caught as well as one at
            // its start; both come back as false.
            co_return co_await std::move(saving);
        } catch (...) {
            logLine(QStringLiteral("Retention"), QStringLiteral("saving failed: ") + currentExceptionText());
            co_return false;
        }
    }

private:
    QPointer<ProfileNotifier> m_profiles;
    QPointer<AppConfigNotifier> m_config;
    QPointer<IsOnlineNotifier> m_online;
};

} // namespace

std::shared_ptr<RetentionServices> appRetentionServices(QObject *inScope)
{
    ProviderScope *scope = ProviderScope::of(inScope);
    if (!scope)
        return nullptr;
    try {
        return std::make_shared<ScopeRetentionServices>(*scope);
    } catch (...) {
        logLine(QStringLiteral("Retention"), QStringLiteral("no profile to keep recordings for: ") + currentExceptionText());
        return nullptr;
    }
}

} // namespace corvella
