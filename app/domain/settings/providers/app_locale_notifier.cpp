/*
 * Holds the chosen interface language, read from the keychain at creation and written back by
 * set(). Both paths update the current locale before emitting stateChanged, so a listener that
 * looks it up finds the new language. Callers that need the stored choice wait on loaded().
 */
#include "domain/settings/providers/app_locale_notifier.h"

#include "core/l10n/current_app_locale.h"
#include "core/providers/platform_providers.h"
#include "coro/next_emission.h"
#include "domain/settings/providers/read_setting.h"
#include "logging/log.h"
#include "logging/exception_text.h"

#include <QCoroSignal>
#include <QPointer>

namespace corvella {

const Provider<AppLocaleNotifier> appLocaleProvider{"appLocaleProvider", [](ProviderScope &scope) {
    return std::make_unique<AppLocaleNotifier>(scope.read(keychainStoreProvider));
}};

AppLocaleNotifier::AppLocaleNotifier(KeychainStore &keychain, QObject *parent)
    : QObject(parent)
    , m_keychain(keychain)
{
    load();
}

QCoro::Task<void> AppLocaleNotifier::load()
{
    QPointer<AppLocaleNotifier> self(this);
    std::optional<QString> stored;
    try {
        stored = co_await readSetting(m_keychain, QString::fromLatin1(keychainKey));
    } catch (...) {
        logLine(QStringLiteral("Settings"), QStringLiteral("app_locale load failed: ") + currentExceptionText());
    }
    if (!self)
        co_return;
    if (stored && !stored->isEmpty())
        m_state = *stored;
    setCurrentAppLocale(m_state);
    // Set after a failed read too, and before the signal: loaded() wakes on stateChanged and tests
    // this flag, so otherwise it would go on waiting.
    m_loaded = true;
    emit stateChanged();
}

QCoro::Task<void> AppLocaleNotifier::loaded()
{
    QPointer<AppLocaleNotifier> self(this);
    // set() emits the same signal, perhaps before the read is done, so the flag is tested again
    // after each wake-up.
    while (self && !m_loaded) {
        auto changed = nextEmission(this, &AppLocaleNotifier::stateChanged);
        co_await changed;
    }
}

QCoro::Task<void> AppLocaleNotifier::set(QString languageCode)
{
    m_state = languageCode;
    setCurrentAppLocale(m_state);
    emit stateChanged();
    co_await m_keychain.write(QString::fromLatin1(keychainKey), languageCode);
    if (m_profileSync)
        m_profileSync(languageCode);
}

void AppLocaleNotifier::choose(const QString &languageCode)
{
    // The lambda captures nothing: its arguments are copied into the coroutine's frame, which can
    // outlive this call.
    [](QPointer<AppLocaleNotifier> self, QString code) -> QCoro::Task<void> {
        try {
            co_await self->set(code);
        } catch (...) {
            logLine(QStringLiteral("Settings"), QStringLiteral("app_locale not saved: ") + currentExceptionText());
        }
    }(this, languageCode);
}

} // namespace corvella
