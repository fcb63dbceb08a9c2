/*
 * Works out the data page's row texts through a set of small functions, the Reading, which is
 * either given by setReading() or built from the providers when the component completes. The
 * profile, configuration and app lock signals, along with the locale's, all lead to valuesChanged,
 * after which the getters call those functions again. Opening a web page joins the Reading's base
 * address to a fixed path and hands it to the opener.
 */
#include "features/settings/qml/data_screen_state.h"

#include "core/app_lock/app_lock_controller.h"
#include "core/app_lock/app_lock_providers.h"
#include "core/config/env.h"
#include "core/l10n/app_localizations.h"
#include "core/l10n/current_app_locale.h"
#include "core/services/app_config_notifier.h"
#include "core/utils/external_link.h"
#include "domain/profile/state/profile_notifier.h"
#include "domain/settings/privacy/data_privacy.h"
#include "domain/settings/privacy/retention_settings.h"
#include "features/settings/qml/more_list_rules.h"
#include "logging/exception_text.h"
#include "logging/log.h"

#include <QUrl>

namespace corvella {

DataScreenState::DataScreenState(QObject *parent)
    : QObject(parent)
    , m_opener([](const QString &address) { return openExternalLink(address); })
{
    connect(CurrentAppLocaleSignal::instance(), &CurrentAppLocaleSignal::changed, this, &DataScreenState::valuesChanged);
}

void DataScreenState::setReading(Reading reading)
{
    m_reading = std::move(reading);
    emit valuesChanged();
}

void DataScreenState::componentComplete()
{
    // profileLoaded marks a Reading that was already supplied, so one given without it would be
    // replaced here.
    if (m_reading.profileLoaded)
        return;
    ProviderScope *scope = ProviderScope::of(this);
    if (!scope)
        return;
    try {
        // The functions below keep these guarded pointers, so once a notifier is destroyed they
        // answer "not known" or false. All three providers are read before the first connect, so a
        // failing read leaves no connections behind.
        QPointer<ProfileNotifier> profiles(&scope->read(profileProvider));
        QPointer<AppConfigNotifier> config(&scope->read(appConfigProvider));
        QPointer<AppLockController> lock(&scope->read(appLockProvider));
        connect(profiles, &ProfileNotifier::stateChanged, this, &DataScreenState::valuesChanged);
        connect(config, &AppConfigNotifier::valueChanged, this, &DataScreenState::valuesChanged);
        connect(lock, &AppLockController::stateChanged, this, &DataScreenState::valuesChanged);
        Reading reading;
        reading.profileLoaded = [profiles] { return profiles && profiles->state().hasValue(); };
        // None stands both for a missing profile and for a profile without a day count;
        // retentionValue() tests retentionLoading() first to tell loading apart.
        reading.retention = [profiles]() -> std::optional<qint64> {
            const std::optional<Profile> profile = profiles ? profiles->profile() : std::nullopt;
            return profile ? profile->audioRetentionDays : std::nullopt;
        };
        // A configuration that is still loading counts as the sweep being off.
        reading.sweepOn = [config] { return config && !config->loading() && config->value().retentionSweepEnabled; };
        reading.appLock = [lock]() -> std::optional<std::pair<bool, int>> {
            if (!lock || !lock->state().loaded)
                return std::nullopt;
            return std::make_pair(lock->state().settings.enabled, lock->state().settings.lockAfterSeconds);
        };
        reading.webBase = settingsWebBase();
        setReading(std::move(reading));
    } catch (...) {
        logLine(QStringLiteral("DataScreen"), QStringLiteral("page without its sources: ") + currentExceptionText());
    }
}

bool DataScreenState::retentionLoading() const
{
    // A Reading without this function counts as loading, which is also how the page starts before
    // its sources are connected.
    return !m_reading.profileLoaded || !m_reading.profileLoaded();
}

QString DataScreenState::retentionValue() const
{
    if (retentionLoading())
        return {};
    const AppLocalizations &l10n = l10nForCurrentLocale();
    const std::optional<qint64> days = m_reading.retention ? m_reading.retention() : std::nullopt;
    QString value = retentionLabel(l10n, days);
    const bool sweepOn = m_reading.sweepOn && m_reading.sweepOn();
    // Only a positive day count can be paused: 30 days with the sweep off gets the suffix, while
    // none or 0 keeps the plain label.
    if (days && *days > 0 && !sweepOn)
        value += l10n.text(QStringLiteral(" · paused"), QStringLiteral(" · ရပ်ထားတယ်"));
    return value;
}

QString DataScreenState::appLockValue() const
{
    const std::optional<std::pair<bool, int>> lock = m_reading.appLock ? m_reading.appLock() : std::nullopt;
    // The row stays empty until the lock's state has loaded, rather than showing it as off.
    if (!lock)
        return {};
    AppLockSettings settings;
    settings.enabled = lock->first;
    settings.lockAfterSeconds = lock->second;
    return appLockStateLabel(l10nForCurrentLocale(), settings);
}

QString DataScreenState::domainLine() const
{
    const QString host = QUrl(m_reading.webBase).host();
    return l10nText(QStringLiteral("Opens on %1."), QStringLiteral("%1 မှာ ဖွင့်ပါမယ် (အင်္ဂလိပ်လို)။")).arg(host);
}

bool DataScreenState::openWebPage(const QString &page)
{
    // Any value other than "privacy" leads to the security page.
    const QString path = page == u"privacy" ? QStringLiteral("/privacy") : QStringLiteral("/security");
    const QString address = m_reading.webBase + path;
    try {
        // A missing opener gives false, the same answer as an opener that failed.
        return m_opener && m_opener(address);
    } catch (...) {
        logLine(QStringLiteral("DataScreen"), QStringLiteral("could not open %1: %2").arg(address, currentExceptionText()));
        return false;
    }
}

} // namespace corvella
