/*
 * Answers the home row's questions by reading the app's providers at the time of each call, so a
 * new configuration or preference shows up without a copy being refreshed here. Router moves and
 * published configurations are passed on as signals from construction onwards. Once the scope is
 * gone the plain getters answer with neutral values and push() does nothing, while the lookup
 * throws.
 */
#include "translate_home_row_services.h"

#include "core/providers/platform_providers.h"
#include "core/router/app_router.h"
#include "core/services/app_config_service.h"
#include "domain/translate/data/translate_prefs.h"
#include "domain/translate/data/translate_repository.h"
#include "domain/translate/models/translate_languages.h"
#include "providers/provider_scope.h"
#include "router/router.h"

#include <stdexcept>

namespace corvella {

TranslateHomeRowServices::TranslateHomeRowServices(ProviderScope &scope, QObject *parent)
    : QObject(parent)
    , m_scope(&scope)
{
    connect(&scope.read(appRouterProvider).router(), &Router::locationChanged, this,
            &TranslateHomeRowServices::locationChanged);
    connect(&scope.read(appConfigServiceProvider), &AppConfigService::revisionPublished, this,
            &TranslateHomeRowServices::configChanged);
}

bool TranslateHomeRowServices::translateAvailable()
{
    if (!m_scope)
        return false;
    // The namespace is spelled out because inside the class the bare name would find this method
    // instead of the free function.
    return corvella::translateAvailable(m_scope->read(appConfigServiceProvider).current().translate);
}

bool TranslateHomeRowServices::voiceEnabled()
{
    return m_scope && m_scope->read(appConfigServiceProvider).current().translate.voiceEnabled;
}

QString TranslateHomeRowServices::lastLang()
{
    if (!m_scope)
        return QStringLiteral("th");
    return TranslatePrefs(&m_scope->read(preferencesProvider)).lastLang();
}

QCoro::Task<std::optional<TranslateSession>> TranslateHomeRowServices::latest()
{
    // Thrown inside the coroutine, so it reaches the caller when the task is awaited.
    if (!m_scope)
        throw std::runtime_error("the row has no app");
    std::optional<TranslateSession> found = co_await m_scope->read(translateRepositoryProvider).latest();
    co_return found;
}

void TranslateHomeRowServices::push(const QString &route)
{
    if (m_scope)
        m_scope->read(appRouterProvider).router().push(route);
}

QString TranslateHomeRowServices::location()
{
    return m_scope ? m_scope->read(appRouterProvider).router().location() : QString();
}

} // namespace corvella
