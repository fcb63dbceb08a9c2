/*
 * Serves the user's custom styles to QML as cards. componentComplete() finds the engine's scope,
 * setScope() subscribes to the custom styles and to the selected style, and the getters then read
 * the providers afresh on every call, so no list is cached here. The single signal listChanged
 * covers all the properties, so any change makes QML read the whole set again. Until a scope is
 * set, the phase is "loading" and the rows are empty.
 */
#include "features/styles/style_custom_tab_state.h"

#include "core/errors/error_helpers.h"
#include "core/l10n/current_app_locale.h"
#include "domain/settings/providers/selected_style.h"
#include "domain/styles/state/user_custom_styles_notifier.h"
#include "features/styles/styles_screen_cards.h"
#include "providers/provider_scope.h"

namespace corvella {

StyleCustomTabState::StyleCustomTabState(QObject *parent)
    : QObject(parent)
{
    // The error text is built when it is read, so a change of language has to trigger a new read.
    connect(CurrentAppLocaleSignal::instance(), &CurrentAppLocaleSignal::changed, this, &StyleCustomTabState::listChanged);
}

StyleCustomTabState::~StyleCustomTabState() = default;

void StyleCustomTabState::componentComplete()
{
    if (QQmlEngine *engine = qmlEngine(this))
        setScope(ProviderScope::ofEngine(engine));
}

void StyleCustomTabState::setScope(ProviderScope *scope)
{
    // Only the first scope that is not null counts. A second pass would connect the same signals
    // again and emit listChanged twice per change.
    if (m_started || !scope)
        return;
    m_started = true;
    m_scope = scope;
    connect(&scope->read(userCustomStylesProvider), &UserCustomStylesNotifier::stateChanged, this, &StyleCustomTabState::listChanged);
    connect(&scope->read(selectedStyleProvider), &SelectedStyleNotifier::changed, this, &StyleCustomTabState::listChanged);
    emit listChanged();
}

QString StyleCustomTabState::phase() const
{
    if (!m_scope)
        return QStringLiteral("loading");
    const UserCustomStylesNotifier::State &state = m_scope->read(userCustomStylesProvider).state();
    // Tested before the value, so a state that carries both an error and a value reports "failed".
    if (state.hasError())
        return QStringLiteral("failed");
    if (!state.hasValue())
        return QStringLiteral("loading");
    return state.value->isEmpty() ? QStringLiteral("empty") : QStringLiteral("list");
}

bool StyleCustomTabState::errorTransient() const
{
    return m_scope && isTransientError(m_scope->read(userCustomStylesProvider).state().error);
}

QString StyleCustomTabState::errorText() const
{
    if (!m_scope || !m_scope->read(userCustomStylesProvider).state().error)
        return QString();
    return friendlyErrorMessage(m_scope->read(userCustomStylesProvider).state().error);
}

QVariantList StyleCustomTabState::rows() const
{
    QVariantList rows;
    if (!m_scope)
        return rows;
    const std::optional<QString> inUse = m_scope->read(selectedStyleProvider).styleId();
    // With no style selected, the optional equals no id and no card is marked.
    for (const UserStyle &style : m_scope->read(userCustomStylesProvider).styles())
        rows.append(styles_screen::styleCardMap(StyleItem::fromCustom(style), inUse == style.id));
    return rows;
}

void StyleCustomTabState::retry()
{
    if (m_scope)
        m_scope->read(userCustomStylesProvider).reload();
}

} // namespace corvella
