/*
 * Answers what the chips row shows by reading the configuration and reply language from the
 * provider scope at each call, keeping no copy. The scope is found through the context item once
 * the component is complete; until then, or after the scope is gone, the getters fall back to the
 * default configuration or to off. The changes listened to all end in the one chipsChanged signal,
 * which makes QML read the properties again.
 */
#include "features/chat/chat_tools_state.h"

#include "core/l10n/current_app_locale.h"
#include "core/providers/platform_providers.h"
#include "core/services/app_config_service.h"
#include "domain/chat/state/chat_shared_state.h"
#include "features/chat/chat_composer_rules.h"
#include "providers/provider_scope.h"

namespace corvella {

ChatToolsState::ChatToolsState(QObject *parent)
    : QObject(parent)
{
    // showScopeChip and enabledTools are written straight to their members by QML, with no setter
    // to announce the chips, so their notify signal is passed on.
    connect(this, &ChatToolsState::setupChanged, this, &ChatToolsState::chipsChanged);
    connect(CurrentAppLocaleSignal::instance(), &CurrentAppLocaleSignal::changed, this, &ChatToolsState::chipsChanged);
}

void ChatToolsState::componentComplete()
{
    if (ProviderScope *scope = m_context ? ProviderScope::of(m_context) : nullptr)
        attachTo(*scope);
}

void ChatToolsState::attachTo(ProviderScope &scope)
{
    // While a scope is held another call does nothing, so the signals are not connected twice.
    if (m_scope)
        return;
    m_scope = &scope;
    connect(&scope.read(appConfigServiceProvider), &AppConfigService::revisionPublished, this, &ChatToolsState::chipsChanged);
    connect(&scope.read(burmeseOnlyProvider), &ChatHolderSignal::changed, this, &ChatToolsState::chipsChanged);
    emit chipsChanged();
}

bool ChatToolsState::hasChips() const
{
    const AppConfig config = m_scope ? m_scope->read(appConfigServiceProvider).current() : AppConfig::defaults();
    return chatToolsRowHasChips(config, m_showScopeChip);
}

bool ChatToolsState::showLanguageChip() const
{
    return m_scope ? m_scope->read(appConfigServiceProvider).current().enableChatLanguageToggle
                   : AppConfig::defaults().enableChatLanguageToggle;
}

bool ChatToolsState::burmeseOnly() const
{
    return m_scope && m_scope->read(burmeseOnlyProvider).value();
}

QVariantList ChatToolsState::tools() const
{
    const AppConfig config = m_scope ? m_scope->read(appConfigServiceProvider).current() : AppConfig::defaults();
    QVariantList list;
    for (const ChatTool &tool : chatShownTools(config))
        list.append(QVariantMap{{QStringLiteral("id"), tool.id}, {QStringLiteral("label"), tool.label},
                                {QStringLiteral("icon"), tool.icon}, {QStringLiteral("selected"), m_enabledTools.contains(tool.id)}});
    return list;
}

bool ChatToolsState::voiceInputOn() const
{
    // Off without a scope, whatever the default configuration says, unlike showLanguageChip.
    return m_scope && m_scope->read(appConfigServiceProvider).current().enableChatVoiceInput;
}

void ChatToolsState::toggleBurmese()
{
    if (!m_scope)
        return;
    ChatValueHolder<bool> &burmese = m_scope->read(burmeseOnlyProvider);
    const bool enabled = !burmese.value();
    // No chipsChanged is sent here: it comes by the holder's signal connected in attachTo.
    burmese.set(enabled);
    // Nothing waits for the logging to end. The scope is the context object, so the empty callback
    // is dropped if the scope goes first.
    QCoro::connect(m_scope->read(analyticsClientProvider).logEvent(QStringLiteral("ai_chat_burmese_toggle"), {{QStringLiteral("enabled"), enabled}}),
                   m_scope.data(), [] { });
}

} // namespace corvella

namespace corvella {

void ChatToolsState::recordVoiceUsed()
{
    if (m_scope)
        QCoro::connect(m_scope->read(analyticsClientProvider).logEvent(QStringLiteral("ai_chat_voice_used"), {}), m_scope.data(), [] { });
}

} // namespace corvella
